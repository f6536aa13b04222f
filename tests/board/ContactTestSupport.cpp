/*
 * Turns what the contact rules ask for into text that tests can compare. The fake field and bullet
 * append to their own lists, while recording controllers share a log owned by the test and held by
 * reference, so it must outlive them. FlyingShot ties a node, its sprite and the field together.
 */
#include "ContactTestSupport.h"

#include <sstream>

#include "board/LogicMap.h"
#include "board/LogicNode.h"

namespace boardtest {

namespace {

// Stream formatting drops trailing zeros, which the expected texts rely on: 0.2, 6 and 0 give "hit
// 1,1 0.2 6 0".
std::string callText(const char* what, MapCoordinate hit, float duration, float distance, float delay)
{
    std::ostringstream text;
    text << what << ' ' << hit.x << ',' << hit.y << ' ' << duration << ' ' << distance << ' ' << delay;
    return text.str();
}

}  // namespace

bool FakeField::runBossHitAni(MapCoordinate hit, float duration, float distance, float delay)
{
    calls.push_back(callText("hit", hit, duration, distance, delay));
    return isBossBeatenByHit;
}

void FakeField::runBossShakeAni(MapCoordinate hit, float duration, float distance, float delay)
{
    calls.push_back(callText("shake", hit, duration, distance, delay));
}

MapCoordinate FakeField::getCoordinateOfWindowPoint(const engine::Vec2& windowPoint) const
{
    askedPoints.push_back(windowPoint);
    return cellAhead;
}

void FakeField::addNewBallAt(LogicNode* cell)
{
    calls.push_back("addNewBall " + cellText(cell) + ' ' + cell->name);
}

void FakeBullet::bulletRebornTo(LogicNode* cell)
{
    calls.push_back("rebornTo " + (cell ? cellText(cell) : std::string("none")));
    // The callback is optional, and calling an empty std::function would throw.
    if (onReborn) {
        onReborn(cell);
    }
}

// A null cell reads as "top", so a stop that touched no ball logs "stop at top".
std::string cellText(const LogicNode* cell)
{
    if (!cell) {
        return "top";
    }
    return std::to_string(cell->coordinate.x) + ',' + std::to_string(cell->coordinate.y);
}

RecordingController::RecordingController(int kind, std::vector<std::string>& log) : log_(log)
{
    this->kind = kind;
}

void RecordingController::ballClearHit(LogicNode* cell, LogicNode* source, int index)
{
    log_.push_back("clear " + cellText(cell) + " from " + cellText(source) + " index " + std::to_string(index));
    // Emptied after logging, so that a later search for loose balls sees the gap.
    cell->map->removeNodeAt(cell->coordinate);
}

void RecordingController::ballHang(LogicNode* cell, LogicNode* source, int lastRow, int index)
{
    log_.push_back("hang " + cellText(cell) + " from " + cellText(source) + " last row " + std::to_string(lastRow) +
                   " index " + std::to_string(index));
    cell->map->removeNodeAt(cell->coordinate);
}

void RecordingController::bulletStopBy(LogicNode*, LogicNode* touched)
{
    log_.push_back("stop at " + cellText(touched) + (bossHit ? " striking the boss" : ""));
}

// The old controller's kind is read before its reference is released. The kind must carry over,
// because the inherited contact rules still run on the new controller.
void recordReactionsOf(LogicNode* node, std::vector<std::string>& log)
{
    LogicController* previous = node->controller;
    node->controller = new RecordingController(previous->kind, log);
    previous->release();
}

void recordReactionsOfAllCells(LogicMap& map, std::vector<std::string>& log)
{
    for (LogicNode* cell : map.cells) {
        recordReactionsOf(cell, log);
    }
}

FlyingShot::FlyingShot(LogicMap& map, const char* token, int colour, MapCoordinate cell, engine::Vec2 velocity,
                       FakeField& field)
    : node_(LogicNode::nodeWithTexture(token, colour, &map))
{
    sprite_.field = &field;
    sprite_.velocity = velocity;
    node_->bullet = &sprite_;
    node_->coordinate = cell;
}

FlyingShot::~FlyingShot()
{
    // sprite_ is destroyed after this body, so node_->bullet still points to a live sprite during
    // the release.
    node_->release();
}

}  // namespace boardtest
