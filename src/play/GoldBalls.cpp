/*
 * Chooses a level's gold balls and starts their timers, working on the logic map and on the drawn
 * field together. convert has to run before startTimers, because timers start only on cells whose
 * controller is already gold.
 */
#include "play/GoldBalls.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "board/GameRandom.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "board/NodeKindController.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "play/Ball.h"
#include "play/GameBallLayer.h"

namespace {

// Gold balls and their timers live in the six rows from the lowest ball up.
constexpr int kGoldBandRows = 5;
constexpr int kGoldBallsPerLevel = 3;
// Levels up to this one have no gold balls.
constexpr int kLastLevelWithoutGold = 7;

}  // namespace

bool GoldBalls::areDue(const LogicMap& map, int lowestRow)
{
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    const bool hasBand = !map.getNodeSetBetweenLine(lowestRow, lowestRow + kGoldBandRows).empty();
    return hasBand && record && record->levelNum > kLastLevelWithoutGold;
}

void GoldBalls::startTimers(LogicMap& map, int lowestRow)
{
    for (LogicNode* cell : map.getNodeSetBetweenLine(lowestRow, lowestRow + kGoldBandRows)) {
        if (cell->controller->kind == NodeKindGold) {
            // The second argument is the row's height above the lowest row, from 0 to 5.
            cell->controller->ballEnterScreen(cell, cell->coordinate.y - lowestRow);
        }
    }
}

void GoldBalls::convert(GameBallLayer& field, int lowestRow)
{
    LogicMap* logicMap = field.logicMap;
    // Cells are stored row by row, so with 10 columns row 4 begins at index 40. The search runs on
    // to the end of the map, not just through the band.
    const std::size_t base = static_cast<std::size_t>(lowestRow * logicMap->cols);
    std::vector<LogicNode*> candidates;
    for (std::size_t index = base; index < logicMap->cells.size(); ++index) {
        LogicNode* cell = logicMap->cells.at(index);
        if (cell->controller->kind == NodeKindPlain) {
            candidates.push_back(cell);
        }
    }
    const std::size_t count = std::min<std::size_t>(kGoldBallsPerLevel, candidates.size());
    for (std::size_t converted = 0; converted < count; ++converted) {
        // A draw that rounds to 1 takes the last candidate.
        const auto drawn = static_cast<std::size_t>(GameRandom::draw() * static_cast<float>(candidates.size()));
        // With 8 candidates a draw of 0.5 picks index 4, and a draw of 1 gives 8, which is cut to
        // 7.
        const auto chosen = candidates.begin() + static_cast<std::ptrdiff_t>(std::min(drawn, candidates.size() - 1));
        LogicNode* cell = *chosen;
        // Erasing the cell keeps it from being drawn twice; the cell is read first because erase
        // invalidates the iterator.
        candidates.erase(chosen);
        // Fetched before the cell is remade, since afterwards the cell need no longer lead to it.
        auto* oldBall = dynamic_cast<Ball*>(cell->ball);
        LogicNode* gold = LogicNode::nodeWithTexture("Mo", 0, logicMap);
        logicMap->makeNodeAt(cell->coordinate, gold);
        gold->release();
        Ball* ball = Ball::initWithLogicNode(cell, &field);
        field.addNewBall(ball);
        ball->release();
        if (oldBall) {
            oldBall->removeFromParentAndCleanup(true);
        }
    }
}
