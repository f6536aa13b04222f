#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gameserver {

// The HTTP library keeps its sockets to itself; the few things the server
// must do to one of them go through its descriptor, found among the
// process's open files.
class SocketDescriptors {
public:
    // Every open descriptor of the process.
    static std::vector<int> all();
    // The first open descriptor that `matches`, or -1.
    static int find(const std::function<bool(int descriptor)>& matches);
    // The local port of a socket, -1 when it is none.
    static int localPort(int descriptor);
    static int remotePort(int descriptor);
    // The peer's address as text ("127.0.0.1"), "" when it is none.
    static std::string remoteAddress(int descriptor);
};

}  // namespace gameserver
