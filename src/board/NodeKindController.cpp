#include "board/NodeKindController.h"

#include <cmath>

#include "board/BoardView.h"
#include "board/BossBodyController.h"
#include "board/BulletView.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "board/FriendController.h"
#include "board/GoldBallController.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "board/SteelBallController.h"
#include "engine/Log.h"

namespace {

// |vx| / vy at or below this (within about 18.6 degrees of the vertical) lets
// a side contact slide past when the way ahead is free.
constexpr float kSteepClimbRatio = 0.33584237f;
// One flight sub-step, in seconds: the look-ahead sees as far as the next one.
constexpr float kSubStepSeconds = 0.01667f;
// Above this combo level a shallow side contact rebounds instead of stopping.
constexpr int kReboundComboLevel = 2;
// The cleared share that means the level is won.
constexpr int kWonClearPercent = 100;

bool isNameOfColorfulBall(const std::string& name)
{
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
    return cell && shot->map->isEmptyCell(cell);
}

}  // namespace

const NodeKindController& NodeKindController::forKind(int kind)
{
    static const NodeKindController general;
    static const GoldBallController gold;
    static const FriendController friendCell;
    static const BossBodyController bossBody;
    static const SteelBallController steel;
    switch (kind) {
    case NodeKindGold:
        return gold;
    case NodeKindFriend:
        return friendCell;
    case NodeKindBossBody:
        return bossBody;
    case NodeKindSteel:
        return steel;
    default:
        return general;
    }
}

void NodeKindController::ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot) const
{
    if (type == NeighborUpperLeft || type == NeighborUpperRight) {
        stopShot(shot, touched);
        return;
    }
    if (LogicController::isClear(touched, shot) || isNameOfColorfulBall(touched->name) ||
        isNameOfColorfulBall(shot->name)) {
        stopShot(shot, touched);
        return;
    }
    const engine::Vec2 velocity = shot->bullet ? shot->bullet->getVelocity() : engine::Vec2();
    const float ratio = std::fabs(velocity.x) / velocity.y;
    const int column = shot->coordinate.x;
    const bool isEdgeColumn = column == 0 || (shot->map && column == shot->map->cols - 1);
    if (ratio <= kSteepClimbRatio || isEdgeColumn) {
        if (!isWayAheadFree(shot)) {
            stopShot(shot, touched);
        }
        return;
    }
    if (CounterUtility::getInstance()->comboLevel > kReboundComboLevel) {
        shot->controller->bulletNeedRebound(shot, touched);
    } else {
        stopShot(shot, touched);
    }
}

void NodeKindController::ballDirectHit(LogicNode*, NeighborType, LogicNode*) const {}

void NodeKindController::ballClearHit(LogicNode*, LogicNode*, int) const {}

void NodeKindController::ballQuakeHit(LogicNode*, LogicNode*) const {}

void NodeKindController::ballUnQuakeHit(LogicNode*, LogicNode*) const {}

void NodeKindController::ballHang(LogicNode*, LogicNode*, int, int) const {}

void NodeKindController::ballEnterScreen(LogicNode*, int) const {}

void NodeKindController::ballAutoClear(LogicNode*) const {}

void NodeKindController::bulletStopBy(LogicNode*, LogicNode*) const {}

void NodeKindController::bulletNeedRebound(LogicNode* shot, LogicNode* touched) const
{
    if (!touched) {
        CounterUtility::getInstance()->rebound();
    }
    if (shot->bullet) {
        shot->bullet->bulletRebound();
    }
}

LogicNode* NodeKindController::bulletReborn(LogicNode*) const
{
    return nullptr;
}

void NodeKindController::bulletCoordinateChange(LogicNode*) const {}

void NodeKindController::bulletDestroy(LogicNode*) const {}

void NodeKindController::sweepBoardForWin(LogicNode* source)
{
    CounterUtility::getInstance()->clearPercent = kWonClearPercent;
    LogicMap* map = source->map;
    if (!map) {
        return;
    }
    // A copy: the clears below may change what the board's own list shows.
    const engine::Vector<LogicNode*> cells = map->cells;
    int index = 0;
    for (LogicNode* cell : cells) {
        if (cell != source && !map->isEmptyCell(cell)) {
            cell->controller->ballClearHit(cell, source, index);
            ++index;
        }
    }
}

void NodeKindController::dropLooseCells(LogicNode* source, int topRow)
{
    LogicMap* map = source->map;
    if (!map) {
        return;
    }
    const std::vector<LogicNode*> loose = map->getDropSetWithSafeLine(topRow + ConfigUtility::getInstence()->safeLinePlus);
    if (loose.empty()) {
        return;
    }
    const int lastRow = loose.back()->coordinate.y;
    int index = 0;
    for (LogicNode* cell : loose) {
        if (!map->isEmptyCell(cell)) {
            cell->controller->ballHang(cell, source, lastRow, index);
            ++index;
        }
    }
}

void NodeKindController::stopShot(LogicNode* shot, LogicNode* touched)
{
    shot->controller->bulletStopBy(shot, touched);
}
