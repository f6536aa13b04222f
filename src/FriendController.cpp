/*
 * Sweeps the board first, then hides the touched node's ball if it has one.
 */
#include "FriendController.h"

#include "Ball.h"
#include "LogicNode.h"

void FriendController::ballWillHit(LogicNode* touched, NeighborType, LogicNode*) const
{
    sweepBoardForWin(touched);
    if (touched->ball) {
        touched->ball->gameWin();
    }
}
