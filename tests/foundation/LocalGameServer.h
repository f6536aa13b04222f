#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "GameServer.h"

// The game's own server in this process, on a free port of 127.0.0.1, over a
// state file and a maps folder of the test's (the folder is made when
// missing), with the game's key and a day of the test's choosing.
class LocalGameServer {
public:
    static constexpr std::int64_t kDefaultDay = 19000;

    LocalGameServer(const std::string& databasePath, const std::string& mapsFolder,
                    std::function<std::int64_t()> today = [] { return kDefaultDay; });
    // The game's kept-alive connections are closed first, or the server waits them out.
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // The listening port; -1 when the server did not open or start (a test failure too).
    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string address() const;
    // The server itself, for the faults and builds a test sets.
    gameserver::GameServer& get() const { return *server_; }

private:
    std::unique_ptr<gameserver::GameServer> server_;
    int port_ = -1;
};
