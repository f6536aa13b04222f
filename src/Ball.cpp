/*
 * A win only hides the ball; nothing is removed here.
 */
#include "Ball.h"

void Ball::gameWin()
{
    setVisible(false);
}
