/*
 * Keeps a table of the port's open connections and closes those that wait too long or too many at
 * once. Callers report when a request is being answered and when its reply is out; a sweeper
 * thread rebuilds the table from the listed sockets about every 100 ms, then applies the deadline
 * and after it the share per address. One mutex guards the table and the stop flag, and a sweep
 * runs wholly under it. A connection whose request is being answered is exempt from both rules.
 */
#include "ConnectionGuard.h"

#include "ConnectionDropper.h"
#include "SocketDescriptors.h"

#include <algorithm>
#include <vector>

namespace gameserver {

namespace {

// Often enough that a closed worker is soon free again, seldom enough that
// the sweep costs nothing next to the requests.
constexpr std::chrono::milliseconds kSweepInterval(100);

}  // namespace

ConnectionGuard::ConnectionGuard(int port, Limits limits, std::function<void(const std::string&)> log)
    : port_(port), limits_(limits), log_(std::move(log))
{
    // Started in the body, once every other member is ready for the thread to use.
    sweeper_ = std::thread([this] { watch(); });
}

ConnectionGuard::~ConnectionGuard()
{
    {
        // Set under the lock, so the sweeper cannot miss the wake-up between testing the flag and
        // going to sleep.
        const std::lock_guard<std::mutex> lock(mutex_);
        isStopping_ = true;
    }
    wake_.notify_all();
    sweeper_.join();
}

void ConnectionGuard::answering(const std::string& peerAddress, int peerPort)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // May create the entry before a sweep has seen the socket; its start then stays unset until a
    // sweep or the reply fills it in.
    Watched& watched = connections_[{peerAddress, peerPort}];
    watched.isAnswering = true;
}

void ConnectionGuard::answered(const std::string& peerAddress, int peerPort)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    Watched& watched = connections_[{peerAddress, peerPort}];
    watched.isAnswering = false;
    watched.since = Clock::now();
}

void ConnectionGuard::watch()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, kSweepInterval, [this] { return isStopping_; })) {
        lock.unlock();
        const Clock::time_point now = Clock::now();
        lock.lock();
        sweep(now);
    }
}

// Called with the lock held.
void ConnectionGuard::sweep(Clock::time_point now)
{
    // Only sockets still open are carried over, so entries of ended connections drop out while
    // known ones keep their start and flags.
    std::map<Peer, Watched> open;
    for (const int descriptor : SocketDescriptors::all()) {
        if (SocketDescriptors::localPort(descriptor) != port_) {
            continue;
        }
        const int peerPort = SocketDescriptors::remotePort(descriptor);
        if (peerPort < 0) {
            continue;  // the listening socket
        }
        const Peer peer{SocketDescriptors::remoteAddress(descriptor), peerPort};
        const auto known = connections_.find(peer);
        Watched watched = known != connections_.end() ? known->second : Watched{now};
        // An entry made by a reply before its first sweep has no start yet.
        if (watched.since == Clock::time_point{}) {
            watched.since = now;
        }
        watched.descriptor = descriptor;
        open[peer] = watched;
    }
    connections_.swap(open);
    // Late ones go first, so that they no longer count towards their address's share.
    closeLate(now);
    closeOverShare();
}

void ConnectionGuard::closeLate(Clock::time_point now)
{
    for (auto& [peer, watched] : connections_) {
        if (!watched.isAnswering && !watched.isClosed && now - watched.since > limits_.requestDeadline) {
            close(peer, watched,
                  "no whole request within " + std::to_string(limits_.requestDeadline.count()) + " ms");
        }
    }
}

void ConnectionGuard::closeOverShare()
{
    std::map<std::string, std::vector<std::pair<Clock::time_point, Peer>>> waitingByAddress;
    for (const auto& [peer, watched] : connections_) {
        if (!watched.isAnswering && !watched.isClosed) {
            waitingByAddress[peer.first].emplace_back(watched.since, peer);
        }
    }
    for (auto& [address, waiting] : waitingByAddress) {
        if (waiting.size() <= limits_.connectionsPerPeer) {
            continue;
        }
        std::sort(waiting.begin(), waiting.end());
        // With a share of 4 and 6 waiting, the excess is 2, and the sort has put the two that have
        // waited longest in front.
        const std::size_t excess = waiting.size() - limits_.connectionsPerPeer;
        for (std::size_t index = 0; index < excess; ++index) {
            const Peer& peer = waiting[index].second;
            close(peer, connections_[peer],
                  "more than " + std::to_string(limits_.connectionsPerPeer) + " connections of " + address +
                      " wait for a request");
        }
    }
}

void ConnectionGuard::close(const Peer& peer, Watched& watched, const std::string& why)
{
    // The descriptor may have been closed and taken again since the sweep
    // listed it: only the same connection is reset.
    if (SocketDescriptors::remotePort(watched.descriptor) != peer.second ||
        SocketDescriptors::remoteAddress(watched.descriptor) != peer.first) {
        return;
    }
    // Stays set while the socket is still listed, so later sweeps neither close nor count it
    // again.
    watched.isClosed = true;
    ConnectionDropper::resetSocket(watched.descriptor);
    // Runs with the mutex held, so the log function must not call answering or answered.
    if (log_) {
        log_("connection from " + peer.first + ":" + std::to_string(peer.second) + " closed: " + why);
    }
}

}  // namespace gameserver
