#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A real HTTP server on 127.0.0.1 for the client tests, on a port of its own:
//   POST /echo  -> 200, body "echo:" + the request body
//   POST /held  -> held until release(), then 200 "released"
//   POST /huge, /huge-sized -> 200 with 1 GiB of 'x', sent as it is read:
//                  chunked, or with its Content-Length
//   anything else -> 404
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    std::string url(const std::string& path) const;
    // Lets every held request (and every later one) answer.
    void release();
    // Waits until this many requests are being held; false after a few seconds.
    bool waitUntilHolding(int count);
    // The bodies of the requests the server has finished reading, in arrival order.
    std::vector<std::string> receivedBodies() const;
    // How much of the 1 GiB bodies went out before the client stopped reading.
    std::size_t hugeBytesSent() const { return hugeBytesSent_; }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    int holding_ = 0;
    std::vector<std::string> bodies_;
    std::atomic<std::size_t> hugeBytesSent_{0};
};

// A port on 127.0.0.1 where nothing listens: connecting is refused.
int refusedPort();

// A socket that listens but never accepts: the connection is made by the
// kernel, and no answer ever comes.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    std::string url() const;

private:
    int socket_ = -1;
    int port_ = 0;
};
