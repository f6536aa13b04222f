#include "OpenSslOracle.h"
#include "RawConnection.h"
#include "ServerFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The server's own ends of its open connections: the sockets of this
// process that sit on the server's port and have a peer.
std::vector<int> acceptedSocketsOn(int port)
{
    std::vector<int> sockets;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
            local.sin_family == AF_INET && ntohs(local.sin_port) == port &&
            getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0) {
            sockets.push_back(descriptor);
        }
    }
    return sockets;
}

using Connections = ServerFixture;
using SteadyClock = std::chrono::steady_clock;

// What became of a request sent a piece at a time.
struct Dripped {
    bool isClosed = false;         // by the server, before every piece was sent
    SteadyClock::duration openFor{};
    int status = 0;                // of the reply, once every piece was sent
};

// One piece every 250 ms: each read sees a byte long before any read timeout.
Dripped drip(int port, const std::vector<std::string>& pieces)
{
    RawConnection client(port);
    const SteadyClock::time_point opened = SteadyClock::now();
    Dripped result;
    for (const std::string& piece : pieces) {
        if (!client.send(piece)) {
            result.isClosed = true;
            result.openFor = SteadyClock::now() - opened;
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    result.status = client.replyStatus(5);
    return result;
}

}  // namespace

// A reply leaves in two writes, its head and then its body; held back by
// Nagle's rule, the body would wait for the client's delayed acknowledgement
// of the head, some 40 ms on every reply of the start-up exchange.
TEST_F(Connections, AKeptConnectionSendsEachWriteAtOnce)
{
    RawConnection client(port_);
    ASSERT_TRUE(client.isOpen());
    ASSERT_TRUE(client.send("POST /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n"));
    ASSERT_EQ(client.replyStatus(5), 404);

    const std::vector<int> accepted = acceptedSocketsOn(port_);
    ASSERT_EQ(accepted.size(), 1u);
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    ASSERT_EQ(getsockopt(accepted[0], IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_NE(noDelay, 0);
}

TEST_F(Connections, ARequestNotWholeByItsDeadlineIsClosedWhateverPartIsDripped)
{
    const std::string body = OpenSslOracle::encode("{\"device_id\":\"drip\"}\n", key());
    const std::string head = "POST /services/login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: ";
    const std::string whole = head + std::to_string(body.size()) + "\r\n\r\n" + body;
    std::vector<std::string> inEightPieces;
    for (std::size_t start = 0; start < whole.size(); start += whole.size() / 8 + 1) {
        inEightPieces.push_back(whole.substr(start, whole.size() / 8 + 1));
    }
    // Each of the dripping two would take 12 s to send whole.
    std::vector<std::string> dripsItsHead{head + "48\r\n"};
    std::vector<std::string> dripsItsBody{head + "48\r\n\r\n"};
    for (int piece = 0; piece < 48; ++piece) {
        dripsItsHead.push_back("X-Drip: 1\r\n");
        dripsItsBody.push_back("a");
    }
    const struct {
        const char* name;
        std::vector<std::string> pieces;
        bool isClosed;
    } cases[] = {
        {"a whole request within the deadline", inEightPieces, false},
        {"a head dripped past the deadline", dripsItsHead, true},
        {"a body dripped past the deadline", dripsItsBody, true},
    };
    std::vector<Dripped> results(std::size(cases));
    std::vector<std::thread> clients;
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        clients.emplace_back([&, index] { results[index] = drip(port_, cases[index].pieces); });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    const auto deadline = std::chrono::seconds(gameserver::GameServer::requestDeadlineSeconds);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].name);
        EXPECT_EQ(results[index].isClosed, cases[index].isClosed);
        if (cases[index].isClosed) {
            EXPECT_GE(results[index].openFor, deadline);
        } else {
            EXPECT_EQ(results[index].status, 200);
        }
    }
    EXPECT_TRUE(hasLogged("closed: no whole request within 5000 ms"));
}
