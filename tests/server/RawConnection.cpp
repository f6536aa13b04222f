/*
 * Opens a loopback TCP socket, writes bytes exactly as given and reads back only as much as the
 * HTTP status line needs. A failed connect leaves socket_ at -1, which the other members take as
 * not open.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

RawConnection::RawConnection(int port)
{
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ >= 0 && ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

RawConnection::~RawConnection()
{
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

bool RawConnection::send(const std::string& bytes)
{
    std::size_t sent = 0;
    while (socket_ >= 0 && sent < bytes.size()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t written = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(written);
    }
    return socket_ >= 0;
}

int RawConnection::replyStatus(int seconds)
{
    std::string reply;
    pollfd wait{socket_, POLLIN, 0};
    char buffer[512];
    while (reply.find("\r\n") == std::string::npos && poll(&wait, 1, seconds * 1000) == 1) {
        const ssize_t received = ::recv(socket_, buffer, sizeof buffer, 0);
        if (received <= 0) {
            break;
        }
        reply.append(buffer, static_cast<std::size_t>(received));
    }
    // "HTTP/1.1 413 Payload Too Large"
    const std::size_t space = reply.find(' ');
    // With the reply above, the space is at index 8, so atoi starts at index 9, reads 413 and
    // stops at the next space.
    return reply.rfind("HTTP/", 0) == 0 && space != std::string::npos ? std::atoi(reply.c_str() + space + 1) : 0;
}
