/*
 * Turns the command line into a HostOptions, or into one error message at the first thing that
 * does not fit. parse() walks the arguments once: flags and the two-value screenshot option are
 * handled by name, and the rest go through a table that pairs an option with a reader for its
 * value. The readers check syntax and range, so the checks after the loop deal mainly with how
 * options combine. The usage text and the default writable folder are built here too, the latter
 * from the environment.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

constexpr double kFramesPerSecond = 60.0;
// A window from a tenth of the frame to four times it.
constexpr double kMinWindowScale = 0.1;
constexpr double kMaxWindowScale = 4.0;

// The whole text must be one finite number: "2.5s" fails because strtod stops at the "s", "1e999"
// because it sets errno, and "inf" or "nan" at isfinite. The value may be overwritten even when
// the result is false.
bool readNumber(const std::string& text, double& value)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old error would
    // otherwise count against this text.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// Base 10 only, with the same whole-text rule as readNumber. A text that starts with a sign is
// refused, so "-1" cannot be typed to mean the "not given" default of --frames or --start-time.
bool readWholeNumber(const std::string& text, long long& value)
{
    if (text.empty() || text[0] == '-' || text[0] == '+') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// Splits at the first "x": "640x960" gives 640 and 960, while "640x960x2" fails because "960x2" is
// no whole number. Each side must be 1 to 100000, and the size is changed only on success.
bool readFrameSize(const std::string& text, engine::Size& size)
{
    const size_t cross = text.find('x');
    long long width = 0;
    long long height = 0;
    if (cross == std::string::npos || !readWholeNumber(text.substr(0, cross), width) ||
        !readWholeNumber(text.substr(cross + 1), height) || width <= 0 || height <= 0 || width > 100000 ||
        height > 100000) {
        return false;
    }
    size = engine::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// Beyond this the frame count would not fit a long long.
constexpr double kMostSeconds = 9.0e18 / kFramesPerSecond;

// Refusing negative times keeps them free to mean "not asked for" in the options. The upper bound
// is 1.5e17 seconds, which at 60 frames a second makes 9.0e18 frames, just under the long long
// limit of about 9.22e18.
bool readSeconds(const std::string& text, double& seconds)
{
    return readNumber(text, seconds) && seconds >= 0.0 && seconds <= kMostSeconds;
}

// Levels are numbered from 1; the game refuses one its database lacks.
constexpr long long kMostLevel = 1000000;

bool readLevel(const std::string& text, int& level)
{
    long long value = 0;
    if (!readWholeNumber(text, value) || value < 1 || value > kMostLevel) {
        return false;
    }
    // The range check above makes this narrowing lossless.
    level = static_cast<int>(value);
    return true;
}

bool readBilling(const std::string& text, engine::DesktopActivity::BillingOutcome& outcome)
{
    using Outcome = engine::DesktopActivity::BillingOutcome;
    // Built once, at the first call. The match is exact, so "Success" is refused and the outcome
    // stays as it was.
    static const std::map<std::string, Outcome> outcomes = {
        {"success", Outcome::Success}, {"cancel", Outcome::Cancel}, {"never", Outcome::Never}};
    const auto found = outcomes.find(text);
    if (found == outcomes.end()) {
        return false;
    }
    outcome = found->second;
    return true;
}

bool readWindowScale(const std::string& text, float& scale)
{
    double value = 0.0;
    if (!readNumber(text, value) || value < kMinWindowScale || value > kMaxWindowScale) {
        return false;
    }
    scale = static_cast<float>(value);
    return true;
}

// Options that say how to show the game, with no value; false for another name.
bool readDisplayFlag(const std::string& name, HostOptions::Display& display, std::string& error)
{
    const HostOptions::Display asked = name == "--headless" ? HostOptions::Display::Headless
                                                            : HostOptions::Display::Window;
    if (name != "--headless" && name != "--window") {
        return false;
    }
    // Repeating the same flag is fine; only the opposite one conflicts. A conflict still returns
    // true, since the name was recognised, and the caller learns of it from the error text, which
    // therefore has to be empty on entry.
    if (display != HostOptions::Display::Auto && display != asked) {
        error = "--headless and --window exclude each other";
    }
    display = asked;
    return true;
}

// --screenshot-at S FILE, the one option with two values (and the one that repeats).
bool readScreenshot(const std::vector<std::string>& arguments, size_t& index,
                    std::vector<HostOptions::Screenshot>& screenshots, std::string& error)
{
    // Both values must lie inside the list: with three arguments and the option at index 0, index
    // + 2 is 2 and passes; with two arguments it fails.
    if (index + 2 >= arguments.size()) {
        error = "--screenshot-at needs a time and a file";
        return false;
    }
    HostOptions::Screenshot shot;
    if (!readSeconds(arguments[index + 1], shot.seconds)) {
        error = "--screenshot-at: \"" + arguments[index + 1] + "\" is not a valid time";
        return false;
    }
    shot.file = arguments[index + 2];
    if (shot.file.empty()) {
        error = "--screenshot-at: the file is empty";
        return false;
    }
    screenshots.push_back(shot);
    // Steps over the two values; the caller's loop then adds one more to reach the next option.
    index += 2;
    return true;
}

}  // namespace

bool HostOptions::parse(const std::vector<std::string>& arguments, HostOptions& options, std::string& error)
{
    // Starts from the defaults, so nothing from an earlier parse survives.
    options = HostOptions();
    // Kept apart from the options because it is turned into a frame count after the loop.
    double seconds = -1.0;
    // Each option reads its value; false when the value does not fit.
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--frames", [&](const std::string& v) { return readWholeNumber(v, options.frames); }},
        {"--seconds", [&](const std::string& v) { return readSeconds(v, seconds); }},
        {"--frame-size", [&](const std::string& v) { return readFrameSize(v, options.frameSize); }},
        {"--touches", [&](const std::string& v) { options.touchesFile = v; return !v.empty(); }},
        {"--level", [&](const std::string& v) { return readLevel(v, options.level); }},
        {"--start-time", [&](const std::string& v) { return readWholeNumber(v, options.startTime); }},
        {"--background-at", [&](const std::string& v) { return readSeconds(v, options.backgroundAt); }},
        {"--foreground-at", [&](const std::string& v) { return readSeconds(v, options.foregroundAt); }},
        {"--server", [&](const std::string& v) { options.serverUrl = v; return !v.empty(); }},
        {"--dump", [&](const std::string& v) { options.dumpFile = v; return !v.empty(); }},
        {"--log", [&](const std::string& v) { options.logFile = v; return !v.empty(); }},
        {"--writable", [&](const std::string& v) { options.writableDir = v; return !v.empty(); }},
        {"--billing", [&](const std::string& v) { return readBilling(v, options.billing); }},
        {"--window-scale", [&](const std::string& v) { return readWindowScale(v, options.windowScale); }},
    };
    // Holds only the names found in the table, so flags and --screenshot-at may repeat.
    std::set<std::string> seen;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& name = arguments[index];
        if (name == "--help" || name == "-h") {
            // Parsing goes on after a help request, so a bad argument later in the list still
            // makes the parse fail.
            options.showHelp = true;
            continue;
        }
        if (readDisplayFlag(name, options.display, error)) {
            if (!error.empty()) {
                return false;
            }
            continue;
        }
        if (name == "--dump-screenshots") {
            options.dumpsScreenshots = true;
            continue;
        }
        if (name == "--screenshot-at") {
            if (!readScreenshot(arguments, index, options.screenshots, error)) {
                return false;
            }
            continue;
        }
        const auto option = valued.find(name);
        if (option == valued.end()) {
            error = "unknown option \"" + name + "\"";
            return false;
        }
        if (!seen.insert(name).second) {
            error = name + " is given twice";
            return false;
        }
        if (index + 1 >= arguments.size()) {
            error = name + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--log --dump" logs to a
        // file named "--dump".
        const std::string& value = arguments[++index];
        if (!option->second(value)) {
            error = name + ": \"" + value + "\" is not a valid value";
            return false;
        }
    }
    // Refuses folders only; a path that does not exist passes here.
    if (std::filesystem::is_directory(options.touchesFile)) {
        error = "--touches: \"" + options.touchesFile + "\" is a folder, not a file of touches";
        return false;
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (seen.count("--frames") && seen.count("--seconds")) {
        error = "--frames and --seconds are two ways to say the same; give one";
        return false;
    }
    if (seen.count("--seconds")) {
        // Rounds to the nearest frame: 2.5 seconds gives 150, 0.01 gives 1 (from 0.6) and 0.005
        // gives 0, which is still a headless run.
        options.frames = std::llround(seconds * kFramesPerSecond);
    }
    if (options.foregroundAt >= 0.0 && options.backgroundAt < 0.0) {
        error = "--foreground-at needs --background-at";
        return false;
    }
    // Equal times are accepted.
    if (options.foregroundAt >= 0.0 && options.foregroundAt < options.backgroundAt) {
        error = "--foreground-at comes before --background-at";
        return false;
    }
    return true;
}

std::string HostOptions::usage()
{
    // The default folder is worked out at the call, so the help shows the path that applies in the
    // current environment.
    return "usage: quillfire [options]\n"
           "  --frames N            run N frames of 1/60 s headless, then shut down\n"
           "  --seconds S           the same for S seconds of game time\n"
           "                        (neither: run in real time until interrupted)\n"
           "  --frame-size WxH      the screen in pixels (default 640x960)\n"
           "  --touches FILE        timed touches, one a line: seconds x y began|moved|ended\n"
           "                        (x and y in design units; '#' starts a comment)\n"
           "  --level N             start level N at once, skipping the menus and the map\n"
           "  --start-time T        the game clock starts at T (seconds since 1970) and\n"
           "                        moves on with game time: a script replays the same way\n"
           "  --background-at S     the application goes to the background at S seconds\n"
           "  --foreground-at S     and comes back at S seconds\n"
           "  --server URL          the game server, e.g. http://127.0.0.1:8080\n"
           "  --billing OUTCOME     purchases end in success (default), cancel or never\n"
           "  --dump FILE           write the scene dump (JSON) at the end\n"
           "  --log FILE            write the engine log to FILE too\n"
           "  --writable DIR        the writable folder (default: " +
           defaultWritableDir() +
           ")\n"
           "  --headless            no window, even with a display\n"
           "  --window              a window, or an error without a display\n"
           "                        (default: a window when DISPLAY or WAYLAND_DISPLAY is set\n"
           "                        and the run is in real time)\n"
           "  --window-scale F      the window F times the frame size (0.1 to 4)\n"
           "  --screenshot-at S FILE  the frame at S seconds of game time as a PNG (repeatable)\n"
           "  --dump-screenshots    with each screenshot, its frame's scene dump (FILE.json)\n";
}

std::string HostOptions::defaultWritableDir()
{
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME. With "/data" the result
    // is "/data/quillfire/"; all three results end in a slash.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return std::string(dataHome) + "/quillfire/";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::string(home) + "/.local/share/quillfire/";
    }
    // With neither variable usable, the folder is relative to the working directory.
    return "quillfire-data/";
}
