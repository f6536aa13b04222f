#include "PlayThrough.h"

#include <cstdio>
#include <map>

// The shop's road of a new player (signed in, level 1 for three hearts, a
// heart bought for gold, the gold shop's 6-yuan pack billed) with one of the
// server's answers faulted, and the game quitting at the end of the run; then
// the next launch, with the server well. The save and the server's account
// must then hold the same stocks, each sale counted once.
class Ledger : public PlayThrough {
protected:
    static constexpr double kToTheBilledPack = 42.0;
    static constexpr double kNextLaunchSeconds = 5.0;

    // Gold, hearts and the three items, by the server's item numbers.
    std::map<int, std::string> serverStocks() const
    {
        std::map<int, std::string> stocks{{0, "0"}, {1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}};
        for (const Row& row : serverRows("SELECT item_type, amount FROM stocks WHERE item_type < 5")) {
            stocks[std::stoi(row[0])] = row[1];
        }
        return stocks;
    }

    std::map<int, std::string> savedStocks(const std::string& run) const
    {
        return {{0, savedValue(run, "CurrentGold")},
                {1, savedValue(run, "GameBoom")},
                {2, savedValue(run, "GameColor")},
                {3, savedValue(run, "GameMock")},
                {4, savedValue(run, "CurrentHeart")}};
    }
};

TEST_F(Ledger, AfterAFaultedAnswerAndAQuitTheNextLaunchLeavesTheSaveEqualToTheServer)
{
    const struct {
        const char* run;
        const char* fault;
        const char* gold;
        const char* packsBooked;
    } cases[] = {
        // 100 signed in, 100 paid for a heart, 660 billed.
        {"pack-unanswered", "coins_buy.php=no-answer", "660", "1"},
        {"pack-answer-lost", "coins_buy.php=lose-answer", "660", "1"},
        {"pack-refused", "coins_buy.php=status:500", "660", "1"},
        // The answer comes after the game has quit: the server applies it.
        {"pack-out-at-quit", "coins_buy.php=delay:3000", "660", "1"},
        // The heart sale in doubt: the network tip stops the way to the
        // pack; the next launch has the server make the sale once and the
        // game grant it.
        {"hearts-unanswered", "heart_buy.php=no-answer", "0", "0"},
        {"hearts-answer-lost", "heart_buy.php=lose-answer", "0", "0"},
        // Refused: no sale on either side.
        {"hearts-refused", "heart_buy.php=status:500", "100", "0"},
        {"hearts-answered-late", "heart_buy.php=delay:3000", "660", "1"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.run);
        for (const char* file : {"server.sqlite", "server.sqlite-wal", "server.sqlite-shm"}) {
            std::remove(folder_.file(file).c_str());
        }
        startServer({row.fault});
        play(row.run, "shop-gold-pack.txt", kToTheBilledPack, {"--billing", "success"});
        stopServer();

        startServer();
        play(row.run, "", kNextLaunchSeconds);
        stopServer();
        EXPECT_EQ(savedStocks(row.run), serverStocks());
        EXPECT_EQ(savedValue(row.run, "CurrentGold"), row.gold);
        EXPECT_EQ(serverRows("SELECT count(*) FROM purchases WHERE key_id = 2"), std::vector<Row>{{row.packsBooked}});
    }
}
