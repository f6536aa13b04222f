/*
 * The shot's visited flag and mark carry its flight: the first cell entered sets them, and each
 * later contact measures the rows climbed since then, to decide between clearing on and ending.
 */
#include "board/SteelBallController.h"

#include "board/BulletView.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "foundation/ConfigUtility.h"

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

void SteelBallController::bulletStopBy(LogicNode* shot, LogicNode* touched) const
{
    if (!shot->visited) {
        return;
    }
    // With a range of 8 and an entry at row 10, row 18 still clears, while row 19 ends the shot.
    const bool isRangeSpent = shot->coordinate.y - shot->mark > ConfigUtility::getInstence()->steelBallMaxLogicRange;
    if (isRangeSpent || !touched) {
        shot->visited = false;
        shot->mark = 0;
        // Kept in a local because it is still needed after bulletDestroy.
        BulletView* sprite = shot->bullet;
        if (sprite) {
            sprite->bulletStop();
        }
        dropLooseCells(shot, shot->coordinate.y);
        if (sprite) {
            sprite->updateBallLayerDeadNode();
        }
        shot->controller->bulletDestroy(shot);
        if (sprite) {
            sprite->prime();
        }
        return;
    }
    for (const NeighborType type : {NeighborUpperLeft, NeighborUpperRight}) {
        LogicNode* above = shot->map->getNeighborOf(shot->coordinate, type);
        // False means the friend was freed, so the second cell is left alone.
        if (above && !clearForShot(above, shot, -1)) {
            return;
        }
    }
}
