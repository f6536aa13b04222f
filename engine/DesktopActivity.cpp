/*
 * Answers the game's calls to its Java activity on the desktop. install binds each method name on
 * the JavaBridge to a handler here; billing and video handlers then reply later through
 * NativeCallbacks, by way of a countdown of main-loop frames. The billing outcome and the delay
 * sit in one settings object that the setters change and the handlers read at the moment of the
 * call.
 */
#include "engine/DesktopActivity.h"

#include <functional>
#include <random>

#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/NativeCallbacks.h"

namespace engine {

namespace {

struct Settings {
    DesktopActivity::BillingOutcome billingOutcome = DesktopActivity::BillingOutcome::Success;
    int replyDelayFrames = 30;
};

Settings& settings()
{
    // Created on first use, so the setters work before install as well.
    static Settings current;
    return current;
}

// Each main-loop frame runs the tasks posted before it began, so a task that
// posts itself again waits one frame per step.
void afterFrames(int frames, const std::function<void()>& task)
{
    // With a delay of 0 or less the task runs inside the call itself, so the reply reaches the
    // game before doBilling or initUnitVideo returns.
    if (frames <= 0) {
        task();
        return;
    }
    // With 30 frames, the first frame runs this with 29 left and the thirtieth with 0, which runs
    // the task. The countdown stands still while the director is paused, because queued work then
    // waits.
    MainThread::post([frames, task] { afterFrames(frames - 1, task); });
}

std::string newDeviceId()
{
    std::random_device randomSource;
    // Both bounds are included, so each of the 16 hex digits can be drawn; the id is 8 characters
    // of prefix and 32 digits.
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id = "desktop-";
    for (int count = 0; count < 32; ++count) {
        id += "0123456789abcdef"[digit(randomSource)];
    }
    return id;
}

void logCall(const char* method)
{
    log("AppActivity.%s()", method);
}

void logCall(const char* method, int argument)
{
    log("AppActivity.%s(%d)", method, argument);
}

}  // namespace

void DesktopActivity::install()
{
    const std::string activity = JavaBridge::kAppActivity;
    JavaBridge::registerStringMethod(activity, "getDeviceId", &DesktopActivity::getDeviceId);
    JavaBridge::registerIntMethod(activity, "doBilling", &DesktopActivity::doBilling);
    JavaBridge::registerVoidMethod(activity, "initUnitVideo", &DesktopActivity::initUnitVideo);
    // The lambdas keep only the pointer, which stays valid because string literals live as long as
    // the program.
    for (const char* statistics : {"statisticsGold", "statisticsStartGame"}) {
        JavaBridge::registerVoidMethod(activity, statistics, [statistics] { logCall(statistics); });
    }
    for (const char* statistics : {"statisticsEnterGame", "statisticsSignIn"}) {
        JavaBridge::registerIntMethod(activity, statistics,
                                      [statistics](int argument) { logCall(statistics, argument); });
    }
}

void DesktopActivity::setBillingOutcome(BillingOutcome outcome)
{
    settings().billingOutcome = outcome;
}

DesktopActivity::BillingOutcome DesktopActivity::getBillingOutcome()
{
    return settings().billingOutcome;
}

void DesktopActivity::setReplyDelayFrames(int frames)
{
    settings().replyDelayFrames = frames;
}

int DesktopActivity::getReplyDelayFrames()
{
    return settings().replyDelayFrames;
}

std::string DesktopActivity::getDeviceIdFilePath()
{
    return FileUtils::getInstance()->getWritablePath() + "desktop_device_id";
}

std::string DesktopActivity::getDeviceId()
{
    const std::string path = getDeviceIdFilePath();
    const FileUtils* files = FileUtils::getInstance();
    // A missing file and an empty one are treated alike: both lead to a new id.
    std::string id = files->isFileExist(path) ? files->getStringFromFile(path) : "";
    if (id.empty()) {
        id = newDeviceId();
        // Not waiting for the disk: the first login stores the id in the
        // save, which is synced, and a file a crash left empty reads as none.
        if (!files->writeDataToFileWithoutSync(id, path)) {
            log("AppActivity.getDeviceId: cannot keep the device id in %s", path.c_str());
        }
    }
    // Returned even when the file could not be written, so the caller still gets an id.
    return id;
}

void DesktopActivity::doBilling(int payType)
{
    logCall("doBilling", payType);
    // The outcome is chosen now, so changing the setting later does not affect a purchase already
    // waiting for its reply.
    switch (settings().billingOutcome) {
    case BillingOutcome::Success:
        // payType is captured by value because the task runs after this call has returned.
        afterFrames(settings().replyDelayFrames, [payType] { NativeCallbacks::buyOver(payType); });
        break;
    case BillingOutcome::Cancel:
        afterFrames(settings().replyDelayFrames,
                    [payType] { log("AppActivity.doBilling(%d): cancelled by the player", payType); });
        break;
    case BillingOutcome::Never:
        log("AppActivity.doBilling(%d): the billing never finishes", payType);
        break;
    }
}

void DesktopActivity::initUnitVideo()
{
    logCall("initUnitVideo");
    afterFrames(settings().replyDelayFrames, [] { NativeCallbacks::finishVideo(); });
}

}  // namespace engine
