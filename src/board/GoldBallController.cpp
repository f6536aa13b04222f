#include "board/GoldBallController.h"

#include <algorithm>

#include "board/BallView.h"
#include "board/BoardView.h"
#include "board/LogicController.h"
#include "board/LogicNode.h"

namespace {

// The timer value handed to the ball: 20 plus the rows above the lowest
// ball, at most 25.
constexpr int kTimerBase = 20;
constexpr int kTimerCap = 25;

}  // namespace

void GoldBallController::ballWillHit(LogicNode* touched, NeighborType, LogicNode* shot) const
{
    collect(touched, shot);
}

void GoldBallController::ballDirectHit(LogicNode* cell, NeighborType, LogicNode* placed) const
{
    collect(cell, placed);
}

void GoldBallController::ballEnterScreen(LogicNode* cell, int rowsAboveLowest) const
{
    if (BallView* ball = ballOf(cell)) {
        ball->goldEnterScreen(static_cast<float>(std::min(rowsAboveLowest + kTimerBase, kTimerCap)));
    }
}

void GoldBallController::ballAutoClear(LogicNode* cell) const
{
    BallView* ball = ballOf(cell);
    BoardView* field = ball ? ball->getBallLayer() : nullptr;
    // The gold ball is its own source: no score and no gold.
    cell->controller->ballClearHit(cell, cell, -1);
    dropLooseCells(cell, cell->coordinate.y, DropScore::None);
    if (field) {
        field->updateDeadNode();
    }
}

void GoldBallController::collect(LogicNode* cell, LogicNode* collector)
{
    // Negative index: collected, not scored (the steel shot scores it itself).
    cell->controller->ballClearHit(cell, collector, -1);
    dropLooseCells(cell, cell->coordinate.y);
}
