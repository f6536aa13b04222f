#pragma once

namespace httplib {
struct Request;
}

namespace gameserver {

// Ends the connection a request came on, which the HTTP library offers no
// way to do: the socket is found by its two ports and shut down under it.
class ConnectionDropper {
public:
    // Without a word, for the "no answer" fault.
    static bool drop(const httplib::Request& request);
    // Once a refusal is sent while the body is still arriving: the rest is
    // never read, and the client learns at once that it need not send it.
    static bool reset(const httplib::Request& request);
    // The same for a socket by its descriptor.
    static bool resetSocket(int descriptor);
};

}  // namespace gameserver
