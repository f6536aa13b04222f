#include "RawConnection.h"
#include "ServerFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <string>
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
