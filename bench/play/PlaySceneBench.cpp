// The play scene's per-shot and per-frame costs on a full field of 9 columns
// and 40 rows, headless: one clear-and-drop reaction with the sprite actions
// it starts (beside the same reaction on the board alone, so the ratio is
// what the view costs), one frame of the field with every ball on screen,
// one sub-step of a flying shot, and one recomputation of the aim line.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "PlayWorld.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/NodeVisitor.h"
#include "foundation/ConfigUtility.h"
#include "foundation/GameConstants.h"
#include "play/Ball.h"
#include "play/Bullet.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"

namespace {

using playtest::PlayWorld;

constexpr int kRows = 40;
constexpr int kCols = 9;
// Row 3 is one colour, and the only hold of the three rows below it.
constexpr int kGroupRow = 3;

std::vector<std::string> reactionBoard()
{
    std::vector<std::string> rows;
    for (int y = kRows - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kCols; ++x) {
            const int colour = y == kGroupRow ? 2 : (x + y) % 2 == 0 ? 0 : 1;
            row += "No" + std::to_string(colour) + ' ';
        }
        rows.push_back(row);
    }
    return rows;
}

// The shot's ball at the group's left end clears the row with it; what
// hangs below falls, as a plain shot's resolution drives it.
void clearAndDrop(LogicMap& map)
{
    LogicNode* shot = map.getNodeAt(makeMapCoordinate(0, kGroupRow));
    for (LogicNode* member : map.getClearSetOf(shot->coordinate)) {
        member->controller->ballClearHit(member, shot, 1);
    }
    shot->controller->ballClearHit(shot, shot, 0);
    const std::vector<LogicNode*> loose =
        map.getDropSetWithSafeLine(kGroupRow + ConfigUtility::getInstence()->safeLinePlus);
    for (LogicNode* cell : loose) {
        if (!map.isEmptyCell(cell)) {
            cell->controller->ballHang(cell, shot, loose.back()->coordinate.y, 0);
        }
    }
}

void BM_ClearAndDropReaction_OnTheField(benchmark::State& state)
{
    if (!PlayWorld::prepare()) {
        state.SkipWithError("no generated resources");
        return;
    }
    playtest::RecordingHud hud;
    for (auto _ : state) {
        state.PauseTiming();
        GameScene* scene = PlayWorld::resetStage();
        GameBallLayer* field = PlayWorld::startField(scene, reactionBoard(), 1, &hud);
        state.ResumeTiming();
        clearAndDrop(*field->logicMap);
        benchmark::DoNotOptimize(field->getChildrenCount());
    }
    PlayWorld::clearStage();
}
BENCHMARK(BM_ClearAndDropReaction_OnTheField)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_ClearAndDropReaction_BoardOnly(benchmark::State& state)
{
    if (!PlayWorld::prepare()) {
        state.SkipWithError("no generated resources");
        return;
    }
    PlayWorld::setLevel(reactionBoard(), 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto* map = new LogicMap();
        state.ResumeTiming();
        clearAndDrop(*map);
        benchmark::DoNotOptimize(map->getCurrentBallNum());
        state.PauseTiming();
        map->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearAndDropReaction_BoardOnly)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Sees each visible node as a renderer does and keeps only a count: the frame
// pays for the scene's visit and its transforms, not for drawing.
class CountingVisitor : public engine::NodeVisitor {
public:
    void visitNode(const engine::Node&, const engine::AffineTransform& nodeToWorld) override
    {
        ++visited;
        benchmark::DoNotOptimize(nodeToWorld.tx);
    }

    std::size_t visited = 0;
};

// Every ball bounces on the spot, as the field's reaction to a shot makes it.
int bounceEveryBall(GameBallLayer& field)
{
    int balls = 0;
    for (engine::Node* child : field.getChildren()) {
        if (auto* ball = dynamic_cast<Ball*>(child)) {
            ball->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(0.0f, 4.0f)),
                                         engine::MoveBy::create(0.1f, engine::Vec2(0.0f, -4.0f)))));
            ++balls;
        }
    }
    return balls;
}

void BM_GridViewFrame_360BallsOnScreen(benchmark::State& state)
{
    if (!PlayWorld::prepare()) {
        state.SkipWithError("no generated resources");
        return;
    }
    playtest::RecordingHud hud;
    GameScene* scene = PlayWorld::resetStage();
    GameBallLayer* field = PlayWorld::startField(scene, reactionBoard(), 1, &hud);
    for (engine::Node* child : field->getChildren()) {
        child->setVisible(true);
    }
    const int balls = bounceEveryBall(*field);
    engine::Director* director = engine::Director::getInstance();
    CountingVisitor visitor;
    director->setRenderer(&visitor);
    for (auto _ : state) {
        director->mainLoop(PlayWorld::kFrame);
    }
    director->setRenderer(nullptr);
    const std::size_t visitedPerFrame = state.iterations() == 0 ? 0 : visitor.visited / state.iterations();
    state.counters["balls"] = balls;
    state.counters["nodes_visited"] = static_cast<double>(visitedPerFrame);
    if (balls < kRows * kCols || visitedPerFrame < static_cast<std::size_t>(balls)) {
        state.SkipWithError("the frame did not visit and move every ball");
    }
    PlayWorld::clearStage();
}
BENCHMARK(BM_GridViewFrame_360BallsOnScreen)->Unit(benchmark::kMicrosecond);

// The shot climbing through the empty bottom rows under 38 full ones: the
// walls, the top, its cell and its four upper neighbours tested each time.
void BM_ShotSubStep_UnderAFullBoard(benchmark::State& state)
{
    if (!PlayWorld::prepare()) {
        state.SkipWithError("no generated resources");
        return;
    }
    std::vector<std::string> board = reactionBoard();
    board[kRows - 1] = board[kRows - 2] = std::string(kCols * 4, ' ');
    for (int x = 0; x < kCols; ++x) {
        board[kRows - 1].replace(static_cast<std::size_t>(x) * 4, 3, "Nd0");
        board[kRows - 2].replace(static_cast<std::size_t>(x) * 4, 3, "Nd0");
    }
    playtest::RecordingHud hud;
    GameScene* scene = PlayWorld::resetStage();
    GameBallLayer* field = PlayWorld::startField(scene, board, 1, &hud);
    GameBulletLayer* launcher = GameBulletLayer::create();
    launcher->ballLayer = field;
    scene->addChild(launcher, 2, 153);
    LogicNode* node = LogicNode::nodeWithTexture("No", 1, field->logicMap);
    Bullet* shot = Bullet::initBulletWithLogicNode(node, launcher);
    shot->ballLayer = field;
    shot->velocity = engine::Vec2(0.6f, 0.8f);
    launcher->addChild(shot, 0);
    launcher->currentBullet = shot;
    const engine::Vec2 start = field->getWindowPositionOf(makeMapCoordinate(3, 0));
    for (auto _ : state) {
        shot->setPosition(start);
        shot->moveStep(kSubStepSeconds);
    }
    benchmark::DoNotOptimize(node->coordinate);
    shot->release();
    PlayWorld::clearStage();
    node->release();
}
BENCHMARK(BM_ShotSubStep_UnderAFullBoard);

// The aim line worked out again, as on every touch move: a shallow aim over
// ten empty rows bounces off both walls before the top.
void BM_AimLineRecomputation_TwoWallBounces(benchmark::State& state)
{
    if (!PlayWorld::prepare()) {
        state.SkipWithError("no generated resources");
        return;
    }
    playtest::RecordingHud hud;
    GameScene* scene = PlayWorld::resetStage();
    std::vector<std::string> board(10, std::string());
    for (std::string& row : board) {
        for (int x = 0; x < kCols; ++x) {
            row += "Nd0 ";
        }
    }
    GameBallLayer* field = PlayWorld::startField(scene, board, 1, &hud);
    GameBulletLayer* launcher = GameBulletLayer::create();
    scene->addChild(launcher, 2, 153);
    launcher->startWithBallLayer(field);
    PlayWorld::runSeconds(2.3f);
    launcher->isMockLineActive = true;
    const engine::Vec2 gun = launcher->currentBullet->getPosition();
    launcher->aimPoint = gun + engine::Vec2(86.6f, 50.0f);
    for (auto _ : state) {
        launcher->mockLine();
        launcher->drowMockLine();
    }
    if (launcher->mockLinePoints.size() != 4) {
        state.SkipWithError("the aim line did not bounce twice");
    }
    PlayWorld::clearStage();
}
BENCHMARK(BM_AimLineRecomputation_TwoWallBounces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
