/*
 * Runs an httplib server on a thread of its own, so requests are handled beside the test; the
 * answers table and the recorded exchanges are shared between the two under one mutex.
 */
#include "RecordingServer.h"

#include <httplib.h>

#include <chrono>

RecordingServer::RecordingServer() : server_(std::make_unique<httplib::Server>())
{
    server_->Post(R"(/services/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        Answer answer;
        {
            // The lock ends before the sleep, or a delayed answer would hold up exchanges() and
            // answer() for as long. The request is recorded first, so a test can see it while its
            // reply is still waiting.
            std::lock_guard<std::mutex> lock(mutex_);
            // "/services/login.php" is kept as "login.php".
            const std::string endpoint = request.matches[1];
            exchanges_.push_back({endpoint, request.body});
            const auto found = answers_.find(endpoint);
            if (found != answers_.end()) {
                answer = found->second;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMilliseconds));
        response.status = answer.status;
        response.set_content(answer.body, "text/plain");
    });
    // Binding happens before the thread starts, so baseAddress() has its port once the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

RecordingServer::~RecordingServer()
{
    server_->stop();
    thread_.join();
}

std::string RecordingServer::baseAddress() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/services/";
}

void RecordingServer::answer(const std::string& endpoint, Answer answer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[endpoint] = std::move(answer);
}

std::vector<RecordingServer::Exchange> RecordingServer::exchanges() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return exchanges_;
}

std::vector<std::string> RecordingServer::endpoints() const
{
    std::vector<std::string> names;
    for (const Exchange& exchange : exchanges()) {
        names.push_back(exchange.endpoint);
    }
    return names;
}
