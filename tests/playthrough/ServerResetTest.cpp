#include <filesystem>

#include "PlayThrough.h"

// A player with gold bought and hearts spent, then the server's database
// removed: the game's user id is unknown to the new server. The next launch
// is refused, logs in again and gives the new account what the save holds;
// the launch after it finds the two equal and plays on with the new id.
class ServerReset : public PlayThrough {
protected:
    void resetServer()
    {
        stopServer();
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(folder_.file(std::string("server.sqlite") + suffix));
        }
        startServer();
    }
};

TEST_F(ServerReset, TheNextLaunchLogsInAgainAndTheNewAccountHoldsTheSavesStocks)
{
    // 100 gold signed in, 100 paid for a heart, the 660 gold of a billed pack.
    play("player", "shop-gold-pack.txt", 42.0, {"--billing", "success"});
    ASSERT_EQ(savedValue("player", "CurrentGold"), "660");
    const std::string forgottenId = savedValue("player", "UserId");
    resetServer();

    play("player", "", 5.0);
    EXPECT_NE(savedValue("player", "UserId"), forgottenId);
    const std::vector<Row> players = serverRows("SELECT user_id FROM players");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0][0], savedValue("player", "UserId"));
    EXPECT_EQ(serverStocks(), savedStocks("player"));
    EXPECT_EQ(savedStocks("player").at(0), 660) << "the gold is kept";

    // The hearts spent before the reset are part of those stocks: they are
    // not replayed on top.
    play("player", "", 5.0);
    EXPECT_EQ(serverStocks(), savedStocks("player"));
    EXPECT_EQ(serverRows("SELECT COUNT(*) FROM players"), (std::vector<Row>{{"1"}}));
}
