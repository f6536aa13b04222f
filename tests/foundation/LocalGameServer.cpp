/*
 * Runs the game server inside the test process on the loopback address, with the caller's
 * database, maps folder and date function.
 */
#include "LocalGameServer.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/HttpClient.h"
#include "QfKeys.h"

LocalGameServer::LocalGameServer(const std::string& databasePath, const std::string& mapsFolder,
                                 std::function<std::int64_t()> today)
{
    std::filesystem::create_directories(mapsFolder);
    gameserver::GameServerSettings settings;
    settings.databasePath = databasePath;
    settings.mapsFolder = mapsFolder;
    settings.key = QfKeys::serverDataKey();
    settings.today = std::move(today);
    server_ = gameserver::GameServer::open(settings);
    if (!server_) {
        // Does not end the test by itself, and without a server there is nothing to start, hence
        // the return.
        ADD_FAILURE() << "the game server did not open " << databasePath;
        return;
    }
    // Port 0 lets the system choose a free one.
    port_ = server_->start("127.0.0.1", 0);
    EXPECT_GT(port_, 0) << "the game server did not start";
}

LocalGameServer::~LocalGameServer()
{
    engine::HttpClient::destroyInstance();
    server_.reset();
}

std::string LocalGameServer::address() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}
