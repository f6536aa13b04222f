#pragma once

namespace gameserver {

// The HTTP library listens with a backlog of 5: in a burst of connections
// the handshakes past it are dropped and tried again only a second later.
class ListenBacklog {
public:
    // Raises the backlog of the socket listening on `port` to the system's
    // largest; false when there is no such socket.
    static bool widen(int port);
};

}  // namespace gameserver
