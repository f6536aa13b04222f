#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include "HostOutputs.h"
#include "OracleCodec.h"
#include "PlayThrough.h"
#include "QfKeys.h"

namespace {

constexpr int kMainMenuTag = 1;
constexpr const char* kMainMenuBackground = "Interface.png";
// The server's item numbers, and the save's key of each.
const std::map<int, const char*> kStockKeys = {
    {0, "CurrentGold"}, {1, "CurrentBoom"}, {2, "CurrentColor"}, {3, "CurrentMock"}, {4, "CurrentHeart"}};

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
            OracleCodec::decode(OracleCodec::toHex(file), QfKeys::confirmQueueKey());
        EXPECT_TRUE(text.has_value()) << "the queue file does not decipher";
        return parsed(text.value_or("null"));
    }

    // The one player's account; an item without a row holds none.
    std::map<int, int> serverStocks() const
    {
        std::map<int, int> stocks;
        for (const auto& [item, key] : kStockKeys) {
            stocks[item] = 0;
        }
        for (const Row& row : serverRows("SELECT item_type, amount FROM stocks")) {
            stocks[std::stoi(row[0])] = std::stoi(row[1]);
        }
        return stocks;
    }

    // What the save holds of what the server keeps, by the server's item numbers.
    std::map<int, int> savedStocks(const std::string& run) const
    {
        std::map<int, int> stocks;
        for (const auto& [item, key] : kStockKeys) {
            stocks[item] = std::stoi(savedValue(run, key));
        }
        return stocks;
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
    stopServer();
    const Json::Value offline = play("install", "offline-first-start.txt", 380.0);

    // Offline the menus, the map and the level all work; the map's HUD shows
    // the hearts and the gold at the end.
    EXPECT_TRUE(hasLabel(offline, "+23"));
    EXPECT_TRUE(hasLabel(offline, "666"));
    EXPECT_GT(savedLevel("install", 1).bestScore, 0);
    EXPECT_EQ(savedLevel("install", 2).locked, 0) << "the win opened level 2";
    // 15 first hearts, 3 spent on level 1, 1 refilled, 10 with the gift pack,
    // which also gave 666 gold, 5 bombs and 5 path markers.
    const std::map<int, int> expected = {{0, 666}, {1, 5}, {2, 0}, {3, 5}, {4, 23}};
    EXPECT_EQ(savedStocks("install"), expected);
    EXPECT_EQ(savedValue("install", "UserId"), "") << "no login without the server";
    // The hearts spent and refilled and the gift pack's report wait for the server.
    EXPECT_EQ(queueOf("install"), parsed(R"({"data": [{"action": 0, "count": 3, "type": 4},
                                                      {"action": 1, "count": 1, "type": 4}],
                                            "notify": [{"action": 1, "key_id": 0, "star": 0}]})"));

    startServer();
    const Json::Value online = play("install", "", 5.0);

    EXPECT_TRUE(isMainMenuEnabled(online)) << "the start-up exchange ran to its end";
    const std::vector<Row> players = serverRows("SELECT user_id FROM players");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(savedValue("install", "UserId"), players[0][0]);
    EXPECT_EQ(purchaseRows(), (std::vector<Row>{{"1", "0", "0", "notify.php", "1"}}));
    // The server's 15 first hearts and its own grant of the reported gift
    // pack, with the queued hearts: the account holds what the game holds.
    EXPECT_EQ(serverStocks(), expected);
    EXPECT_EQ(savedStocks("install"), expected);
    EXPECT_EQ(queueOf("install"), parsed(R"({"data": null, "notify": null})"));

    const Json::Value again = play("install", "", 5.0);

    EXPECT_TRUE(isMainMenuEnabled(again));
    EXPECT_EQ(purchaseRows().size(), 1u) << "the gift pack is reported once";
    EXPECT_EQ(serverStocks(), expected) << "the hearts are not counted twice";
    EXPECT_EQ(savedStocks("install"), expected);
}

}  // namespace
