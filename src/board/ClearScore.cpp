/*
 * Books the points of a clear and asks the ball's sprite to show them. The shared round counters
 * are changed first and do not depend on a sprite, so a board without views scores the same. The
 * delays passed on order the effects: scores, then the combo picture, then the praise.
 */
#include "board/ClearScore.h"

#include <algorithm>
#include <string>

#include "board/BallView.h"
#include "board/BoardView.h"
#include "board/LogicController.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "foundation/CounterUtility.h"

namespace {

// The shot's own ball after a wall rebound.
constexpr int kReboundBonus = 1000;
// The praise waits for the scores, and longer when a combo picture shows first.
constexpr float kComboPictureDelay = 0.4f;
constexpr float kPraiseDelay = 0.8f;
constexpr float kPraiseAfterComboDelay = 1.2f;

}  // namespace

// Without a combo, indexes 0 to 2 pay 100 each, 3 pays 200 and 4 pays 300. At combo level 2 index
// 4 pays 3 * 100 * 3 = 900.
int ClearScore::pointsOf(int index)
{
    const int units = index <= 2 ? 1 : index - 1;
    return (CounterUtility::getInstance()->comboLevel + 1) * kBallPoints * units;
}

void ClearScore::pay(int score, BallView* ball)
{
    CounterUtility* counters = CounterUtility::getInstance();
    counters->roundScore += score;
    counters->hitInfo += score;
    if (ball) {
        ball->updateScore();
    }
}

void ClearScore::payShotOwnBall(const LogicNode* cell, BallView* ball, float delay)
{
    CounterUtility* counters = CounterUtility::getInstance();
    const int score = pointsOf(0);
    const bool isRebound = counters->reboundCount != 0;
    // A rebound is paid as one sum but shown as two numbers: without a combo 1100 is booked, 1000
    // appears at the delay and 100 appears 0.4 seconds later.
    pay(isRebound ? score + kReboundBonus : score, ball);
    // Must follow the payment, so that the best score includes this ball.
    counters->roundBestComboScore = std::max(counters->roundBestComboScore, counters->hitInfo);
    ++counters->roundGoodBullet;
    if (!ball) {
        return;
    }
    ball->createScore(std::to_string(score).c_str(), delay + kShotScoreDelay);
    ball->createClearBoom(delay, cell->color);
    if (isRebound) {
        ball->createScore(std::to_string(kReboundBonus).c_str(), delay);
    }
    // The praise shows the running sum of the shot, as it stands at this call, not just this
    // ball's points.
    if (counters->comboLevel != 0) {
        ball->createFloatLabel(counters->hitInfo, delay + kPraiseAfterComboDelay);
        ball->createComboDelay(delay + kComboPictureDelay);
    } else {
        ball->createFloatLabel(counters->hitInfo, delay + kPraiseDelay);
    }
    if (BoardView* field = ball->getBallLayer()) {
        field->mapUp();
    }
}

void ClearScore::payClearedBall(const LogicNode* cell, BallView* ball, int score, float scoreDelay, float burstDelay)
{
    pay(score, ball);
    if (ball) {
        ball->createScore(std::to_string(score).c_str(), scoreDelay);
        ball->createClearBoom(burstDelay, cell->color);
    }
}

void ClearScore::showUnpaidClear(const LogicNode* cell, const LogicNode* source, BallView* ball, float delay)
{
    if (!ball) {
        return;
    }
    ball->createClearBoom(delay, cell->controller->isLight(cell) ? -1 : cell->color);
    // A gold ball that clears itself on its timer is its own source, so it gives a burst but no
    // coins.
    if (cell->controller->kind == NodeKindGold && source->controller->kind != NodeKindGold) {
        ball->createGoldEffect(delay);
    }
}
