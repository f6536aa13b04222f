#include "ConnectionDropper.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>

namespace gameserver {

namespace {

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

bool hasPorts(int socket, int localPort, int remotePort)
{
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localLength = sizeof local;
    socklen_t remoteLength = sizeof remote;
    return getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localLength) == 0 &&
           getpeername(socket, reinterpret_cast<sockaddr*>(&remote), &remoteLength) == 0 &&
           portOf(local) == localPort && portOf(remote) == remotePort;
}

}  // namespace

bool ConnectionDropper::drop(const httplib::Request& request)
{
    std::error_code error;
    std::filesystem::directory_iterator descriptors("/proc/self/fd", error);
    for (; !error && descriptors != std::filesystem::directory_iterator(); descriptors.increment(error)) {
        const int descriptor = std::atoi(descriptors->path().filename().c_str());
        if (hasPorts(descriptor, request.local_port, request.remote_port)) {
            return shutdown(descriptor, SHUT_RDWR) == 0;
        }
    }
    return false;
}

}  // namespace gameserver
