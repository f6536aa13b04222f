#include "play/Ball.h"

void Ball::gameWin()
{
    setVisible(false);
}
