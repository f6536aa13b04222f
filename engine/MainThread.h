#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Work handed to the main thread. Any thread may post; the main loop runs the
// tasks at the start of each frame. A task posted while tasks run (even from
// the main thread) waits for the next frame, so a completion never runs inside
// the call that asked for it.
class MainThread {
public:
    using Task = std::function<void()>;

    static void post(Task task);
    // Runs the tasks posted before this call; returns how many ran.
    static std::size_t runPending();
    // Drops every queued task (the host's shutdown, tests).
    static void clear();
    static std::size_t pendingCount();
};

}  // namespace engine
