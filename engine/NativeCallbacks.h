#pragma once

#include <functional>

namespace engine {

// The four native functions the Java activity calls back: sound on, sound
// off, purchase finished (with the pay type), rewarded video finished. The
// game registers what each one does; the Java side (on the desktop, the
// DesktopActivity stand-in) calls them on the main thread, from a task it
// posted there, never from its own thread.
class NativeCallbacks {
public:
    using Callback = std::function<void()>;
    using PayTypeCallback = std::function<void(int payType)>;

    static void setOpenSound(Callback callback);
    static void setCloseSound(Callback callback);
    static void setBuyOver(PayTypeCallback callback);
    static void setFinishVideo(Callback callback);
    static void clear();

    // Each runs what the game registered, or logs that nothing is registered.
    static void openSound();
    static void closeSound();
    static void buyOver(int payType);
    static void finishVideo();

private:
    struct Registered {
        Callback openSound;
        Callback closeSound;
        PayTypeCallback buyOver;
        Callback finishVideo;
    };
    static Registered& registered();
    static void run(const Callback& callback, const char* name);
};

}  // namespace engine
