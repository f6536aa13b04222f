/*
 * Keeps the game's callbacks in one static record and calls them on request. A setter replaces its
 * slot and clear empties the record, while the calling functions copy a callback before running
 * it, or log when the slot is empty. Nothing here locks, so registering and calling belong on the
 * same thread.
 */
#include "engine/NativeCallbacks.h"

#include "engine/Log.h"

namespace engine {

NativeCallbacks::Registered& NativeCallbacks::registered()
{
    static Registered callbacks;
    return callbacks;
}

void NativeCallbacks::setOpenSound(Callback callback)
{
    registered().openSound = std::move(callback);
}

void NativeCallbacks::setCloseSound(Callback callback)
{
    registered().closeSound = std::move(callback);
}

void NativeCallbacks::setBuyOver(PayTypeCallback callback)
{
    registered().buyOver = std::move(callback);
}

void NativeCallbacks::setFinishVideo(Callback callback)
{
    registered().finishVideo = std::move(callback);
}

void NativeCallbacks::clear()
{
    registered() = Registered();
}

void NativeCallbacks::run(const Callback& callback, const char* name)
{
    if (!callback) {
        log("native callback %s: nothing registered", name);
        return;
    }
    // A copy: the callback may register another in its place.
    const Callback running = callback;
    running();
}

void NativeCallbacks::openSound()
{
    run(registered().openSound, "openSound");
}

void NativeCallbacks::closeSound()
{
    run(registered().closeSound, "closeSound");
}

void NativeCallbacks::buyOver(int payType)
{
    // Copied for the same reason as in run, which cannot serve here because its callback type
    // takes no argument.
    const PayTypeCallback callback = registered().buyOver;
    if (!callback) {
        log("native callback buyOver(%d): nothing registered", payType);
        return;
    }
    callback(payType);
}

void NativeCallbacks::finishVideo()
{
    run(registered().finishVideo, "finishVideo");
}

}  // namespace engine
