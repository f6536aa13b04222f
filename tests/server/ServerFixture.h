#pragma once

#include "GameServer.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct ServerReply {
    bool isAnswered = false;
    int status = 0;
    std::string body;
    // The reply decoded with the test's own codec, when it decodes.
    std::optional<Json::Value> json;
};

// A game server started in-process on a free loopback port, over a fresh
// state file, a maps folder and a calendar the test moves by hand.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void startServer();
    void stopServer();
    void writeMap(int level, const std::string& bytes);

    // As the game sends it: the compact JSON text with its line feed, encoded
    // under the test build's serverDataKey.
    ServerReply post(const std::string& endpoint, const Json::Value& request);
    ServerReply postBody(const std::string& endpoint, const std::string& body, const char* contentType = "text/plain");

    std::string login(const std::string& deviceId);
    // The request members plus the player's "user_id".
    static Json::Value asUser(const std::string& userId, Json::Value members = Json::Value(Json::objectValue));
    // The server's account of the player, through an empty "data.php" batch.
    Json::Value lastData(const std::string& userId);
    // Runs the sqlite3 tool on the state file; its output, trimmed.
    std::string sqlite(const std::string& sql) const;

    // True when a line the server logged so far holds `text`.
    bool hasLogged(const std::string& text) const;

    static std::string gameJson(const Json::Value& value);
    static const std::string& key();

    TempFolder folder_{"game-server"};
    std::filesystem::path mapsFolder_;
    std::filesystem::path databasePath_;
    std::atomic<std::int64_t> today_{19000};
    std::unique_ptr<gameserver::GameServer> server_;
    int port_ = -1;
    mutable std::mutex logMutex_;
    std::vector<std::string> logLines_;
};
