#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include "ChildServer.h"
#include "HostOutputs.h"
#include "FoundationWorld.h"
#include "OpenSslOracle.h"
#include "PlayThrough.h"
#include "QfKeys.h"

namespace {

constexpr int kMainMenuTag = 1;
constexpr const char* kMainMenuBackground = "Interface.png";

// What the offline first start leaves: 15 first hearts, 3 spent on level 1,
// 1 refilled, 10 with the gift pack, which also gave 666 gold, 5 bombs and 5
// path markers; the hearts spent and refilled and the gift pack's report
// queued for the server.
const std::map<int, int> kOfflineStocks = {{0, 666}, {1, 5}, {2, 0}, {3, 5}, {4, 23}};
constexpr const char* kHeartRecords = R"([{"action": 0, "count": 3, "type": 4}, {"action": 1, "count": 1, "type": 4}])";
constexpr const char* kGiftPackReport = R"([{"action": 1, "key_id": 0, "star": 0}])";

Json::Value parsed(const std::string& text)
{
    Json::Value root;
    EXPECT_TRUE(Json::Reader().parse(text, root)) << text;
    return root;
}

// A first start without the server, then the same install with it: what the
// game did offline waits in its confirmation queue and reaches the server at
// the next start-up, once.
class OfflineStart : public PlayThrough {
protected:
    // The queue file of the run, deciphered by OpenSSL and zlib apart from the game.
    Json::Value queueOf(const std::string& run) const
    {
        const std::string file = hosttest::readFile(writableOf(run) + "HttpConfirmData");
        const std::optional<std::string> text =
            OpenSslOracle::decode(OpenSslOracle::toHex(file), QfKeys::confirmQueueKey());
        EXPECT_TRUE(text.has_value()) << "the queue file does not decipher";
        // The records' ids are random; what they hold is compared.
        return FoundationWorld::withoutIds(parsed(text.value_or("null")));
    }

    SaveFileInspector::LevelCell savedLevel(const std::string& run, int level) const
    {
        for (const SaveFileInspector::LevelCell& cell : saveOf(run)->levelCells()) {
            if (cell.level == level) {
                return cell;
            }
        }
        ADD_FAILURE() << "no row of level " << level;
        return {};
    }

    // The first start, the server stopped.
    Json::Value playOffline(const std::string& run)
    {
        stopServer();
        return play(run, "offline-first-start.txt", 380.0);
    }

    // A value of the settings store as its file holds it: "<true />", "<false />", ...
    std::string settingOf(const std::string& run, const std::string& key) const
    {
        const std::string file = hosttest::readFile(writableOf(run) + "UserDefault.plist");
        const std::size_t keyAt = file.find("<key>" + key + "</key>");
        const std::size_t valueAt = file.find('<', file.find("</key>", keyAt) + 1);
        if (keyAt == std::string::npos || valueAt == std::string::npos) {
            return "<missing>";
        }
        return file.substr(valueAt, file.find('>', valueAt) + 1 - valueAt);
    }

    std::vector<Row> purchaseRows() const
    {
        return serverRows("SELECT action, key_id, star, source, granted FROM purchases");
    }

    // The main menu's background is up and its menu takes taps.
    static bool isMainMenuEnabled(const Json::Value& dump)
    {
        const Json::Value background = findNode(dump, [](const Json::Value& node) {
            return node["texture"].asString().find(kMainMenuBackground) != std::string::npos;
        });
        const Json::Value menu = findNode(dump, [](const Json::Value& node) {
            return node["kind"].asString() == "menu" && node["tag"].asInt() == kMainMenuTag;
        });
        return !background.isNull() && !menu.isNull() && menu["enabled"].asBool();
    }

    static bool hasLabel(const Json::Value& dump, const std::string& text)
    {
        return !findNode(dump, [&text](const Json::Value& node) {
                    return node["kind"].asString() == "label" && node["text"].asString() == text;
                }).isNull();
    }
};

TEST_F(OfflineStart, WhatWasDoneWithoutTheServerReachesItOnceAtTheNextStart)
{
    const Json::Value offline = playOffline("install");

    // Offline the menus, the map and the level all work; the map's HUD shows
    // the hearts and the gold at the end.
    EXPECT_TRUE(hasLabel(offline, "+23"));
    EXPECT_TRUE(hasLabel(offline, "666"));
    EXPECT_GT(savedLevel("install", 1).bestScore, 0);
    EXPECT_EQ(savedLevel("install", 2).locked, 0) << "the win opened level 2";
    // Level 1 was played from its shipped map where it lies: none was copied.
    EXPECT_TRUE(std::filesystem::is_empty(writableOf("install") + "maps"));
    EXPECT_NE(logOf("install").find("logic map path:" QF_SHIPPED_MAPS "/1\n"), std::string::npos);
    EXPECT_EQ(savedStocks("install"), kOfflineStocks);
    EXPECT_EQ(savedValue("install", "UserId"), "") << "no login without the server";
    EXPECT_EQ(settingOf("install", "isNetOpen"), "<false />");
    const Json::Value queued = queueOf("install");
    EXPECT_EQ(queued["data"], parsed(kHeartRecords));
    EXPECT_EQ(queued["notify"], parsed(kGiftPackReport));

    startServer();
    const Json::Value online = play("install", "", 5.0);

    EXPECT_TRUE(isMainMenuEnabled(online)) << "the start-up exchange ran to its end";
    EXPECT_EQ(settingOf("install", "isNetOpen"), "<true />");
    const std::vector<Row> players = serverRows("SELECT user_id FROM players");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(savedValue("install", "UserId"), players[0][0]);
    EXPECT_EQ(purchaseRows(), (std::vector<Row>{{"1", "0", "0", "notify.php", "1"}}));
    // The server's 15 first hearts and its own grant of the reported gift
    // pack, with the queued hearts: the account holds what the game holds.
    EXPECT_EQ(serverStocks(), kOfflineStocks);
    EXPECT_EQ(savedStocks("install"), kOfflineStocks);
    EXPECT_EQ(queueOf("install"), parsed(R"({"data": null, "notify": null})"));

    const Json::Value again = play("install", "", 5.0);

    EXPECT_TRUE(isMainMenuEnabled(again));
    EXPECT_EQ(purchaseRows().size(), 1u) << "the gift pack is reported once";
    EXPECT_EQ(serverStocks(), kOfflineStocks) << "the hearts are not counted twice";
    EXPECT_EQ(savedStocks("install"), kOfflineStocks);
}

// The server is back but refuses the change records: the report it took is
// gone from the queue, the records wait for the next start.
TEST_F(OfflineStart, RecordsTheServerRefusedWaitForTheNextStartAndTheReportIsNotSentAgain)
{
    playOffline("install");
    ASSERT_EQ(queueOf("install")["notify"], parsed(kGiftPackReport));
    {
        // On the stopped server's port, which the game is given while the fixture's server is down.
        const std::string port = serverUrl().substr(serverUrl().rfind(':') + 1);
        const ChildServer refusing({"--port", port, "--database", folder_.file("server.sqlite"), "--maps",
                                    QF_SHIPPED_MAPS, "--fault", "data.php=status:503"},
                                   {}, folder_.file("refusing-server.log"));
        ASSERT_GT(refusing.port(), 0) << refusing.errorOutput();
        EXPECT_TRUE(isMainMenuEnabled(play("install", "", 5.0))) << "a refusal ends the exchange quietly";
    }
    EXPECT_EQ(settingOf("install", "isNetOpen"), "<false />");
    EXPECT_EQ(purchaseRows().size(), 1u);
    const Json::Value waiting = queueOf("install");
    EXPECT_EQ(waiting["data"], parsed(kHeartRecords));
    EXPECT_TRUE(waiting["notify"].isNull()) << waiting;
    // Only the gift pack's 10 hearts on top of the server's 15 first ones.
    EXPECT_EQ(serverStocks().at(4), 25);

    startServer();
    play("install", "", 5.0);

    EXPECT_EQ(settingOf("install", "isNetOpen"), "<true />");
    EXPECT_EQ(purchaseRows().size(), 1u) << "the gift pack is reported once";
    EXPECT_EQ(serverStocks(), kOfflineStocks);
    EXPECT_EQ(savedStocks("install"), kOfflineStocks);
    EXPECT_EQ(queueOf("install"), parsed(R"({"data": null, "notify": null})"));
}

}  // namespace
