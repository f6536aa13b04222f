#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// Stands between the game and the real game server on 127.0.0.1: forwards
// every POST unchanged and keeps the endpoint and the decoded body of each,
// so a test sees what the game sent and in which order.
class RecordingProxy {
public:
    struct Request {
        std::string endpoint;
        std::string body;   // decoded under serverDataKey; "" when it does not decode
        int status = 0;     // of the server's answer; 502 when none came
        std::string reply;  // decoded, as body
    };

    explicit RecordingProxy(int serverPort);
    ~RecordingProxy();
    RecordingProxy(const RecordingProxy&) = delete;
    RecordingProxy& operator=(const RecordingProxy&) = delete;

    std::string baseAddress() const;
    std::vector<Request> requests() const;
    std::vector<std::string> endpoints() const;

private:
    std::unique_ptr<httplib::Server> server_;
    int serverPort_ = 0;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};
