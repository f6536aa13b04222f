#pragma once

#include <string>

namespace engine {

// The game server's base address, given by the platform (the host's
// --server): the plain-HTTP address with its path "/services/", to which the
// game appends an endpoint's name. Empty when no server was given.
class ServerAddress {
public:
    // An address without the "/services/" path gets it.
    static void set(const std::string& serverUrl);
    static const std::string& get();
};

}  // namespace engine
