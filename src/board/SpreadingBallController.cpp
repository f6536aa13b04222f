/*
 * One touch turns the ball plain, puts new balls into the empty cells around it and then pulls the
 * surroundings in. Occupied neighbours keep what they hold.
 */
#include "board/SpreadingBallController.h"

#include <vector>

#include "board/BallView.h"
#include "board/BoardView.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"

void SpreadingBallController::ballDirectHit(LogicNode* cell, NeighborType, LogicNode*) const
{
    LogicMap* map = cell->map;
    // Taken before the change: the new balls must not count as neighbours.
    const std::vector<LogicNode*> neighbors = map->getNeighborOf(cell->coordinate);
    const int colour = cell->color;
    turnIntoPlainBall(cell, colour);
    BallView* ball = ballOf(cell);
    BoardView* field = ball ? ball->getBallLayer() : nullptr;
    for (LogicNode* neighbor : neighbors) {
        if (!map->isEmptyCell(neighbor)) {
            continue;
        }
        LogicNode* plain = LogicNode::nodeWithTexture("No", colour, map);
        map->makeNodeAt(neighbor->coordinate, plain);
        // The map has been given the node by now, so this method lets go of its own reference.
        plain->release();
        if (field) {
            field->addNewBallAt(neighbor);
        }
    }
    if (ball) {
        ball->reActionShake();
    }
    // Gathered after the filling, so the new balls can be part of the set.
    for (LogicNode* member : quakeSetOf(cell)) {
        member->controller->ballUnQuakeHit(member, cell);
    }
}
