/*
 * Runs the game from start to exit in fixed steps of 1/60 s, in a window or headless. `run`
 * prepares folders, display, application, level and renderer in that order, then loops over frames
 * and ends with a dump and shutDown, which failed starts reach too. Within a frame the clock
 * moves, due events arrive, the director steps, and screenshots follow. Whether `window_`,
 * `offscreen_` and `renderer_` are set tells the later stages what to draw, and `options_.frames`
 * below zero means running in real time until stopped.
 */
#include "GameHost.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ShippedData.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/DesktopActivity.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/MixerOutput.h"
#include "engine/NativeCallbacks.h"
#include "engine/NativeEntry.h"
#include "engine/OffscreenContext.h"
#include "engine/PngCodec.h"
#include "engine/Ref.h"
#include "engine/SceneDump.h"
#include "engine/ServerAddress.h"
#include "engine/UserDefault.h"

namespace {

// One frame at 60 fps: the game's step, headless and in real time alike.
constexpr long long kFramesPerSecond = 60;
constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
// Half a frame: an event due at a frame's start time is not missed by rounding.
constexpr double kTimeTolerance = kFrameSeconds / 2.0;

std::string withTrailingSlash(std::string path)
{
    // An empty path stays empty; a slash alone would name the root folder.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

}  // namespace

// This type may be written from a signal handler; runFrames reads it at the start of each frame.
volatile std::sig_atomic_t GameHost::stopRequested_ = 0;

GameHost::GameHost(HostOptions options, std::string assetsDir)
    : options_(std::move(options)), assetsDir_(withTrailingSlash(std::move(assetsDir)))
{
}

GameHost::~GameHost() = default;

namespace {

// Why the run has no window, for the one log line that says so.
std::string headlessReason(const HostOptions& options, bool windowFailed)
{
    // The tests follow openDisplay's choice; what is left at the end is an automatic run with a
    // display and a set frame count.
    if (windowFailed) {
        return "the display gave no window";
    }
    if (options.display == HostOptions::Display::Headless) {
        return "--headless";
    }
    if (!GameWindow::isDisplayAvailable()) {
        return "no display: DISPLAY and WAYLAND_DISPLAY are not set";
    }
    return "a run of a set number of frames; --window shows it";
}

}  // namespace

void GameHost::requestStop()
{
    stopRequested_ = 1;
}

int GameHost::run()
{
    // Each stage relies on earlier ones: launch on the folders and frame size from setUp,
    // startLevel on the launched application, startRenderer on the window or offscreen context.
    // The first failure skips the rest.
    if (!setUp() || !openDisplay() || !launch() || !startLevel() || !startRenderer()) {
        shutDown();
        return 1;
    }
    openAudio();
    runFrames();
    // Both reports run before the exit code is formed, so a missed screenshot does not suppress
    // the dump; the dump needs the scene, which shutDown removes.
    const bool shotsTaken = reportMissedScreenshots(endTime_);
    const bool dumped = writeDump(options_.dumpFile);
    shutDown();
    return dumped && shotsTaken ? 0 : 1;
}

bool GameHost::openDisplay()
{
    screenshots_ = options_.screenshots;
    // isScreenshotDue looks only at the next entry, so the list must ascend; the stable sort keeps
    // shots of the same time in the order given.
    std::stable_sort(screenshots_.begin(), screenshots_.end(),
                     [](const auto& left, const auto& right) { return left.seconds < right.seconds; });
    const bool insists = options_.display == HostOptions::Display::Window;
    // Left to choose, the host opens a window only for an endless run with a display; `--window`
    // asks for one also with a set number of frames.
    const bool wantsWindow = insists || (options_.display == HostOptions::Display::Auto && options_.frames < 0 &&
                                         GameWindow::isDisplayAvailable());
    if (insists && !GameWindow::isDisplayAvailable()) {
        engine::log("quillfire: --window needs a display, and DISPLAY and WAYLAND_DISPLAY are not set");
        return false;
    }
    std::string error;
    if (wantsWindow) {
        window_ = GameWindow::open("Quillfire", options_.frameSize, options_.windowScale, error);
    }
    if (window_ != nullptr) {
        windowEvents_ = std::make_unique<WindowEvents>(options_.windowScale);
        engine::log("quillfire: a window of %g by %g pixels; the mouse is the touch, closing it ends the game",
                    static_cast<double>(options_.frameSize.width * options_.windowScale),
                    static_cast<double>(options_.frameSize.height * options_.windowScale));
        return true;
    }
    if (wantsWindow) {
        engine::log("quillfire: cannot open the window: %s", error.c_str());
        if (insists) {
            return false;
        }
    }
    // No window exists at this point, so `wantsWindow` here means that opening it failed.
    engine::log("quillfire: headless, no window (%s)", headlessReason(options_, wantsWindow).c_str());
    return openOffscreenForScreenshots();
}

bool GameHost::openOffscreenForScreenshots()
{
    if (screenshots_.empty()) {
        return true;
    }
    std::string error;
    offscreen_ = engine::OffscreenContext::create(error);
    if (offscreen_ == nullptr) {
        engine::log("quillfire: cannot draw the screenshots offscreen: %s", error.c_str());
    }
    return offscreen_ != nullptr;
}

bool GameHost::startRenderer()
{
    if (window_ == nullptr && offscreen_ == nullptr) {
        return true;
    }
    engine::Director* director = engine::Director::getInstance();
    // Read after launch, so a frame size changed by the game there is the one used.
    const engine::Size frame = director->getFrameSize();
    std::string error;
    renderer_ = engine::GLRenderer::create(static_cast<int>(frame.width), static_cast<int>(frame.height), error);
    if (renderer_ == nullptr) {
        engine::log("quillfire: cannot draw: %s", error.c_str());
        return false;
    }
    director->setRenderer(renderer_.get());
    return true;
}

bool GameHost::setUp()
{
    if (!options_.logFile.empty() && !logFile_.open(options_.logFile)) {
        engine::log("quillfire: cannot write the log file %s", options_.logFile.c_str());
        return false;
    }
    std::string error;
    if (!options_.touchesFile.empty() && !TouchScript::load(options_.touchesFile, touches_, error)) {
        engine::log("quillfire: touches %s", error.c_str());
        return false;
    }
    writableDir_ = withTrailingSlash(options_.writableDir.empty() ? HostOptions::defaultWritableDir()
                                                                   : options_.writableDir);
    std::error_code ignored;
    // The error is ignored because the next test decides: a folder that already exists is fine
    // too.
    std::filesystem::create_directories(writableDir_, ignored);
    if (!std::filesystem::is_directory(writableDir_, ignored)) {
        engine::log("quillfire: cannot make the writable folder %s", writableDir_.c_str());
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Made absolute so that a later change of the working folder does not move it, then read back
    // so the host uses the same text as FileUtils.
    files->setWritablePath(std::filesystem::absolute(writableDir_).string());
    writableDir_ = files->getWritablePath();
    files->setResourceRoot(assetsDir_);
    const int copied = ShippedData::install(assetsDir_, writableDir_);
    if (copied > 0) {
        engine::log("quillfire: first start: the shipped level database \"db\" copied into %s", writableDir_.c_str());
    }

    engine::ServerAddress::set(options_.serverUrl);
    if (options_.serverUrl.empty()) {
        engine::log("quillfire: no game server given (--server); requests will fail");
    } else {
        engine::log("quillfire: game server %s", engine::ServerAddress::get().c_str());
    }
    if (options_.startTime >= 0) {
        engine::log("quillfire: the game clock starts at %lld s and moves with game time", options_.startTime);
        // Set before launch, so the game's first look at the clock already sees the fixed time.
        moveClockTo(0);
    }
    engine::DesktopActivity::install();
    engine::DesktopActivity::setBillingOutcome(options_.billing);
    engine::GLView::setDefaultFrameSize(options_.frameSize);
    engine::Director::getInstance()->setFrameSize(options_.frameSize);
    return true;
}

bool GameHost::launch()
{
    // The host owns this object; shutDown deletes it.
    application_ = createGameApplication(engine::JavaBridge::getJavaVM());
    if (application_ == nullptr) {
        engine::log("quillfire: the game made no application object");
        return false;
    }
    application_->initGLContextAttrs();
    if (!application_->applicationDidFinishLaunching()) {
        engine::log("quillfire: the game did not finish launching");
        return false;
    }
    const engine::Director* director = engine::Director::getInstance();
    if (const engine::GLView* view = director->getOpenGLView()) {
        engine::log("quillfire: view \"%s\", %g by %g pixels", view->getViewName().c_str(),
                    static_cast<double>(view->getFrameSize().width),
                    static_cast<double>(view->getFrameSize().height));
    }
    return true;
}

bool GameHost::startLevel()
{
    if (options_.level == 0) {
        return true;
    }
    engine::Application* application = engine::Application::getInstance();
    if (application == nullptr || !application->startLevel(options_.level)) {
        engine::log("quillfire: level %d cannot be started", options_.level);
        return false;
    }
    engine::log("quillfire: level %d started", options_.level);
    return true;
}

void GameHost::openAudio()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const bool driverNamed = driver != nullptr && driver[0] != '\0';
    // Headless runs stay silent unless SDL_AUDIODRIVER names a driver.
    if (window_ == nullptr && !driverNamed) {
        return;
    }
    // Opened just before the first frame: the output's start is game time 0.
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // A failed open is no error: the run goes on without sound, and keepAudioPace is not used.
    if (audio->openOutput()) {
        audioHeard_ = true;
        engine::log("quillfire: sound through the audio driver \"%s\"%s", engine::MixerOutput::driverName().c_str(),
                    window_ == nullptr ? "; the frames keep its clock" : "");
    }
}

void GameHost::keepAudioPace(std::chrono::steady_clock::time_point start, double frameEnd)
{
    // A device that has stopped mixing holds the game back this long at most.
    constexpr double kStalledDeviceSeconds = 1.0;
    // Counted from the run's start, not from this call: for a frame ending at 2.0 s the wait ends
    // by 3.0 s. With a stalled device the game thus goes on at normal speed, one second late.
    const auto giveUp = start + std::chrono::duration<double>(frameEnd + kStalledDeviceSeconds);
    const engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    while (audio->getOutputSeconds() < frameEnd && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void GameHost::runFrames()
{
    engine::Director* director = engine::Director::getInstance();
    const bool realTime = options_.frames < 0;
    const auto start = std::chrono::steady_clock::now();
    long long frame = 0;
    for (; realTime || frame < options_.frames; ++frame) {
        // A stop asked for during a frame, as by closing the window, lets that frame finish.
        if (stopRequested_) {
            engine::log("quillfire: interrupted after %lld frames", frame);
            break;
        }
        // Frame n spans n/60 to (n+1)/60 s: events are due at its start, screenshots at its end.
        // An event at 1.0 s comes with frame 60, while a screenshot at 1.0 s shows the result of
        // frame 59.
        moveClockTo(frame);
        deliverDueEvents(static_cast<double>(frame) * kFrameSeconds);
        const double frameEnd = static_cast<double>(frame + 1) * kFrameSeconds;
        if (window_ == nullptr && renderer_ != nullptr) {
            // Headless only the frames a screenshot shows are drawn.
            director->setRenderer(isScreenshotDue(frameEnd) ? renderer_.get() : nullptr);
        }
        if (!realTime) {
            // Game time runs ahead of the clock here: holding each frame until
            // the network has answered keeps every answer on the frame after
            // its request, whatever the machine's speed.
            engine::HttpClient::waitForAnswers();
        }
        // The step is constant even when a frame is late, so game time depends on the frame count
        // alone.
        director->mainLoop(static_cast<float>(kFrameSeconds));
        takeDueScreenshots(frameEnd);
        if (window_ != nullptr) {
            window_->present(renderer_->getTarget());
        }
        // Headless with sound, the device sets the pace. Otherwise real-time and windowed runs
        // sleep until a time counted from the start, so a late frame is caught up and no drift
        // builds; a silent headless run of set length does not wait here at all.
        if (window_ == nullptr && audioHeard_) {
            keepAudioPace(start, frameEnd);
        } else if (realTime || window_ != nullptr) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(frameEnd));
        }
    }
    // `frame` counts the completed frames, also after a stop: 90 frames give 1.5 s.
    endTime_ = static_cast<double>(frame) * kFrameSeconds;
    engine::log("quillfire: %lld frames run, %.3f s of game time; shutting down", frame, endTime_);
}

void GameHost::moveClockTo(long long frame) const
{
    if (options_.startTime >= 0) {
        // Integer division: the clock moves in whole seconds, so frames 0 to 59 show startTime and
        // frame 60 the next second.
        engine::Clock::setFixedTime(options_.startTime + frame / kFramesPerSecond);
    }
}

bool GameHost::isScreenshotDue(double now) const
{
    return nextScreenshot_ < screenshots_.size() && screenshots_[nextScreenshot_].seconds <= now + kTimeTolerance;
}

void GameHost::takeDueScreenshots(double now)
{
    // Several shots may fall due on one frame; each then saves the same pixels. openDisplay and
    // startRenderer ensure that a renderer exists when there are shots.
    for (; isScreenshotDue(now); ++nextScreenshot_) {
        const HostOptions::Screenshot& shot = screenshots_[nextScreenshot_];
        std::string error;
        if (engine::PngCodec::write(renderer_->readPixels(), shot.file, error)) {
            engine::log("quillfire: screenshot at %.3f s: %s", now, shot.file.c_str());
        } else {
            engine::log("quillfire: cannot write the screenshot %s: %s", shot.file.c_str(), error.c_str());
            screenshotFailed_ = true;
        }
        // The dump lies beside the picture: shots/a.png gives shots/a.json.
        if (options_.dumpsScreenshots &&
            !writeDump(std::filesystem::path(shot.file).replace_extension(".json").string())) {
            screenshotFailed_ = true;
        }
    }
}

bool GameHost::reportMissedScreenshots(double end) const
{
    for (std::size_t index = nextScreenshot_; index < screenshots_.size(); ++index) {
        engine::log("quillfire: no screenshot %s: the run ended at %.3f s, before %.3f s",
                    screenshots_[index].file.c_str(), end, screenshots_[index].seconds);
    }
    return !screenshotFailed_ && nextScreenshot_ == screenshots_.size();
}

void GameHost::deliverDueEvents(double now)
{
    // A negative time means the event was not asked for.
    const auto isDue = [now](double seconds) { return seconds >= 0.0 && seconds <= now + kTimeTolerance; };
    if (!wentToBackground_ && isDue(options_.backgroundAt)) {
        wentToBackground_ = true;
        engine::log("quillfire: the application goes to the background at %.3f s", now);
        application_->applicationDidEnterBackground();
    }
    // Coming back needs a background first: with background at 5 s and foreground at 3 s, both
    // come at 5 s, in that order.
    if (!cameBack_ && wentToBackground_ && isDue(options_.foregroundAt)) {
        cameBack_ = true;
        engine::log("quillfire: the application comes back at %.3f s", now);
        application_->applicationWillEnterForeground();
    }
    const std::vector<TouchScript::Step>& steps = touches_.getSteps();
    // Stops at the first step not yet due, so the steps after it wait even if their own time has
    // come.
    while (nextTouch_ < steps.size() && isDue(steps[nextTouch_].seconds)) {
        deliverTouch(steps[nextTouch_]);
        ++nextTouch_;
    }
    if (windowEvents_ != nullptr) {
        std::vector<TouchScript::Step> mouse;
        // When the window is closed, the steps already gathered are still delivered below, and the
        // next frame's start ends the loop.
        if (!windowEvents_->poll(mouse)) {
            engine::log("quillfire: the window was closed");
            requestStop();
        }
        for (const TouchScript::Step& step : mouse) {
            deliverTouch(step);
        }
    }
}

void GameHost::deliverTouch(const TouchScript::Step& step)
{
    // Scripted and mouse touches share id 0, so the game sees a single finger.
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(step.phase, 0, step.location);
}

bool GameHost::writeDump(const std::string& file) const
{
    // No name means no dump was asked for, which counts as success.
    if (file.empty()) {
        return true;
    }
    if (!engine::FileUtils::getInstance()->writeDataToFile(engine::SceneDump::dumpRunningScene() + "\n", file)) {
        engine::log("quillfire: cannot write the dump %s", file.c_str());
        return false;
    }
    return true;
}

// Also runs after a failed start, when some parts were never made; resetting or deleting a null
// pointer does nothing.
void GameHost::shutDown()
{
    // The scenes go first, then the HTTP client with the replies still due
    // (their handlers may hold a screen, which must go while the game's
    // services are there), then the application, whose destructor is the
    // game's own shutdown.
    engine::Director::getInstance()->reset();
    engine::HttpClient::destroyInstance();
    engine::MainThread::clear();
    // The renderer goes before the window or offscreen context it draws with.
    renderer_.reset();
    offscreen_.reset();
    windowEvents_.reset();
    window_.reset();
    delete application_;
    application_ = nullptr;
    engine::AudioEngine::end();
    // Comes after the application, so settings changed by its destructor are still flushed.
    engine::UserDefault::destroyInstance();
    engine::NativeCallbacks::clear();
    engine::JavaBridge::unregisterAll();
    engine::AutoreleasePool::getInstance().drain();
    if (options_.startTime >= 0) {
        engine::Clock::useSystemTime();
    }
}
