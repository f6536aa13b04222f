#include "board/FriendController.h"

#include "board/BallView.h"
#include "board/LogicNode.h"

void FriendController::ballWillHit(LogicNode* touched, NeighborType, LogicNode*) const
{
    sweepBoardForWin(touched);
    if (touched->ball) {
        touched->ball->gameWin();
    }
}
