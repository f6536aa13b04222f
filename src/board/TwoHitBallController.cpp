/*
 * The cell's mark remembers the first hit between two calls.
 */
#include "board/TwoHitBallController.h"

#include "board/BallView.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"

void TwoHitBallController::ballClearHit(LogicNode* cell, LogicNode* source, int) const
{
    if (cell->mark == 0) {
        cell->mark = 1;
        return;
    }
    // Fetched before the removal, since an emptied cell gives no sprite.
    BallView* ball = ballOf(cell);
    const float delay = clearDelayOf(LogicMap::NodeLogicDistance(cell->coordinate, source->coordinate));
    cell->map->removeNodeAt(cell->coordinate);
    if (ball) {
        ball->destroy(delay);
    }
}
