#pragma once

#include <string>

namespace engine {

// The desktop's stand-in for the app's Java activity: registers on the
// JavaBridge the static methods the game calls, under JavaBridge::kAppActivity.
// - getDeviceId: a stable id, made once and kept in the writable folder.
// - doBilling(payType): a short time later, on the main thread, the purchase
//   finishes through the native callback buyOver(payType), is cancelled
//   (the game hears nothing, as from the real billing) or never finishes.
// - initUnitVideo: a short time later the native callback finishVideo.
// - the statistics methods: a log line each.
// "A short time" is counted in frames of the main loop, so a headless run is
// the same every time.
class DesktopActivity {
public:
    enum class BillingOutcome { Success, Cancel, Never };

    static void install();

    static void setBillingOutcome(BillingOutcome outcome);
    static BillingOutcome getBillingOutcome();
    // Frames between a call and its answer; 30 (half a second at 60 fps) at first.
    static void setReplyDelayFrames(int frames);
    static int getReplyDelayFrames();
    // Where the device id is kept.
    static std::string getDeviceIdFilePath();

private:
    static std::string getDeviceId();
    static void doBilling(int payType);
    static void initUnitVideo();
};

}  // namespace engine
