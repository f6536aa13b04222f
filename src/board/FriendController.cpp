/*
 * Leads each way of reaching a friend to one routine that wins the level, unless it has already
 * ended.
 */
#include "board/FriendController.h"

#include "board/BallView.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"

void FriendController::ballWillHit(LogicNode* touched, NeighborType, LogicNode*) const
{
    freeFriend(touched);
}

void FriendController::ballDirectHit(LogicNode* cell, NeighborType, LogicNode*) const
{
    freeFriend(cell);
}

void FriendController::ballClearHit(LogicNode* cell, LogicNode*, int) const
{
    freeFriend(cell);
}

void FriendController::ballHang(LogicNode* cell, LogicNode*, int, int) const
{
    freeFriend(cell);
}

void FriendController::freeFriend(LogicNode* friendCell)
{
    // The cell stays a friend after its win, within reach of the same shot.
    if (friendCell->map && friendCell->map->hasLevelEnded) {
        return;
    }
    // The board is swept before the sprite is looked up; a friend without a sprite still wins the
    // level, just without the picture.
    sweepBoardForWin(friendCell);
    if (BallView* ball = ballOf(friendCell)) {
        ball->gameWin();
    }
}
