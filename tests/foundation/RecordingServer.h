#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A real HTTP server on 127.0.0.1 standing in for the game server: it keeps
// every POST it receives under /services/ and answers each endpoint as the
// test told it (200 with an empty body when it was told nothing).
class RecordingServer {
public:
    struct Exchange {
        std::string endpoint;
        std::string body;
    };
    struct Answer {
        int status = 200;
        std::string body;
        int delayMilliseconds = 0;
    };

    RecordingServer();
    ~RecordingServer();
    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

    // The base address the game is given.
    std::string baseAddress() const;
    void answer(const std::string& endpoint, Answer answer);
    std::vector<Exchange> exchanges() const;
    std::vector<std::string> endpoints() const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Exchange> exchanges_;
};
