#include "ListenBacklog.h"

#include "SocketDescriptors.h"

#include <sys/socket.h>

namespace gameserver {

bool ListenBacklog::widen(int port)
{
    const int descriptor = SocketDescriptors::find([port](int candidate) {
        int isListening = 0;
        socklen_t length = sizeof isListening;
        return getsockopt(candidate, SOL_SOCKET, SO_ACCEPTCONN, &isListening, &length) == 0 && isListening != 0 &&
               SocketDescriptors::localPort(candidate) == port;
    });
    // listen on a listening socket only sets its backlog anew.
    return descriptor >= 0 && listen(descriptor, SOMAXCONN) == 0;
}

}  // namespace gameserver
