/*
 * Resolves the stop of a bomb: the flight ends, the balls around it are cleared, loose ones fall,
 * the combo rises and the next shot is loaded.
 */
#include "board/BombController.h"

#include <algorithm>

#include "board/BulletView.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"

namespace {

// The blast reaches the balls less than three cells away.
constexpr int kBlastRange = 3;

bool isBossCell(const LogicNode* cell)
{
    const int kind = cell->controller->kind;
    return kind == NodeKindBossAnchor || kind == NodeKindBossBody;
}

}  // namespace

void BombController::bulletStopBy(LogicNode* shot, LogicNode*) const
{
    BulletView* sprite = shot->bullet;
    if (sprite) {
        sprite->bulletStop();
    }
    LogicMap* map = shot->map;
    int top = shot->coordinate.y;
    // Gathered before the first clear, so a ball that the blast itself cuts off still belongs to
    // it.
    const std::vector<LogicNode*> blast = map->getBoomSetOf(shot->coordinate, kBlastRange);
    if (sprite) {
        sprite->createBoom();
    }
    // The first blasted ball takes the shot's own score and praise.
    int index = 0;
    for (LogicNode* cell : blast) {
        if (map->isEmptyCell(cell) || isBossCell(cell)) {
            continue;
        }
        top = std::max(top, cell->coordinate.y);
        // The index counts just the balls handed over, so skipped cells leave no gap in the
        // scores. A false result gives up the drop, the combo and the next shot below.
        if (!clearForShot(cell, shot, index++)) {
            return;
        }
    }
    dropLooseCells(shot, top);
    riseCombo();
    shot->controller->bulletDestroy(shot);
    if (sprite) {
        sprite->updateBallLayerDeadNode();
        sprite->prime();
    }
}
