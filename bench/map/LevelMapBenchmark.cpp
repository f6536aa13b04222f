// The level map of one world built on a running stage (pages, bands,
// decorations, 25 level buttons with their labels and stars, the scroll
// view; no drawing), and a world switch from the tap to the open curtain.
// Aim: a world in under 5 ms, so entering the map or switching worlds costs
// a few frames at most.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "map/LevelLayer.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace {

// What the map's loading screen has added before the map is built.
engine::Scene* runningStage()
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("levelplist.plist");
    frames->addSpriteFramesWithFile("leveleffects.plist");
    engine::Scene* stage = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(stage);
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    return stage;
}

void BM_LevelMapWorldBuilt(benchmark::State& state)
{
    const BenchWorld world;
    engine::Scene* stage = runningStage();
    int shown = 0;
    for (auto _ : state) {
        LevelLayer* map = LevelLayer::create(shown % 4, false, 0);
        stage->addChild(map);
        benchmark::DoNotOptimize(map->getLevelButtons().size());
        state.PauseTiming();
        map->removeFromParent();
        ++shown;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelMapWorldBuilt)->Unit(benchmark::kMillisecond);

// The switch's own work: the rebuild behind the curtain and the frames of
// its two half-second moves.
void BM_LevelMapWorldSwitch(benchmark::State& state)
{
    const BenchWorld world;
    engine::Scene* stage = runningStage();
    LevelLayer* map = LevelLayer::create(0, false, 0);
    stage->addChild(map);
    for (auto _ : state) {
        const bool isLastWorld = map->getLevelType() == 3;
        map->airLoading(nullptr, isLastWorld ? AirLoadTypePrevious : AirLoadTypeNext);
        for (int frame = 0; frame < 62; ++frame) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
}
BENCHMARK(BM_LevelMapWorldSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
