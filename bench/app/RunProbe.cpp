/*
 * Turns one run of the game into first-seen moments and play-time sums, sampled from a scheduler
 * callback. attach starts the clocks and registers that callback; from then on onFrame takes one
 * time sample, offers it to the milestones, lets watchLevel handle the level after the entry tap,
 * and asks the host to stop when isDone agrees. The sample is then kept in previousFrame_ as the
 * base for the next frame's cost.
 */
#include "RunProbe.h"

#include <GLES3/gl3.h>
#include <time.h>

#include <cstdio>
#include <string>

#include "GameHost.h"
#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/GLRenderer.h"
#include "engine/Menu.h"
#include "engine/OffscreenContext.h"
#include "engine/Scheduler.h"
#include "map/HttpLoading.h"
#include "map/LevelLayer.h"
#include "map/LevelScene.h"
#include "map/MainLayer.h"
#include "map/MainScene.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"

namespace {

// Half a frame: the host delivers a scripted touch on the first frame that
// starts no more than this before its time.
constexpr double kHalfFrame = 1.0 / 120.0;
// After every update of the game's own, so a frame is seen as it ends.
constexpr int kAfterTheGame = 1 << 20;

// Adds up the processor time of the whole process, its threads together, so over an interval it
// can exceed the real time. Two seconds and 500,000,000 ns come back as 2.5.
double processCpuSeconds()
{
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1.0e-9;
}

// Looks at direct children only and returns the first that casts to T, or null. The parent itself
// must not be null.
template <class T>
T* childOfKind(const engine::Node* parent)
{
    for (engine::Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

RunProbe::RunProbe(const Plan& plan) : plan_(plan) {}

// Defined here because the header only forward-declares the renderer and the context, and their
// unique_ptrs need complete types to delete them.
RunProbe::~RunProbe() = default;

bool RunProbe::attach(const engine::Size& framePixels)
{
    if (plan_.isDrawn) {
        std::string error;
        offscreen_ = engine::OffscreenContext::create(error);
        renderer_ = offscreen_ ? engine::GLRenderer::create(static_cast<int>(framePixels.width),
                                                            static_cast<int>(framePixels.height), error)
                               : nullptr;
        if (renderer_ == nullptr) {
            std::fprintf(stderr, "run probe: cannot draw offscreen: %s\n", error.c_str());
            return false;
        }
    }
    // Read after the context and renderer exist, so creating them is not charged to the run.
    wallStart_ = std::chrono::steady_clock::now();
    cpuStart_ = processCpuSeconds();
    engine::Director::getInstance()->getScheduler()->scheduleUpdateCallback([this](float) { onFrame(); }, this,
                                                                           kAfterTheGame, false);
    return true;
}

RunMoment RunProbe::now() const
{
    RunMoment moment;
    moment.isSeen = true;
    moment.gameSeconds = engine::Director::getInstance()->getTotalTime();
    moment.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    moment.cpuSeconds = processCpuSeconds() - cpuStart_;
    return moment;
}

// The sample made by now() already has isSeen set, so copying it closes the slot and later frames
// cannot move the moment.
void RunProbe::markOnce(RunMoment& moment, bool isDue, const RunMoment& now)
{
    if (!moment.isSeen && isDue) {
        moment = now;
    }
}

void RunProbe::onFrame()
{
    if (renderer_ != nullptr) {
        // The previous frame is done once the rasteriser has finished it,
        // as a window would show it; a screenshot would read it back besides.
        glFinish();
        // attach only creates the renderer; the director first receives it here, on the first
        // frame.
        engine::Director::getInstance()->setRenderer(renderer_.get());
    }
    const RunMoment moment = now();
    const double game = moment.gameSeconds;
    markOnce(figures_.firstFrame, true, moment);
    markOnce(figures_.menuUsable, isMainMenuUsable(), moment);
    // With a tap planned at 2.0 s the threshold is about 1.9917: frame 119, at 1.9833, is too
    // early and frame 120 matches even if summed frame times fall slightly short.
    markOnce(figures_.startTap, game >= plan_.startTapSeconds - kHalfFrame, moment);
    markOnce(figures_.mapShown, figures_.startTap.isSeen && isMapShown(), moment);
    markOnce(figures_.entryStartTap, game >= plan_.entryStartTapSeconds - kHalfFrame, moment);
    if (figures_.entryStartTap.isSeen) {
        watchLevel(moment);
    }
    if (isDone(game)) {
        GameHost::requestStop();
    }
    // Has to stay last: stored any earlier, it would make the differences in timePlayFrame zero.
    previousFrame_ = moment;
}

void RunProbe::watchLevel(const RunMoment& now)
{
    const auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    const GameBulletLayer* launcher = scene != nullptr ? scene->bulletLayer : nullptr;
    const bool isInPlay = launcher != nullptr && launcher->ballLayer != nullptr && !launcher->ballLayer->hasLevelEnded;
    if (isInPlay && now.gameSeconds >= plan_.playFromSeconds - kHalfFrame) {
        timePlayFrame(now);
    }
    markOnce(figures_.levelSceneShown, scene != nullptr, now);
    markOnce(figures_.levelLoaded, launcher != nullptr, now);
    markOnce(figures_.levelPlayable,
             isInPlay && launcher->touchListener != nullptr && launcher->touchListener->isEnabled(), now);
    // Needs a ball layer whose level has ended; a launcher still without its ball layer is not in
    // play either, but does not count as an end.
    markOnce(figures_.levelEnded, launcher != nullptr && launcher->ballLayer != nullptr && !isInPlay, now);
}

bool RunProbe::isDone(double gameSeconds) const
{
    if (plan_.stopSeconds <= 0.0) {
        return figures_.levelPlayable.isSeen;
    }
    return gameSeconds >= plan_.stopSeconds - kHalfFrame;
}

// Charges the time since the previous sample to this frame: samples at 4.000 and 4.020 s add
// 0.020. A tie keeps the earlier longest frame, and an undrawn run leaves the draw counts at zero.
void RunProbe::timePlayFrame(const RunMoment& now)
{
    const double wall = now.wallSeconds - previousFrame_.wallSeconds;
    ++figures_.playFrames;
    figures_.playWallSeconds += wall;
    figures_.playCpuSeconds += now.cpuSeconds - previousFrame_.cpuSeconds;
    if (renderer_ != nullptr) {
        figures_.playDrawCalls += static_cast<double>(renderer_->getDrawCallsOfLastFrame());
        figures_.playQuads += static_cast<double>(renderer_->getQuadsOfLastFrame());
    }
    if (wall > figures_.longestPlayFrameSeconds) {
        figures_.longestPlayFrameSeconds = wall;
        figures_.longestPlayFrameAt = now.gameSeconds;
    }
}

bool RunProbe::isMainMenuUsable()
{
    const auto* scene = dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene());
    const MainLayer* menu = scene != nullptr ? childOfKind<MainLayer>(scene) : nullptr;
    // A waiting overlay that is still due shows up as a running action with the show tag, so both
    // the overlay and that action must be absent.
    return menu != nullptr && menu->getMainMenu() != nullptr && menu->getMainMenu()->isEnabled() &&
           menu->getWaitingOverlay() == nullptr && menu->getActionByTag(HttpLoading::kShowActionTag) == nullptr;
}

bool RunProbe::isMapShown()
{
    return dynamic_cast<LevelScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr &&
           LevelLayer::getInstance() != nullptr;
}
