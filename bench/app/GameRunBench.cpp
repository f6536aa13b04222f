// The game as a player meets it, run by its desktop host beside the local
// game server (a program on a loopback port) from a fresh writable folder:
// the first start, the main menu's start, the daily sign-in and the map's
// guide, level 1's entry dialog and its start, level 1's guide, then level
// 1 played by a tap every 1.2 s. Each run is a process of its own (see
// ForkedHostRun); a benchmark's time is one whole run as the benchmark
// waits for it.
//
// The counters of a run: when the main menu is usable (menu_), the first
// frame after the launch (launch_), the map after the start tap (map_),
// level 1's input after the entry dialog's start (level_, and its parts
// hearts_, loading_, opening_), each in game seconds (_s, what a player
// waits as frames go by), real milliseconds (_wall_ms) and processor
// milliseconds of the game's process (_cpu_ms); the frame time of level 1
// in play (frame_us, frame_cpu_us, the longest frame and when it ended, and
// x_real_time: how many times over a frame fits in its 1/60 s); and the
// peak memory of the whole run (peak_MB), beside the server's (server_peak_MB).
//
// RealTime runs the host in real time, as on a desktop, each answer
// handled on the first frame after it arrives, and stops once level 1 is
// playable: its real times are what a player waits. Headless holds each
// frame for the answers to its requests, so its game times repeat exactly
// and its real times are what the work costs. Drawn is Headless with every
// frame drawn offscreen by the GL renderer, as the host draws a screenshot.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "ChildServer.h"
#include "ForkedHostRun.h"
#include "HostOptions.h"
#include "PeerRatios.h"
#include "RunProbe.h"

namespace {

struct Tap {
    double seconds;
    float x;
    float y;
};

// Design units (320 x 480, origin bottom left), game seconds. The main
// menu is usable within a fraction of a second, the map a fraction of a
// second after its start, level 1 about 3.8 s after the entry dialog's.
constexpr Tap kStartTap{3.0, 160.0f, 102.0f};
constexpr Tap kWayToLevel1[] = {
    {5.0, 297.0f, 351.0f},  // the sign-in popup's close
    {7.0, 160.0f, 160.0f},  // the map guide's talk, twice
    {8.0, 160.0f, 160.0f},
    {9.5, 73.0f, 76.0f},    // level 1's button, as the guide asks
};
constexpr Tap kEntryStartTap{11.0, 161.0f, 130.0f};
constexpr Tap kLevelGuideTalks[] = {
    {15.5, 160.0f, 240.0f},
    {16.5, 160.0f, 240.0f},
};
// Toward the yellow bubbles, as the guide asks.
constexpr Tap kGuidedShot{17.5, 50.0f, 360.0f};
// From the guided shot on the level is played: a tap every 1.2 s fanning
// across the field often wins it within the run, as the shots' colours fall.
constexpr double kFirstFreeShot = 19.0;
constexpr double kSecondsBetweenShots = 1.2;
constexpr int kFreeShots = 10;
constexpr double kRunSeconds = 31.0;
// A run that never gets there still ends.
constexpr long long kMostFrames = 60 * 60;

void writeTap(std::ofstream& script, const Tap& tap)
{
    script << tap.seconds << ' ' << tap.x << ' ' << tap.y << " began\n"
           << tap.seconds + 0.05 << ' ' << tap.x << ' ' << tap.y << " ended\n";
}

void writeScript(const std::string& path)
{
    std::ofstream script(path);
    writeTap(script, kStartTap);
    for (const Tap& tap : kWayToLevel1) {
        writeTap(script, tap);
    }
    writeTap(script, kEntryStartTap);
    for (const Tap& tap : kLevelGuideTalks) {
        writeTap(script, tap);
    }
    writeTap(script, kGuidedShot);
    for (int shot = 0; shot < kFreeShots; ++shot) {
        writeTap(script, {kFirstFreeShot + kSecondsBetweenShots * shot,
                          40.0f + 24.0f * static_cast<float>(shot % 11), 300.0f});
    }
}

// The server and the touch script, in a folder of the benchmark's own.
class FirstStartStage {
public:
    FirstStartStage()
        : folder_(1),
          server_({"--port", "0", "--database", folder_.path() + "server.sqlite", "--maps", QF_SHIPPED_MAPS}, {},
                  folder_.path() + "server.log")
    {
        writeScript(scriptPath());
    }

    bool isReady() const { return server_.port() > 0; }
    double serverPeakMegabytes() const { return static_cast<double>(server_.peakMemoryKiB()) / 1024.0; }

    // A first start from a writable folder of its own; again, a later start
    // in the folder the previous run left.
    bool play(bool isRealTime, const RunProbe::Plan& plan, RunFigures& figures, bool again = false)
    {
        runs_ += again ? 0 : 1;
        const std::string run = folder_.path() + "run-" + std::to_string(runs_);
        HostOptions options;
        options.frames = isRealTime ? -1 : kMostFrames;
        options.display = HostOptions::Display::Headless;
        options.touchesFile = scriptPath();
        options.serverUrl = "http://127.0.0.1:" + std::to_string(server_.port());
        options.writableDir = run + "/";
        options.logFile = run + ".log";
        return ForkedHostRun::run(options, plan, figures);
    }

private:
    std::string scriptPath() const { return folder_.path() + "first-level.txt"; }

    BenchFolder folder_;
    ChildServer server_;
    int runs_ = 0;
};

double milliseconds(double seconds)
{
    return seconds * 1.0e3;
}

// Counters summed over the iterations and shown as their mean.
class FigureSums {
public:
    explicit FigureSums(benchmark::State& state) : state_(state) {}

    void add(const char* name, double value)
    {
        benchmark::Counter& counter = state_.counters[name];
        counter.value += value;
        counter.flags = benchmark::Counter::kAvgIterations;
    }

    // From one moment of the run to a later one: game seconds, real and processor milliseconds.
    void addWait(const std::string& name, const RunMoment& from, const RunMoment& to)
    {
        add((name + "_s").c_str(), to.gameSeconds - from.gameSeconds);
        add((name + "_wall_ms").c_str(), milliseconds(to.wallSeconds - from.wallSeconds));
        add((name + "_cpu_ms").c_str(), milliseconds(to.cpuSeconds - from.cpuSeconds));
    }

private:
    benchmark::State& state_;
};

// Empty for a run that got as far as the benchmark needs; else what it missed.
std::string missingOf(const RunFigures& figures, bool isRealTime)
{
    const struct {
        const char* name;
        bool isSeen;
    } moments[] = {
        {"a usable main menu", figures.menuUsable.isSeen},
        {"the map", figures.mapShown.isSeen},
        {"level 1's scene", figures.levelSceneShown.isSeen},
        {"level 1's input", figures.levelPlayable.isSeen},
        {"level 1 in play", isRealTime || figures.playFrames > 0},
    };
    for (const auto& moment : moments) {
        if (!moment.isSeen) {
            return "the run did not reach " + std::string(moment.name);
        }
    }
    return "";
}

void addFigures(FigureSums& sums, const RunFigures& figures)
{
    sums.addWait("launch", RunMoment{true, 0.0, 0.0, 0.0}, figures.firstFrame);
    sums.addWait("menu", RunMoment{true, 0.0, 0.0, 0.0}, figures.menuUsable);
    sums.addWait("map", figures.startTap, figures.mapShown);
    sums.addWait("level", figures.entryStartTap, figures.levelPlayable);
    // The level's wait in its parts: the hearts' flight, its loading screen, its opening.
    sums.addWait("hearts", figures.entryStartTap, figures.levelSceneShown);
    sums.addWait("loading", figures.levelSceneShown, figures.levelLoaded);
    sums.addWait("opening", figures.levelLoaded, figures.levelPlayable);
    if (figures.playFrames > 0) {
        const double frames = figures.playFrames;
        const double frame = figures.playWallSeconds / frames;
        sums.add("frame_us", frame * 1.0e6);
        sums.add("frame_cpu_us", figures.playCpuSeconds / frames * 1.0e6);
        sums.add("frame_max_us", figures.longestPlayFrameSeconds * 1.0e6);
        sums.add("frame_max_at_s", figures.longestPlayFrameAt);
        sums.add("x_real_time", (1.0 / 60.0) / frame);
        // The share of runs whose level ended before the run did.
        sums.add("ended", figures.levelEnded.isSeen ? 1.0 : 0.0);
        if (figures.playDrawCalls > 0.0) {
            sums.add("draw_calls", figures.playDrawCalls / frames);
            sums.add("quads", figures.playQuads / frames);
        }
    }
    sums.add("peak_MB", figures.peakMemoryMegabytes);
}

void BM_FirstStart(benchmark::State& state, bool isRealTime, bool isDrawn)
{
    FirstStartStage stage;
    if (!stage.isReady()) {
        state.SkipWithError("the game server did not start");
        return;
    }
    const RunProbe::Plan plan{kStartTap.seconds, kEntryStartTap.seconds, kGuidedShot.seconds,
                              isRealTime ? 0.0 : kRunSeconds, isDrawn};
    FigureSums sums(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RunFigures figures;
        if (!stage.play(isRealTime, plan, figures)) {
            state.SkipWithError("the run failed");
            return;
        }
        const std::string missing = missingOf(figures, isRealTime);
        if (!missing.empty()) {
            state.SkipWithError(missing.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        addFigures(sums, figures);
    }
    state.counters["server_peak_MB"] = stage.serverPeakMegabytes();
}
// From the launch to a usable main menu, headless: on a first start the
// shipped files are copied and the server's maps written on the way, a later
// start finds them there. The time is the run's own, from its launch.
void BM_StartToMainMenu(benchmark::State& state, bool isLater)
{
    FirstStartStage stage;
    if (!stage.isReady()) {
        state.SkipWithError("the game server did not start");
        return;
    }
    const RunProbe::Plan plan{kStartTap.seconds, kEntryStartTap.seconds, kGuidedShot.seconds,
                              kStartTap.seconds - 1.0, false};
    for (auto _ : state) {
        RunFigures figures;
        if ((isLater && !stage.play(false, plan, figures)) || !stage.play(false, plan, figures, isLater)) {
            state.SkipWithError("the run failed");
            return;
        }
        if (!figures.menuUsable.isSeen) {
            state.SkipWithError("the run did not reach a usable main menu");
            return;
        }
        state.SetIterationTime(figures.menuUsable.wallSeconds);
    }
}
BENCHMARK_CAPTURE(BM_StartToMainMenu, First, false)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToMainMenu, Later, true)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_FirstStart, RealTime, true, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstStart, Headless, false, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstStart, Drawn, false, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWithPeerRatios(argc, argv,
                             {{"first start / later start, to the main menu",
                               "BM_StartToMainMenu/First/iterations:5/manual_time",
                               "BM_StartToMainMenu/Later/iterations:5/manual_time"}});
}
