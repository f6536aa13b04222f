/*
 * Decides what follows when a shot touches a cell and when cells are cleared, shaken or dropped.
 * forKind picks one shared, const behaviour object per kind number, and the methods work on the
 * nodes passed to them. A contact enters at ballWillHit, which lets the shot fly on, stops it or
 * turns it back; sweeps and drops call the controller of each affected cell. Clearing and dropping
 * keep one order: fetch the ball's view, score, empty the cell, then send the view off. Running
 * totals go to CounterUtility.
 */
#include "board/NodeKindController.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "board/BallView.h"
#include "board/BoardView.h"
#include "board/BombController.h"
#include "board/BossBodyController.h"
#include "board/BulletView.h"
#include "board/ClearScore.h"
#include "board/FriendController.h"
#include "board/GoldBallController.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "board/PaintBallController.h"
#include "board/PlainBallController.h"
#include "board/SpreadingBallController.h"
#include "board/SteelBallController.h"
#include "board/TwoHitBallController.h"
#include "engine/Log.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"

namespace {

// |vx| / vy at or below this (within about 18.6 degrees of the vertical) lets
// a side contact slide past when the way ahead is free.
constexpr float kSteepClimbRatio = 0.33584237f;
// Above this combo level a shallow side contact rebounds instead of stopping.
constexpr int kReboundComboLevel = 2;
// The cleared share that means the level is won.
constexpr int kWonClearPercent = 100;
// A drop falls row by row from the top of the loose part.
constexpr double kDropDelayPerRow = 0.02;
// The shake's move out and back, each way.
constexpr float kShakeSeconds = 0.2f;

bool isNameOfColorfulBall(const std::string& name)
{
    // Token and colour must both match, so a ball of another kind with colour 7 is not meant here.
    return name == "No7";
}

// Would the shot's next sub-step take it into an empty cell of the board?
bool isWayAheadFree(const LogicNode* shot)
{
    const BulletView* sprite = shot->bullet;
    BoardView* field = sprite ? sprite->getBallLayer() : nullptr;
    if (!field || !shot->map) {
        engine::log("contact: shot %s has no sprite on a field, it stops", shot->name.c_str());
        return false;
    }
    const float step = ConfigUtility::getInstence()->bulletSpeed;
    const engine::Vec2 position = sprite->getFlightPosition();
    const engine::Vec2 velocity = sprite->getVelocity();
    const engine::Vec2 ahead(position.x + velocity.x * kSubStepSeconds * step,
                             position.y + velocity.y * kSubStepSeconds * step);
    const LogicNode* cell = shot->map->getNodeAt(field->getCoordinateOfWindowPoint(ahead));
    // Outside the grid getNodeAt gives null, which counts as blocked, so a shot never slides out
    // of the board.
    return cell && shot->map->isEmptyCell(cell);
}

struct RingShake {
    float distance;
    float delay;
};

// Nearer cells shake farther and sooner: the source's neighbours by the
// whole range at once, each ring 3 units less and later.
RingShake ringShakeOf(const LogicNode* cell, const LogicNode* source)
{
    // The logic distance is 1 for a neighbour, so its ring number is 0: full range, no delay. At
    // distance 3 the ring number is 2: the range less 6, after 0.2 of the longest delay.
    const ConfigUtility* config = ConfigUtility::getInstence();
    const auto rings = static_cast<float>(LogicMap::NodeLogicDistance(cell->coordinate, source->coordinate) - 1);
    return {config->hitShakeMaxRange - 3.0f * rings, config->hitShakeMaxDelay * rings * 0.1f};
}

bool isSteelShot(const LogicNode* node)
{
    return node->name == "Mt0";
}

}  // namespace

// The objects are built on the first call and live until the program ends, so callers may keep the
// reference. Kinds without a case, such as empty, block, stone and the boss anchor, get the
// general behaviour.
const NodeKindController& NodeKindController::forKind(int kind)
{
    static const NodeKindController general;
    static const PlainBallController plain;
    static const SpreadingBallController spreading;
    static const PaintBallController paint;
    static const TwoHitBallController twoHit;
    static const GoldBallController gold;
    static const FriendController friendCell;
    static const BossBodyController bossBody;
    static const SteelBallController steel;
    static const BombController bomb;
    switch (kind) {
    case NodeKindPlain:
        return plain;
    case NodeKindSpreading:
        return spreading;
    case NodeKindPaint:
        return paint;
    case NodeKindTwoHit:
        return twoHit;
    case NodeKindGold:
        return gold;
    case NodeKindFriend:
        return friendCell;
    case NodeKindBossBody:
        return bossBody;
    case NodeKindSteel:
        return steel;
    case NodeKindBomb:
        return bomb;
    default:
        return general;
    }
}

void NodeKindController::ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot) const
{
    // This test must come first: the rules below would stop or turn back a shot that may still
    // slide past. When the way is free nothing is done and the flight simply goes on.
    if (isSlideContact(touched, type, shot)) {
        if (!isWayAheadFree(shot)) {
            stopShot(shot, touched);
        }
        return;
    }
    const bool isUpperContact = type == NeighborUpperLeft || type == NeighborUpperRight;
    if (isUpperContact || LogicController::isClear(touched, shot) || isNameOfColorfulBall(touched->name) ||
        isNameOfColorfulBall(shot->name)) {
        stopShot(shot, touched);
        return;
    }
    // Only side and lower contacts between balls that do not match get this far. At combo level 2
    // the shot still stops; from 3 it rebounds.
    if (CounterUtility::getInstance()->comboLevel > kReboundComboLevel) {
        shot->controller->bulletNeedRebound(shot, touched);
    } else {
        stopShot(shot, touched);
    }
}

bool NodeKindController::isSlideContact(const LogicNode* touched, NeighborType type, const LogicNode* shot)
{
    const bool isSideContact = type == NeighborLeft || type == NeighborRight;
    if (!isSideContact || LogicController::isClear(touched, shot) || isNameOfColorfulBall(touched->name) ||
        isNameOfColorfulBall(shot->name)) {
        return false;
    }
    const engine::Vec2 velocity = shot->bullet ? shot->bullet->getVelocity() : engine::Vec2();
    // A velocity of (3, 10) gives 0.3 and counts as steep, (4, 10) gives 0.4 and does not. With a
    // vertical speed of 0 the ratio is infinite or not a number, the comparison below fails, and
    // only the edge column can make it a slide.
    const float ratio = std::fabs(velocity.x) / velocity.y;
    const int column = shot->coordinate.x;
    const bool isEdgeColumn = column == 0 || (shot->map && column == shot->map->cols - 1);
    return ratio <= kSteepClimbRatio || isEdgeColumn;
}

// Asks the same two questions as ballWillHit but changes nothing, so a caller can learn beforehand
// that the contact would be ignored.
bool NodeKindController::slidesPast(const LogicNode* touched, NeighborType type, const LogicNode* shot)
{
    return isSlideContact(touched, type, shot) && isWayAheadFree(shot);
}

void NodeKindController::ballDirectHit(LogicNode*, NeighborType, LogicNode*) const {}

void NodeKindController::ballClearHit(LogicNode* cell, LogicNode* source, int index) const
{
    LogicMap* map = cell->map;
    const bool isEmpty = map && map->isEmptyCell(cell);
    // A steel shot with a negative index may pass over empty cells; leaving here keeps them out of
    // the destroyed count and the score.
    if (index < 0 && isSteelShot(source) && isEmpty) {
        return;
    }
    ++CounterUtility::getInstance()->roundBubbleDestroy;
    // The colourful ball clears everything it reaches at once.
    const int distance =
        source->color == kColorfulBallColor ? 0 : LogicMap::NodeLogicDistance(cell->coordinate, source->coordinate);
    const float delay = clearDelayOf(distance);
    // The view must be fetched before removeNodeAt, which makes the cell forget its ball; after
    // that ballOf would answer null.
    BallView* ball = ballOf(cell);
    // The index is the cell's place in the clear and selects the payment: 1 and up pays by place,
    // 0 pays as the shot's own ball. A negative index pays nothing, except for a steel shot, which
    // earns the points of place 0 with its score shown later than the clear.
    if (index >= 1) {
        ClearScore::payClearedBall(cell, ball, ClearScore::pointsOf(index), delay, delay);
    } else if (index == 0) {
        ClearScore::payShotOwnBall(cell, ball, delay);
    } else if (isSteelShot(source)) {
        ClearScore::payClearedBall(cell, ball, ClearScore::pointsOf(0), delay + ClearScore::kShotScoreDelay, delay);
    } else {
        ClearScore::showUnpaidClear(cell, source, ball, delay);
    }
    if (map) {
        map->removeNodeAt(cell->coordinate);
    }
    if (ball) {
        ball->destroy(delay);
    }
}

void NodeKindController::ballQuakeHit(LogicNode* cell, LogicNode* source) const
{
    if (BallView* ball = ballOf(cell)) {
        const RingShake shake = ringShakeOf(cell, source);
        ball->shakeWithMapCoordinate(source->coordinate, kShakeSeconds, shake.distance, shake.delay);
    }
}

void NodeKindController::ballUnQuakeHit(LogicNode* cell, LogicNode* source) const
{
    if (BallView* ball = ballOf(cell)) {
        const RingShake shake = ringShakeOf(cell, source);
        ball->unshakeWithMapCoordinate(source->coordinate, kShakeSeconds, shake.distance, shake.delay);
    }
}

void NodeKindController::ballHang(LogicNode* cell, LogicNode*, int lastRow, int index) const
{
    // With lastRow 8, a cell in row 5 waits 3 * 0.02 = 0.06 and one in row 8 falls at once.
    const auto delay = static_cast<float>(std::abs(cell->coordinate.y - lastRow) * kDropDelayPerRow);
    BallView* ball = ballOf(cell);
    // A negative index drops the ball without points. Otherwise index 0 earns kBallPoints, index 1
    // twice that and so on, and the round's score grows even when the cell has no view.
    if (index >= 0) {
        const int score = ClearScore::kBallPoints * (index + 1);
        CounterUtility::getInstance()->roundScore += score;
        if (ball) {
            ball->updateScore();
            ball->createScore(std::to_string(score).c_str(), delay);
        }
    }
    if (cell->map) {
        cell->map->removeNodeAt(cell->coordinate);
    }
    if (ball) {
        ball->drop(delay);
    }
}

void NodeKindController::ballEnterScreen(LogicNode*, int) const {}

void NodeKindController::ballAutoClear(LogicNode*) const {}

void NodeKindController::bulletStopBy(LogicNode*, LogicNode*) const {}

void NodeKindController::bulletNeedRebound(LogicNode* shot, LogicNode* touched) const
{
    // Only a rebound without a touched ball is reported to the counters; the sprite turns back in
    // both cases.
    if (!touched) {
        CounterUtility::getInstance()->rebound();
    }
    if (shot->bullet) {
        shot->bullet->bulletRebound();
    }
}

LogicNode* NodeKindController::bulletReborn(LogicNode* shot) const
{
    engine::log("bulletReborn");
    // The board's own cell takes over the shot's name, kind and colour, and the shot stays a
    // separate node. Outside the grid the result is null, and the sprite is then told the same as
    // in bulletDestroy.
    LogicNode* cell = shot->map ? shot->map->makeNodeAt(shot->coordinate, shot) : nullptr;
    if (shot->bullet) {
        shot->bullet->bulletRebornTo(cell);
    }
    return cell;
}

void NodeKindController::bulletCoordinateChange(LogicNode*) const {}

void NodeKindController::bulletDestroy(LogicNode* shot) const
{
    engine::log("bulletDestroy");
    if (shot->bullet) {
        shot->bullet->bulletRebornTo(nullptr);
    }
}

void NodeKindController::sweepBoardForWin(LogicNode* source)
{
    CounterUtility::getInstance()->clearPercent = kWonClearPercent;
    LogicMap* map = source->map;
    if (!map) {
        return;
    }
    // Set before the first clear, so that whatever the clears set off already finds the level
    // ended.
    map->hasLevelEnded = true;
    // A copy: the clears below may change what the board's own list shows.
    const engine::Vector<LogicNode*> cells = map->cells;
    int index = 0;
    for (LogicNode* cell : cells) {
        // The copied list holds the same nodes, so emptiness is read as it is now: a cell that an
        // earlier clear emptied is skipped and uses up no index.
        if (cell != source && !map->isEmptyCell(cell)) {
            cell->controller->ballClearHit(cell, source, index);
            ++index;
        }
    }
}

BallView* NodeKindController::ballOf(const LogicNode* cell)
{
    if (!cell->map || cell->map->isEmptyCell(cell)) {
        return nullptr;
    }
    return cell->ball;
}

float NodeKindController::clearDelayOf(int distance)
{
    // Without this case distance 0 would give -0.05. From 1 on the delays are 0.1, 0.25, 0.4 and
    // so on.
    if (distance == 0) {
        return 0.0f;
    }
    return static_cast<float>((distance - 1) * 0.15 + 0.1);
}

void NodeKindController::turnIntoPlainBall(LogicNode* cell, int colour)
{
    // This node only carries the values: makeNodeAt copies them into the existing cell, so the one
    // reference held here is released straight after. The cell must have a map.
    LogicNode* plain = LogicNode::nodeWithTexture("No", colour, cell->map);
    cell->map->makeNodeAt(cell->coordinate, plain);
    plain->release();
    // Asked after the rewrite, when the cell is sure to be of a kind that is not empty; the same
    // view then takes on the new look.
    if (BallView* ball = ballOf(cell)) {
        ball->changeBallTo(cell);
    }
}

std::vector<LogicNode*> NodeKindController::quakeSetOf(const LogicNode* cell)
{
    // The range is exclusive: 3 reaches cells at distances 1 and 2. The cell must have a map.
    const auto range = static_cast<int>(ConfigUtility::getInstence()->hitShakeMaxLogicRange);
    return cell->map->getQuakeSetOf(cell->coordinate, range);
}

void NodeKindController::dropLooseCells(LogicNode* source, int topRow, DropScore score)
{
    LogicMap* map = source->map;
    if (!map) {
        return;
    }
    const std::vector<LogicNode*> loose = map->getDropSetWithSafeLine(topRow + ConfigUtility::getInstence()->safeLinePlus);
    if (loose.empty()) {
        return;
    }
    // Taken once, before any cell falls, so that the whole group measures its delays from the same
    // row.
    const int lastRow = loose.back()->coordinate.y;
    int index = 0;
    for (LogicNode* cell : loose) {
        // Checked again for each cell, since an earlier ballHang may have emptied it; index counts
        // only the cells really dropped.
        if (!map->isEmptyCell(cell)) {
            // For three cells, Counting passes 0, 1, 2 and so pays one, two and three times
            // kBallPoints; Fixed passes 0 and pays each the same; otherwise -1 drops them unpaid.
            const int scoredIndex = score == DropScore::Counting ? index : score == DropScore::Fixed ? 0 : -1;
            cell->controller->ballHang(cell, source, lastRow, scoredIndex);
            ++index;
        }
    }
}

bool NodeKindController::clearForShot(LogicNode* cell, LogicNode* source, int index)
{
    // Read before the clear, which can empty the cell and with it the kind. The result is false
    // when the cell was the friend.
    const bool isFriend = cell->controller->kind == NodeKindFriend;
    cell->controller->ballClearHit(cell, source, index);
    return !isFriend;
}

void NodeKindController::riseCombo()
{
    constexpr int kFirstSpecialCombo = 4;
    constexpr int kSecondSpecialCombo = 5;
    CounterUtility* counters = CounterUtility::getInstance();
    counters->comboLevelPlus();
    // Tested by equality after the rise, so the flag is set on arriving at level 4 or 5 and left
    // alone at other levels. NextBulletChoice::drawColour puts it back to 0 while colours remain
    // near the bottom.
    if (counters->comboLevel == kFirstSpecialCombo) {
        counters->nextSpecialFlag = 1;
    } else if (counters->comboLevel == kSecondSpecialCombo) {
        counters->nextSpecialFlag = 2;
    }
}

void NodeKindController::stopShot(LogicNode* shot, LogicNode* touched)
{
    // Goes through the shot's controller, not the touched cell's, so the kind of the shot decides
    // what stopping means.
    shot->controller->bulletStopBy(shot, touched);
}
