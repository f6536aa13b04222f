/*
 * Turning a paint ball plain and painting its plain neighbours, then shaking what is near, all
 * happens in one reaction that reads the cell's neighbours and colour first.
 */
#include "board/PaintBallController.h"

#include <vector>

#include "board/BallView.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"

void PaintBallController::ballDirectHit(LogicNode* cell, NeighborType, LogicNode*) const
{
    // Taken before the change, so the paint ball itself, plain by then, is
    // not among them.
    const std::vector<LogicNode*> neighbors = cell->map->getNeighborOf(cell->coordinate);
    const int colour = cell->color;
    turnIntoPlainBall(cell, colour);
    for (LogicNode* neighbor : neighbors) {
        if (neighbor->controller->kind == NodeKindPlain) {
            turnIntoPlainBall(neighbor, colour);
        }
    }
    // Looked up after the turn, because turnIntoPlainBall gives the cell a new sprite.
    BallView* ball = ballOf(cell);
    if (ball) {
        ball->reActionShake();
    }
    for (LogicNode* member : quakeSetOf(cell)) {
        member->controller->ballQuakeHit(member, cell);
    }
    if (ball) {
        ball->createDye();
    }
}
