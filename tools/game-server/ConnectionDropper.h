#pragma once

namespace httplib {
struct Request;
}

namespace gameserver {

// Ends the connection a request came on without a word, for the "no answer"
// fault: the HTTP library offers no way to leave a request unanswered, so the
// socket is found by its two ports and shut down under it.
class ConnectionDropper {
public:
    static bool drop(const httplib::Request& request);
};

}  // namespace gameserver
