#pragma once

#include "Fault.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

// The command line of qf-game-server. The key is deliberately not among the
// options: command lines are visible to every user of the machine.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string databasePath = "qf-game-server.sqlite";
    std::string mapsFolder;
    std::string keyFile;
    std::vector<std::pair<std::string, Fault>> faults;
    bool showHelp = false;

    // Null, with error set, for an unknown option or a malformed value.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string usage();
    // The level maps of this build tree.
    static std::string defaultMapsFolder();
};

}  // namespace gameserver
