#pragma once

#include <chrono>
#include <memory>

#include "RunFigures.h"
#include "engine/Ref.h"
#include "engine/Size.h"

namespace engine {
class GLRenderer;
class OffscreenContext;
}  // namespace engine

// Watches a run of the host from inside the game's process: at each frame,
// from the engine's scheduler after the game's own updates, it notes when
// the main menu, the map and the level become usable, times the frames of
// the level in play, and ends the run once it has seen enough. Drawn, it
// has every frame drawn offscreen by the GL renderer, as the host draws a
// screenshot, and counts a frame done once the rasteriser has finished it.
class RunProbe : public engine::Ref {
public:
    struct Plan {
        // Game times of the two taps the touch script makes on the way.
        double startTapSeconds = 0.0;
        double entryStartTapSeconds = 0.0;
        // From then on the level's frames are timed until it ends.
        double playFromSeconds = 0.0;
        // Game time the run ends; 0 ends it once the level is playable.
        double stopSeconds = 0.0;
        bool isDrawn = false;
    };

    explicit RunProbe(const Plan& plan);
    ~RunProbe() override;
    RunProbe(const RunProbe&) = delete;
    RunProbe& operator=(const RunProbe&) = delete;

    // Before the host runs: the clocks start and the probe joins the
    // scheduler. False, with the reason on stderr, when a drawn run cannot
    // draw a frame of that many pixels.
    bool attach(const engine::Size& framePixels);
    const RunFigures& getFigures() const { return figures_; }

private:
    static bool isMainMenuUsable();
    static bool isMapShown();

    void onFrame();
    void watchLevel(const RunMoment& now);
    void timePlayFrame(const RunMoment& now);
    bool isDone(double gameSeconds) const;
    RunMoment now() const;
    static void markOnce(RunMoment& moment, bool isDue, const RunMoment& now);

    const Plan plan_;
    RunFigures figures_;
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStart_ = 0.0;
    RunMoment previousFrame_;
    std::unique_ptr<engine::OffscreenContext> offscreen_;
    std::unique_ptr<engine::GLRenderer> renderer_;
};
