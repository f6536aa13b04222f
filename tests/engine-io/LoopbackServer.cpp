#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>())
{
    server_->Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            bodies_.push_back(request.body);
        }
        response.set_content("echo:" + request.body, "application/octet-stream");
    });
    server_->Post("/held", [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex_);
        bodies_.push_back(request.body);
        ++holding_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        --holding_;
        response.set_content("released", "text/plain");
    });
    constexpr std::size_t kHugeBytes = std::size_t{1} << 30;
    const auto sendHuge = [this](std::size_t offset, httplib::DataSink& sink) {
        static const std::string piece(64 * 1024, 'x');
        if (offset >= kHugeBytes) {
            sink.done();
            return true;
        }
        const bool isWritten = sink.write(piece.data(), piece.size());
        if (isWritten) {
            hugeBytesSent_ += piece.size();
        }
        return isWritten;
    };
    server_->Post("/huge", [sendHuge](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream", sendHuge);
    });
    server_->Post("/huge-sized", [sendHuge](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(kHugeBytes, "application/octet-stream",
                                      [sendHuge](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          return sendHuge(offset, sink);
                                      });
    });
    // One request per connection: stopping must not wait out an idle keep-alive.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("the loopback server could not bind");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer()
{
    release();
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::release()
{
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

bool LoopbackServer::waitUntilHolding(int count)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this, count] { return holding_ >= count; });
}

std::vector<std::string> LoopbackServer::receivedBodies() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bodies_;
}

namespace {

int boundLoopbackSocket(int& port)
{
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot bind a loopback socket");
    }
    socklen_t length = sizeof address;
    ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return descriptor;
}

}  // namespace

int refusedPort()
{
    int port = 0;
    ::close(boundLoopbackSocket(port));
    return port;
}

SilentServer::SilentServer()
{
    socket_ = boundLoopbackSocket(port_);
    ::listen(socket_, 8);
}

SilentServer::~SilentServer()
{
    ::close(socket_);
}

std::string SilentServer::url() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/services/login.php";
}
