// A whole level played headless, as the host plays it from a touch script:
// the shipped level 9 (gold balls, a friend to free) from its loading
// screen on, a tap every 1.2 s fanning across the field, until the field
// ends the level or two minutes of game time have passed. Reported, for the
// whole level and for its play alone (from the end of the loading screen
// on): frames of game time per second of real time, the microseconds of one
// frame (the aim: under 25 over the whole level), how many times faster than
// real time the level runs, and the process's peak memory. Headless, the
// level's pictures are measured but never decoded. Every level starts on a
// freshly made save with the same progress; making it is not timed.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "PlayWorld.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "play/GameBallLayer.h"
#include "play/GameScene.h"

namespace {

using playtest::PlayWorld;
using Phase = engine::EventDispatcher::TouchPhase;

constexpr int kLevel = 9;
constexpr int kMostFrames = 120 * 60;
constexpr int kFramesBetweenTaps = 72;

struct Played {
    std::uint64_t frames = 0;  // loading and play
    std::uint64_t playFrames = 0;
    double playSeconds = 0.0;
};

// Frames after the loading screen until the level has ended and its result
// shows, or the cap.
Played playWholeLevel()
{
    PlayWorld::clearStage();
    HeartSystemUtil::destroyInstance();
    PlayWorld::resetStage();
    engine::Director* director = engine::Director::getInstance();
    const std::uint64_t first = director->getTotalFrames();
    GameScene* scene = PlayWorld::enterShippedLevel(kLevel);
    if (scene == nullptr) {
        return {};
    }
    const std::uint64_t loaded = director->getTotalFrames();
    const auto start = std::chrono::steady_clock::now();
    engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
    int frames = 0;
    int tap = 0;
    for (; frames < kMostFrames; ++frames) {
        if (frames % kFramesBetweenTaps == kFramesBetweenTaps - 1) {
            const engine::Vec2 at(40.0f + 24.0f * static_cast<float>(tap++ % 11), 300.0f);
            touches->dispatchTouch(Phase::Began, 0, at);
            touches->dispatchTouch(Phase::Ended, 0, at);
        }
        PlayWorld::runFrames(1);
        if (scene->ballLayer->hasLevelEnded && scene->ballLayer->getChildrenCount() == 0) {
            break;
        }
    }
    const double playSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {director->getTotalFrames() - first, director->getTotalFrames() - loaded, playSeconds};
}

double peakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WholeLevel_PlayedByTouchScript(benchmark::State& state)
{
    if (!PlayWorld::prepare()) {
        state.SkipWithError("no generated resources");
        return;
    }
    std::uint64_t allFrames = 0;
    std::uint64_t playFrames = 0;
    double seconds = 0.0;
    double playSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayWorld::resetSave();
        // A device makes its save once, at the first launch, never at a
        // level: each level starts on a save made here, out of the timing.
        CounterUtility::getInstance();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const Played played = playWholeLevel();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allFrames += played.frames;
        playFrames += played.playFrames;
        playSeconds += played.playSeconds;
    }
    PlayWorld::clearStage();
    const auto iterations = static_cast<double>(state.iterations());
    const auto frames = static_cast<double>(allFrames);
    const double perFrame = seconds / frames;
    const double perPlayFrame = playSeconds / static_cast<double>(playFrames);
    state.counters["frames"] = frames / iterations;
    state.counters["game_frames_per_s"] = 1.0 / perFrame;
    state.counters["us_per_frame"] = perFrame * 1.0e6;
    state.counters["x_real_time"] = PlayWorld::kFrame / perFrame;
    state.counters["play_us_per_frame"] = perPlayFrame * 1.0e6;
    state.counters["play_x_real_time"] = PlayWorld::kFrame / perPlayFrame;
    state.counters["peak_MB"] = peakMemoryMegabytes();
}
BENCHMARK(BM_WholeLevel_PlayedByTouchScript)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
