/*
 * Resolves a stopped shot in three steps: the shot is reborn as a board ball, one of three
 * resolutions clears around it, and then its upper and side neighbours react. The resolutions
 * share clearGroup for the balls found, finishClear for the placed ball, drop and combo, and
 * missGroup when nothing matched. They pass a row number back, and kFriendStop among these values
 * cuts the rest short.
 */
#include "board/PlainBallController.h"

#include <algorithm>
#include <array>

#include "board/BallView.h"
#include "board/BoardView.h"
#include "board/BulletView.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/ConfigUtility.h"

namespace {

// Below this a placed ball has no group to clear with.
constexpr std::size_t kSmallestGroup = 2;
// Board rows count from 0, so -1 can't be mistaken for a row.
constexpr int kFriendStop = -1;
// The order in which a placed ball's neighbours react.
constexpr std::array<NeighborType, 4> kReactingNeighbors{NeighborUpperLeft, NeighborUpperRight, NeighborRight,
                                                         NeighborLeft};

}  // namespace

void PlainBallController::bulletStopBy(LogicNode* shot, LogicNode* touched) const
{
    if (shot->bullet) {
        shot->bullet->bulletStop();
    }
    LogicNode* placed = shot->controller->bulletReborn(shot);
    if (!placed) {
        // A shot that never entered a cell of the board has nowhere to stay.
        engine::log("bulletStopBy: shot %s has no cell, it is dropped", shot->name.c_str());
        if (shot->bullet) {
            shot->bullet->prime();
        }
        return;
    }
    // The tuned colour decides what a colourful ball does: equal to kColorfulBallColor it is wild,
    // with another value it is the colour bomb.
    const int wild = ConfigUtility::getInstence()->colorfulBallColorInfo;
    int top = kFriendStop;
    if (placed->color != kColorfulBallColor) {
        top = resolveOrdinary(placed, touched, shot);
    } else if (wild == kColorfulBallColor) {
        top = resolveWild(placed, touched, shot);
    } else {
        top = resolveColourBomb(placed, touched, shot);
    }
    // The tests run left to right, so no neighbour reacts once the level has ended.
    if (top == kFriendStop || placed->map->hasLevelEnded || !letNeighborsReact(placed)) {
        return;
    }
    BulletView* sprite = shot->bullet;
    if (sprite) {
        sprite->prime();
        if (BoardView* field = sprite->getBallLayer()) {
            field->updateDeadNode();
        }
    }
}

// Top only grows: starting at 6, cells in rows 7, 9 and 8 give 9. The counting index starts at 1
// again on each call, so a wild ball's second group is numbered afresh.
int PlainBallController::clearGroup(const std::vector<LogicNode*>& group, LogicNode* placed, bool isCounting, int top)
{
    int index = 1;
    for (LogicNode* cell : group) {
        top = std::max(top, cell->coordinate.y);
        if (!clearForShot(cell, placed, isCounting ? index++ : 1)) {
            return kFriendStop;
        }
    }
    return top;
}

bool PlainBallController::isTakenByBoss(const LogicNode* touched, const LogicNode* shot)
{
    return touched && touched->controller->kind == NodeKindBossBody && shot->controller->bossHit;
}

int PlainBallController::finishClear(LogicNode* placed, int top, DropScore drop)
{
    if (top == kFriendStop) {
        return kFriendStop;
    }
    // The placed ball goes before the drop, so that balls hanging only from it count as loose. Its
    // index is 0, below the group's.
    placed->controller->ballClearHit(placed, placed, 0);
    dropLooseCells(placed, top, drop);
    riseCombo();
    return top;
}

void PlainBallController::missGroup(LogicNode* placed, const LogicNode* touched, const LogicNode* shot)
{
    if (isTakenByBoss(touched, shot)) {
        placed->controller->ballClearHit(placed, placed, 0);
    } else {
        settle(placed);
    }
}

void PlainBallController::settle(LogicNode* placed)
{
    if (BallView* ball = ballOf(placed)) {
        ball->reActionShake();
    }
    for (LogicNode* member : quakeSetOf(placed)) {
        member->controller->ballQuakeHit(member, placed);
    }
}

int PlainBallController::resolveOrdinary(LogicNode* placed, LogicNode* touched, const LogicNode* shot)
{
    const std::vector<LogicNode*> group = placed->map->getClearSetOf(placed->coordinate);
    if (group.size() < kSmallestGroup) {
        missGroup(placed, touched, shot);
        // The caller compares this row only with kFriendStop; no drop follows a miss.
        return placed->coordinate.y;
    }
    return finishClear(placed, clearGroup(group, placed, false, placed->coordinate.y), DropScore::Fixed);
}

// Tries on the colour of one neighbour after another. With neighbours of 3, 3 and 5, the first
// pass may clear both 3s, the second then reads 0, and the third tries 5 on what is left.
int PlainBallController::resolveWild(LogicNode* placed, LogicNode* touched, const LogicNode* shot)
{
    LogicMap* map = placed->map;
    const int wild = ConfigUtility::getInstence()->colorfulBallColorInfo;
    int top = placed->coordinate.y;
    bool hasCleared = false;
    for (const LogicNode* neighbor : map->getNeighborOf(placed->coordinate)) {
        // The colour the neighbour has now: one this shot emptied has 0.
        placed->color = neighbor->color;
        const std::vector<LogicNode*> group = map->getClearSetOf(placed->coordinate);
        if (group.size() >= kSmallestGroup) {
            top = clearGroup(group, placed, true, top);
            if (top == kFriendStop) {
                placed->color = wild;
                return kFriendStop;
            }
            hasCleared = true;
        }
        // The borrowed colour must not outlast its pass, or the ball would stay on the board in a
        // neighbour's colour.
        placed->color = wild;
    }
    if (!hasCleared) {
        missGroup(placed, touched, shot);
        return top;
    }
    return finishClear(placed, top, DropScore::Counting);
}

int PlainBallController::resolveColourBomb(LogicNode* placed, LogicNode* touched, const LogicNode* shot)
{
    BallView* ball = ballOf(placed);
    BoardView* field = shot->bullet ? shot->bullet->getBallLayer() : nullptr;
    // Without a touched ball there is no colour to look for, so the bomb only bounces.
    if (!touched) {
        if (ball) {
            ball->reActionShake();
        }
        return placed->coordinate.y;
    }
    LogicMap* map = placed->map;
    const LogicNode* lowest = field ? field->getLowestNode() : map->getLowestNode();
    const int low = lowest ? lowest->coordinate.y : 0;
    int high = low;
    if (field) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        const int screenTop = field->getCoordinateOfWindowPoint(engine::Vec2(window.width / 2.0f, window.height)).y;
        // The clamp keeps the row on the board and the max keeps the range from turning over: with
        // 50 rows, a screen top of 60 becomes 49, and a screen top of 5 with low at 12 becomes 12.
        // Without a layer only the lowest row is searched.
        high = std::max(std::clamp(screenTop, 0, map->rows - 1), low);
    }
    const std::vector<LogicNode*> sameColour = map->getSameColorBalls(low, high, touched->color);
    if (sameColour.empty()) {
        if (isTakenByBoss(touched, shot)) {
            placed->controller->ballClearHit(placed, placed, 0);
        }
        return placed->coordinate.y;
    }
    return finishClear(placed, clearGroup(sameColour, placed, false, placed->coordinate.y), DropScore::Fixed);
}

// Runs after a clear as well as after a miss. Each neighbour is looked up at its turn, so changes
// made by an earlier reaction are seen.
bool PlainBallController::letNeighborsReact(LogicNode* placed)
{
    for (const NeighborType type : kReactingNeighbors) {
        LogicNode* neighbor = placed->map->getNeighborOf(placed->coordinate, type);
        if (!neighbor) {
            continue;
        }
        neighbor->controller->ballDirectHit(neighbor, type, placed);
        if (placed->map->hasLevelEnded) {
            return false;
        }
    }
    return true;
}
