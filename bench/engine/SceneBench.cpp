#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "PeerRatios.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

constexpr int kNodeCount = 1000;
constexpr int kFrames = 600;
constexpr float kFrameTime = 1.0f / 60.0f;

// The busiest kind of screen the game has, and more: a thousand pictures, each
// sliding to and fro and turning forever.
engine::Scene* buildScene(int nodeCount = kNodeCount)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    for (int index = 0; index < nodeCount; ++index) {
        engine::Sprite* node = engine::Sprite::create();
        node->setContentSize(engine::Size(32, 32));
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        node->setPosition(static_cast<float>(index % 40) * 8.0f, static_cast<float>(index / 40) * 19.0f);
        layer->addChild(node, index % 4);
        node->runAction(engine::RepeatForever::create(engine::Spawn::create(
            engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(12, 4)),
                                     engine::MoveBy::create(0.5f, engine::Vec2(-12, -4))),
            engine::RotateBy::create(1.0f, 90.0f))));
    }
    return scene;
}

void BM_EngineFrame_1000ActingSprites(benchmark::State& state)
{
    engine::Director& director = *engine::Director::getInstance();
    director.reset();
    director.runWithScene(buildScene());
    director.mainLoop(0.0f);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            director.mainLoop(kFrameTime);
        }
    }
    state.counters["seconds_per_frame"] =
        benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director.reset();
}
BENCHMARK(BM_EngineFrame_1000ActingSprites)->Unit(benchmark::kMillisecond);

// The same frame for stages of 50 (all in the first-level cache) to 10000
// acting sprites, per sprite: an even cost says the frame is bound by the
// work of stepping each action, not by reaching it in memory.
void BM_EngineFrame_ActingSpritesScaled(benchmark::State& state)
{
    const int nodeCount = static_cast<int>(state.range(0));
    engine::Director& director = *engine::Director::getInstance();
    director.reset();
    director.runWithScene(buildScene(nodeCount));
    director.mainLoop(0.0f);
    for (auto _ : state) {
        director.mainLoop(kFrameTime);
    }
    state.counters["seconds_per_sprite"] =
        benchmark::Counter(nodeCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director.reset();
}
BENCHMARK(BM_EngineFrame_ActingSpritesScaled)->Arg(50)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Taking down a stage of acting nodes, the way leaving a level does: each
// node's actions are removed as it goes.
void BM_EngineTeardown_ActingSprites(benchmark::State& state)
{
    engine::Director& director = *engine::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        director.reset();
        director.runWithScene(buildScene(static_cast<int>(state.range(0))));
        director.mainLoop(0.0f);
        state.ResumeTiming();
        director.reset();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EngineTeardown_ActingSprites)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// The floor: the same motion written as one plain loop over an array, with no
// tree, no reference counts and no actions.
struct PlainSprite {
    float x;
    float y;
    float rotation;
    float phase;
};

void BM_PlainLoopFrame_1000Sprites(benchmark::State& state)
{
    std::vector<PlainSprite> sprites(kNodeCount);
    for (int index = 0; index < kNodeCount; ++index) {
        sprites[static_cast<std::size_t>(index)] = {static_cast<float>(index % 40) * 8.0f,
                                                    static_cast<float>(index / 40) * 19.0f, 0.0f, 0.0f};
    }
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (PlainSprite& sprite : sprites) {
                sprite.phase = std::fmod(sprite.phase + kFrameTime, 1.0f);
                const float direction = sprite.phase < 0.5f ? 1.0f : -1.0f;
                sprite.x += direction * 24.0f * kFrameTime;
                sprite.y += direction * 8.0f * kFrameTime;
                sprite.rotation += 90.0f * kFrameTime;
            }
            benchmark::DoNotOptimize(sprites.data());
            benchmark::ClobberMemory();
        }
    }
    state.counters["seconds_per_frame"] =
        benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoopFrame_1000Sprites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWithPeerRatios(argc, argv,
                             {{"engine actions, 1000 sprites / plain loop", "BM_EngineFrame_1000ActingSprites",
                               "BM_PlainLoopFrame_1000Sprites"}});
}
