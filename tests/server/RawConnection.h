#pragma once

#include <string>

// A plain TCP connection to 127.0.0.1, for requests no well-behaved HTTP
// client would send: bodies framed by hand, heads sent a line at a time.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isOpen() const { return socket_ >= 0; }
    // False once the peer has closed or reset the connection.
    bool send(const std::string& bytes);
    // The status of the reply that arrives within `seconds`; 0 for none.
    int replyStatus(int seconds);

private:
    int socket_ = -1;
};
