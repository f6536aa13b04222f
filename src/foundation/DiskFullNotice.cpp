/*
 * Logs what could not be stored and has the registered handler show a notice, holding back further
 * notices until the handler calls the closure it was given.
 */
#include "foundation/DiskFullNotice.h"

#include <utility>

#include "engine/Log.h"

namespace {

std::function<void(const std::function<void()>&)>& handler()
{
    static std::function<void(const std::function<void()>&)> show;
    return show;
}

bool isShown = false;

}  // namespace

void DiskFullNotice::setHandler(std::function<void(const std::function<void()>& onClosed)> show)
{
    handler() = std::move(show);
    isShown = false;
}

void DiskFullNotice::report(const char* what)
{
    engine::log("disk full: %s could not be stored; it stays owed", what);
    if (isShown || !handler()) {
        return;
    }
    // Set before the call, so a handler that closes its notice at once leaves the flag cleared.
    isShown = true;
    handler()([] { isShown = false; });
}

bool DiskFullNotice::isShowing()
{
    return isShown;
}
