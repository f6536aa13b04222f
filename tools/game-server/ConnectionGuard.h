#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace gameserver {

// Watches the connections of one listening port, which the HTTP library
// serves a worker each for as long as they stay open, and closes those that
// would hold a worker without sending a request: one that has not sent a
// whole request (head and body) within the deadline of its opening or of its
// previous reply, and, when one peer address waits on more connections than
// its share, that peer's oldest. A request taken whole is never cut, however
// long its answer takes.
class ConnectionGuard {
public:
    struct Limits {
        std::chrono::milliseconds requestDeadline;
        std::size_t connectionsPerPeer;
    };

    // Sweeps from a thread of its own until destroyed.
    ConnectionGuard(int port, Limits limits, std::function<void(const std::string&)> log);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // The connection's request has arrived whole: it waits on its answer.
    void answering(const std::string& peerAddress, int peerPort);
    // Its reply is out: the deadline of its next request starts.
    void answered(const std::string& peerAddress, int peerPort);

private:
    using Clock = std::chrono::steady_clock;
    using Peer = std::pair<std::string, int>;
    struct Watched {
        Clock::time_point since;
        int descriptor = -1;
        bool isAnswering = false;
        bool isClosed = false;
    };

    void watch();
    void sweep(Clock::time_point now);
    void closeLate(Clock::time_point now);
    void closeOverShare();
    void close(const Peer& peer, Watched& watched, const std::string& why);

    const int port_;
    const Limits limits_;
    const std::function<void(const std::string&)> log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool isStopping_ = false;
    std::map<Peer, Watched> connections_;
    std::thread sweeper_;
};

}  // namespace gameserver
