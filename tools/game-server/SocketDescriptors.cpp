#include "SocketDescriptors.h"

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

}  // namespace

int SocketDescriptors::find(const std::function<bool(int descriptor)>& matches)
{
    std::error_code error;
    std::filesystem::directory_iterator descriptors("/proc/self/fd", error);
    for (; !error && descriptors != std::filesystem::directory_iterator(); descriptors.increment(error)) {
        const int descriptor = std::atoi(descriptors->path().filename().c_str());
        if (matches(descriptor)) {
            return descriptor;
        }
    }
    return -1;
}

int SocketDescriptors::localPort(int descriptor)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? portOf(address) : -1;
}

int SocketDescriptors::remotePort(int descriptor)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? portOf(address) : -1;
}

}  // namespace gameserver
