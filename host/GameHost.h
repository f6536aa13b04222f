#pragma once

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "GameWindow.h"
#include "HostOptions.h"
#include "LogFile.h"
#include "TouchScript.h"
#include "WindowEvents.h"

namespace engine {
class Application;
class GLRenderer;
class OffscreenContext;
}

// The game on this machine: sets up the writable folder and the resource
// root, makes the game's application through its native entry, steps the
// main loop (headless at 1/60 s of game time a frame, each frame waiting for
// the answers to the requests sent before it, or in real time), plays
// the touch script and the life-cycle events at their times, and shuts down
// through the game's own shutdown path.
class GameHost {
public:
    GameHost(HostOptions options, std::string assetsDir);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // The process's exit code: 0 after a clean run, 1 when the game could not start.
    int run();

    // Async-signal-safe: the loop ends after the running frame.
    static void requestStop();

private:
    bool setUp();
    bool openDisplay();
    bool openOffscreenForScreenshots();
    bool launch();
    // --level: the level's scene replaces the first one before any frame runs.
    bool startLevel();
    bool startRenderer();
    // Sound is heard where a window runs or the environment names an SDL
    // audio driver (SDL_AUDIODRIVER); headless runs stay silent and fast.
    void openAudio();
    void runFrames();
    // Headless with sound, a frame ends when the device has mixed up to its
    // end: game time and the sound's time stay one however slow the machine.
    static void keepAudioPace(std::chrono::steady_clock::time_point start, double frameEnd);
    // --start-time: the game clock at the start plus the whole seconds of game time.
    void moveClockTo(long long frame) const;
    void deliverDueEvents(double now);
    // The one way a touch reaches the game, from the script and the mouse alike.
    static void deliverTouch(const TouchScript::Step& step);
    bool isScreenshotDue(double now) const;
    void takeDueScreenshots(double now);
    bool reportMissedScreenshots(double end) const;
    // The running scene's dump into the file; true when none is asked for (empty).
    bool writeDump(const std::string& file) const;
    void shutDown();

    const HostOptions options_;
    const std::string assetsDir_;
    std::string writableDir_;
    LogFile logFile_;
    TouchScript touches_;
    std::size_t nextTouch_ = 0;
    bool wentToBackground_ = false;
    bool cameBack_ = false;
    bool audioHeard_ = false;
    engine::Application* application_ = nullptr;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<WindowEvents> windowEvents_;
    std::unique_ptr<engine::OffscreenContext> offscreen_;
    std::unique_ptr<engine::GLRenderer> renderer_;
    // In the order of their times.
    std::vector<HostOptions::Screenshot> screenshots_;
    std::size_t nextScreenshot_ = 0;
    bool screenshotFailed_ = false;
    double endTime_ = 0.0;

    static volatile std::sig_atomic_t stopRequested_;
};
