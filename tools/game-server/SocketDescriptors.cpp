/*
 * Lists the process's open descriptors from /proc/self/fd and asks the kernel for the addresses of
 * those that are sockets. find applies a caller's test to the list from all; the port and address
 * functions suit such a test, since a descriptor that is no socket gives -1 or an empty string.
 */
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

// The list is a snapshot and includes the descriptor opened to read the directory itself, which is
// closed again on return. A read error ends the loop and leaves the entries gathered so far.
std::vector<int> SocketDescriptors::all()
{
    std::vector<int> descriptors;
    std::error_code error;
    std::filesystem::directory_iterator entries("/proc/self/fd", error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        descriptors.push_back(std::atoi(entries->path().filename().c_str()));
    }
    return descriptors;
}

int SocketDescriptors::find(const std::function<bool(int descriptor)>& matches)
{
    for (const int descriptor : all()) {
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

// A listening socket has a local port but no peer, so it gives -1 here.
int SocketDescriptors::remotePort(int descriptor)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? portOf(address) : -1;
}

std::string SocketDescriptors::remoteAddress(int descriptor)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return "";
    }
    // Starts empty so that a peer of another family, such as a Unix socket, comes back as "".
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    }
    return text;
}

}  // namespace gameserver
