#include "ConnectionDropper.h"

#include "SocketDescriptors.h"

#include <httplib.h>

#include <sys/socket.h>

namespace gameserver {

namespace {

int socketOf(const httplib::Request& request)
{
    return SocketDescriptors::find([&request](int descriptor) {
        return SocketDescriptors::localPort(descriptor) == request.local_port &&
               SocketDescriptors::remotePort(descriptor) == request.remote_port;
    });
}

}  // namespace

bool ConnectionDropper::drop(const httplib::Request& request)
{
    const int descriptor = socketOf(request);
    return descriptor >= 0 && shutdown(descriptor, SHUT_RDWR) == 0;
}

bool ConnectionDropper::reset(const httplib::Request& request)
{
    return resetSocket(socketOf(request));
}

bool ConnectionDropper::resetSocket(int descriptor)
{
    // Without a linger of 0 the closed socket would sit with a shut window,
    // and a client still sending would stall instead of hearing the reset.
    const linger abortive{1, 0};
    return descriptor >= 0 && setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive) == 0 &&
           shutdown(descriptor, SHUT_RDWR) == 0;
}

}  // namespace gameserver
