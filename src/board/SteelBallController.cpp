#include "board/SteelBallController.h"

#include "board/BulletView.h"
#include "board/LogicNode.h"

void SteelBallController::bulletNeedRebound(LogicNode* shot, LogicNode* touched) const
{
    if (!touched && shot->bullet) {
        shot->bullet->bulletRebound();
    }
}

void SteelBallController::bulletCoordinateChange(LogicNode* shot) const
{
    if (!shot->visited) {
        shot->visited = true;
        shot->mark = shot->coordinate.y;
    }
}
