#pragma once

#include <functional>

namespace gameserver {

// The HTTP library keeps its sockets to itself; the few things the server
// must do to one of them go through its descriptor, found among the
// process's open files.
class SocketDescriptors {
public:
    // The first open descriptor that `matches`, or -1.
    static int find(const std::function<bool(int descriptor)>& matches);
    // The local port of a socket, -1 when it is none.
    static int localPort(int descriptor);
    static int remotePort(int descriptor);
};

}  // namespace gameserver
