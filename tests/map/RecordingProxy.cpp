/*
 * Relays the game's posts from a thread of its own and keeps a decoded copy of each exchange. The
 * handler posts the body on to the server, fills the record from the answer and stores it under
 * the mutex; the test thread reads copies.
 */
#include "RecordingProxy.h"

#include <httplib.h>

#include "OpenSslOracle.h"
#include "QfKeys.h"

RecordingProxy::RecordingProxy(int serverPort) : server_(std::make_unique<httplib::Server>()), serverPort_(serverPort)
{
    server_->Post(R"(/services/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        Request record{request.matches[1], OpenSslOracle::decode(request.body, QfKeys::serverDataKey()).value_or(""),
                       502, ""};
        httplib::Client client("127.0.0.1", serverPort_);
        const httplib::Result answer = client.Post(request.path, request.body, "text/plain");
        if (answer) {
            record.status = answer->status;
            record.reply = OpenSslOracle::decode(answer->body, QfKeys::serverDataKey()).value_or("");
            response.set_content(answer->body, "text/plain");
        }
        response.status = record.status;
        // Stored before the handler returns, and so before the game gets its reply: whoever has
        // seen a reply finds its record. Records stand in the order the answers came.
        const std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(record);
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::yield();
    }
}

RecordingProxy::~RecordingProxy()
{
    server_->stop();
    // Joined here because mutex_ and requests_ are declared after thread_ and would be destroyed
    // before it.
    thread_.join();
}

std::string RecordingProxy::baseAddress() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/services/";
}

std::vector<RecordingProxy::Request> RecordingProxy::requests() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> RecordingProxy::endpoints() const
{
    std::vector<std::string> names;
    for (const Request& request : requests()) {
        names.push_back(request.endpoint);
    }
    return names;
}
