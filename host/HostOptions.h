#pragma once

#include <string>
#include <vector>

#include "engine/DesktopActivity.h"
#include "engine/Size.h"

// What the desktop host was asked to do, from its command line.
struct HostOptions {
    // Auto: a window when there is a display and the run is in real time.
    enum class Display { Auto, Headless, Window };
    // The frame at a game time, written as a PNG.
    struct Screenshot {
        double seconds = 0.0;
        std::string file;
    };

    // Headless: this many frames of 1/60 s game time, as fast as they go.
    // Negative: real time until interrupted.
    long long frames = -1;
    engine::Size frameSize{640.0f, 960.0f};
    std::string touchesFile;
    // The game clock at the start, in whole seconds since the epoch, moving on
    // with game time, so a touch script replays a level the same way (its
    // shots' colours are drawn from the clock); negative: the wall clock.
    long long startTime = -1;
    // The level played from the start, as the level-entry dialog starts it; 0: the main menu.
    int level = 0;
    // Game-time seconds of the life-cycle events; negative when not asked for.
    double backgroundAt = -1.0;
    double foregroundAt = -1.0;
    std::string serverUrl;
    std::string dumpFile;
    std::string logFile;
    // Empty: the per-user data folder.
    std::string writableDir;
    engine::DesktopActivity::BillingOutcome billing = engine::DesktopActivity::BillingOutcome::Success;
    Display display = Display::Auto;
    // The window's size over the frame's, to fit a small screen.
    float windowScale = 1.0f;
    // In the order given.
    std::vector<Screenshot> screenshots;
    // Each screenshot's scene dump beside it: the PNG's name with ".json".
    bool dumpsScreenshots = false;
    bool showHelp = false;

    // False, with the reason in `error`, for an argument list the host cannot run.
    static bool parse(const std::vector<std::string>& arguments, HostOptions& options, std::string& error);
    static std::string usage();
    // $XDG_DATA_HOME/quillfire/, else ~/.local/share/quillfire/.
    static std::string defaultWritableDir();
};
