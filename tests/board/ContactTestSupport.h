#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/BoardView.h"
#include "board/BulletView.h"
#include "board/LogicController.h"
#include "engine/Vec2.h"

class LogicMap;
class LogicNode;

namespace boardtest {

// The bubble field as the contact rules see it, with every call written down.
class FakeField : public BoardView {
public:
    MapCoordinate getBossCoordinate() const override { return bossCoordinate; }
    LogicNode* getBossNode() const override { return bossNode; }
    bool runBossHitAni(MapCoordinate hit, float duration, float distance, float delay) override;
    void runBossShakeAni(MapCoordinate hit, float duration, float distance, float delay) override;
    MapCoordinate getCoordinateOfWindowPoint(const engine::Vec2& windowPoint) const override;
    LogicNode* getLowestNode() const override { return lowestNode; }
    void addNewBallAt(LogicNode* cell) override;
    void mapUp() override { calls.push_back("mapUp"); }
    void updateDeadNode() override { calls.push_back("updateDeadNode"); }

    MapCoordinate bossCoordinate{0, 0};
    LogicNode* bossNode = nullptr;
    LogicNode* lowestNode = nullptr;
    bool isBossBeatenByHit = false;
    // What the point one sub-step ahead of the shot maps to.
    MapCoordinate cellAhead{-1, -1};
    mutable std::vector<engine::Vec2> askedPoints;
    std::vector<std::string> calls;
};

// The flying shot's sprite as the contact rules see it: a window position,
// a direction, and the field it flies over.
class FakeBullet : public BulletView {
public:
    engine::Vec2 getVelocity() const override { return velocity; }
    engine::Vec2 getFlightPosition() const override { return position; }
    BoardView* getBallLayer() const override { return field; }
    void bulletRebound() override { velocity.x = -velocity.x; }
    void bulletStop() override { calls.push_back("bulletStop"); }
    void createBoom() override { calls.push_back("boom"); }
    void bulletRebornTo(LogicNode* cell) override;
    void updateBallLayerDeadNode() override { calls.push_back("updateBallLayerDeadNode"); }
    void prime() override { calls.push_back("prime"); }

    engine::Vec2 velocity;
    engine::Vec2 position{100.0f, 200.0f};
    BoardView* field = nullptr;
    std::vector<std::string> calls;
    // What the launcher does with the cell the shot became.
    std::function<void(LogicNode*)> onReborn;
};

// Writes down the reactions the contact rules ask of other cells and of the
// shot. A clear or a fall empties the cell, as the cell's own reaction does.
class RecordingController : public LogicController {
public:
    RecordingController(int kind, std::vector<std::string>& log);

    void ballClearHit(LogicNode* cell, LogicNode* source, int index) override;
    void ballHang(LogicNode* cell, LogicNode* source, int lastRow, int index) override;
    void bulletStopBy(LogicNode* shot, LogicNode* touched) override;

private:
    std::vector<std::string>& log_;
};

// Swaps the node's controller for a recording one of the same kind.
void recordReactionsOf(LogicNode* node, std::vector<std::string>& log);
void recordReactionsOfAllCells(LogicMap& map, std::vector<std::string>& log);

// A shot in flight: its node in a cell, its sprite at a window point with a
// velocity, on the fake field.
class FlyingShot {
public:
    FlyingShot(LogicMap& map, const char* token, int colour, MapCoordinate cell, engine::Vec2 velocity,
               FakeField& field);
    ~FlyingShot();
    FlyingShot(const FlyingShot&) = delete;
    FlyingShot& operator=(const FlyingShot&) = delete;

    LogicNode* node() const { return node_; }
    FakeBullet* sprite() { return &sprite_; }

private:
    LogicNode* node_;
    FakeBullet sprite_;
};

std::string cellText(const LogicNode* cell);

}  // namespace boardtest
