#include "PlayThrough.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

// The shop's road of a new player (signed in, level 1 for three hearts, a
// heart bought for gold, the gold shop's 6-yuan pack billed) with one of the
// server's answers faulted, and the game quitting at the end of the run; then
// the next launch, with the server well. The save and the server's account
// must then hold the same stocks, each sale counted once.
class Ledger : public PlayThrough {
protected:
    static constexpr double kToTheBilledPack = 42.0;
    static constexpr double kNextLaunchSeconds = 5.0;
    static constexpr double kOneShotWinSeconds = 9.0;
    static constexpr double kEntryLevelStartedSeconds = 22.0;
    static constexpr int kBubbleFieldTag = 152;
    static constexpr double kBackOnTheMapSeconds = 32.5;
    static constexpr double kHeartBoughtSeconds = 38.0;
    static constexpr int kWinVideoLevel = 9;
    // The shot at 3 s frees the friend; the win's video has ended, and its
    // reward been asked for, by 7 s.
    static constexpr double kWinVideoAskedSeconds = 7.0;
    static constexpr double kWinVideoSeconds = 10.0;
    // The server's item numbers.
    static constexpr int kGoldItem = 0;
    static constexpr int kBombItem = 1;
    // Long enough for the quit, wall-clock seconds after the request, to
    // come well before the answer whatever the machine's load.
    static constexpr int kAnswerHeldMilliseconds = 5000;
    static constexpr double kQuitAfterTheRequest = 2.5;

    enum class Server { Faulted, Down, Reset };
    struct GrantCase {
        const char* run;
        Server server;
        const char* fault;
        double quitAt;
        const char* gold;
        const char* giftPacksBooked;
    };

    // The session of grants (sign-in, the gift pack, the map's gold video)
    // with one request faulted and the game quitting at `quitAt`, or with the
    // server down for the whole session, or forgotten (its state removed)
    // after it; then two launches with the server well. The save and the
    // server's account must then hold the same stocks, each grant counted once.
    void playGrantSession(const GrantCase& row)
    {
        SCOPED_TRACE(row.run);
        stopServer();
        removeServerState();
        if (row.server == Server::Faulted) {
            startServer({row.fault});
        } else if (row.server == Server::Reset) {
            startServer();
        }
        play(row.run, "ledger-session.txt", row.quitAt);
        stopServer();
        if (row.server == Server::Reset) {
            removeServerState();
        }
        launchTwiceWithTheServerWell(row.run, row.gold);
        EXPECT_EQ(serverRows("SELECT count(*) FROM purchases WHERE action = 1"),
                  std::vector<Row>{{row.giftPacksBooked}});
    }

    struct EntryCase {
        const char* run;
        const char* fault;
    };

    // Levels 2 and 3 won on boards of the test's own, a shot each: with
    // three levels open the entry dialog sells its first item.
    void openTheDialogsFirstItem(const std::string& run)
    {
        for (int level : {2, 3}) {
            writeMap(run, level, friendAloneBoard());
            play(run, "shot-up.txt", kOneShotWinSeconds, {"--level", std::to_string(level)});
        }
    }

    // A bomb bought for gold in level 4's entry dialog and the level started,
    // with the server's data.php, which carries the dialog's records, faulted
    // then and at the next start, and the game quitting each time; then two
    // launches with the server well. The save and the server's account must
    // hold the same stocks, the gold spent and the bomb gained counted once.
    void playEntryPurchase(const EntryCase& row)
    {
        SCOPED_TRACE(row.run);
        restartFaultedFrom(row.run, Start::DialogsFirstItemOpen, {row.fault});
        const Json::Value started = play(row.run, "entry-dialog-item.txt", kEntryLevelStartedSeconds);
        EXPECT_FALSE(findTag(started, kBubbleFieldTag).isNull()) << "the level started";
        play(row.run, "", kNextLaunchSeconds);
        stopServer();
        // 100 signed in and 666 in the gift pack, 300 paid for the bomb.
        launchTwiceWithTheServerWell(row.run, "466");
        // 5 in the gift pack, 1 bought.
        EXPECT_EQ(savedValue(row.run, "CurrentBoom"), "6");
    }

    // Two launches with the server (started here) well; the save must then
    // hold the server's stocks, and the gold given.
    void launchTwiceWithTheServerWell(const std::string& run, const char* gold)
    {
        startServer();
        play(run, "", kNextLaunchSeconds);
        play(run, "", kNextLaunchSeconds);
        EXPECT_EQ(savedStocks(run), serverStocks());
        EXPECT_EQ(savedValue(run, "CurrentGold"), gold);
    }

    // Where the player stands at the launch that sends the request; every
    // start but a new player's is played headless, with the server well.
    enum class Start { NewPlayer, BackOnTheMap, HeartBought, DialogsFirstItemOpen, BombBought, LevelNineAhead };

    void prepareStart(const std::string& run, Start start)
    {
        switch (start) {
        case Start::NewPlayer:
            break;
        case Start::BackOnTheMap:
            // Signed in (100 gold), level 1 left for the map (12 hearts).
            play(run, "ledger-session.txt", kBackOnTheMapSeconds);
            break;
        case Start::HeartBought:
            // Back on the map, the 100 gold spent on a heart.
            play(run, "shop-gold-pack.txt", kHeartBoughtSeconds);
            break;
        case Start::DialogsFirstItemOpen:
            openTheDialogsFirstItem(run);
            break;
        case Start::BombBought:
            openTheDialogsFirstItem(run);
            play(run, "entry-dialog-item.txt", kEntryLevelStartedSeconds);
            break;
        case Start::LevelNineAhead:
            // Logged in, with a board of one shot for level 9, whose win
            // starts a rewarded video.
            play(run, "", kNextLaunchSeconds);
            writeMap(run, kWinVideoLevel, friendAloneBoard());
            break;
        }
    }

    // A new server state, the start prepared with the server well, then the
    // server started again with the faults.
    void restartFaultedFrom(const std::string& run, Start start, const std::vector<std::string>& faults)
    {
        stopServer();
        removeServerState();
        startServer();
        prepareStart(run, start);
        stopServer();
        startServer(faults);
    }

    struct QuitCase {
        const char* run;
        Start start;
        const char* script;
        std::vector<std::string> extra;
        const char* endpoint;
        // The game time of the script's touch that sends the request, or of
        // the start-up exchange that does.
        double requestAt;
        // The server's item the request changes, and its count when the
        // game has quit, the request not yet handled.
        int heldItem;
        int heldCount;
        const char* gold;
        const char* bookingsQuery;
        const char* booked;
    };

    // The game quits, as Ctrl-C quits it, while the server holds the answer
    // to the row's request; the server handles the request after the quit.
    // The next launches, with the server well, must leave the save equal to
    // the server's account, the request counted once.
    void quitWithTheRequestOut(const QuitCase& row)
    {
        SCOPED_TRACE(row.run);
        restartFaultedFrom(row.run, row.start,
                           {std::string(row.endpoint) + "=delay:" + std::to_string(kAnswerHeldMilliseconds)});
        playUntilInterrupted(row.run, row.script, row.requestAt + kQuitAfterTheRequest, row.extra);
        EXPECT_EQ(serverStocks().at(row.heldItem), row.heldCount) << "the answer was still held at the quit";
        EXPECT_TRUE(serverChangesItem(row.heldItem, row.heldCount)) << "the request was out at the quit";
        stopServer();
        launchTwiceWithTheServerWell(row.run, row.gold);
        EXPECT_EQ(serverRows(row.bookingsQuery), std::vector<Row>{{row.booked}});
    }

    // Whether the server's count of the item moves from `count` within two
    // holds of the answer: it does once the server handles the request it
    // held past the quit.
    bool serverChangesItem(int item, int count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * kAnswerHeldMilliseconds);
        while (serverStocks().at(item) == count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    void removeServerState()
    {
        for (const char* file : {"server.sqlite", "server.sqlite-wal", "server.sqlite-shm"}) {
            std::remove(folder_.file(file).c_str());
        }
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
        removeServerState();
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

TEST_F(Ledger, AfterAFaultedGrantAndAQuitTheNextLaunchesLeaveTheSaveEqualToTheServer)
{
    // The whole session grants 100 gold signed in, 666 in the gift pack and
    // 100 for the video. A sign-in or video that fails shows the network
    // prompt, which the script does not close: the session ends there.
    const GrantCase cases[] = {
        {"signin-unanswered", Server::Faulted, "check.php=no-answer", 43.0, "0", "0"},
        {"signin-refused", Server::Faulted, "check.php=status:500", 43.0, "0", "0"},
        {"gift-unanswered", Server::Faulted, "gift_buy.php=no-answer", 43.0, "866", "1"},
        {"gift-answer-lost", Server::Faulted, "gift_buy.php=lose-answer", 43.0, "866", "1"},
        {"gift-refused", Server::Faulted, "gift_buy.php=status:500", 43.0, "866", "1"},
        {"video-unanswered", Server::Faulted, "ad_bonus.php=no-answer", 43.0, "766", "1"},
        {"video-refused", Server::Faulted, "ad_bonus.php=status:500", 43.0, "766", "1"},
        // No sign-in and no video without the server; the gift pack is
        // booked by the next launch.
        {"server-down", Server::Down, "", 43.0, "666", "1"},
        // The new account takes the save's stocks; the old one's bookings are gone.
        {"server-reset", Server::Reset, "", 43.0, "866", "0"},
    };
    for (const GrantCase& row : cases) {
        playGrantSession(row);
    }
}

// Each row's request out when the game quits: the next launches must leave
// the save equal to the server's account, the request counted once.
TEST_F(Ledger, AQuitWithARequestOutLeavesTheSaveEqualToTheServerAfterTheNextLaunches)
{
    const char* const signinsBooked = "SELECT count(*) FROM signin_grants";
    const char* const giftPacksBooked = "SELECT count(*) FROM purchases WHERE action = 1";
    const char* const videosBooked = "SELECT sum(views) FROM ad_views";
    const char* const goldPacksBooked = "SELECT count(*) FROM purchases WHERE key_id = 2";
    const char* const heartsHeld = "SELECT amount FROM stocks WHERE item_type = 4";
    const char* const bombsHeld = "SELECT amount FROM stocks WHERE item_type = 1";
    const QuitCase cases[] = {
        // The first day's sign button: 100 gold.
        {"signin-out-at-quit", Start::NewPlayer, "signin-first-day.txt", {}, "check.php", 5.0, kGoldItem, 0, "100",
         signinsBooked, "1"},
        // The gift pack's receive button, after 100 signed in: 666 more.
        {"gift-out-at-quit", Start::BackOnTheMap, "later-launch-gift-pack.txt", {}, "gift_buy.php", 6.5, kGoldItem,
         100, "766", giftPacksBooked, "1"},
        // The map's gold video, after 100 signed in: 100 more.
        {"video-out-at-quit", Start::BackOnTheMap, "later-launch-map-video.txt", {}, "ad_bonus.php", 5.0, kGoldItem,
         100, "200", videosBooked, "1"},
        // The billed 6-yuan pack, after 100 signed in and spent on a heart: 660.
        {"pack-out-at-quit", Start::HeartBought, "shop-again.txt", {"--billing", "success"}, "coins_buy.php", 9.5,
         kGoldItem, 0, "660", goldPacksBooked, "1"},
        // One heart for the 100 signed in: 12 hearts back from level 1, 13.
        {"hearts-out-at-quit", Start::BackOnTheMap, "later-launch-heart.txt", {}, "heart_buy.php", 6.5, kGoldItem,
         100, "0", heartsHeld, "13"},
        // The entry dialog's bomb, bought for 300 of the 766 signed in and
        // given by the gift pack, goes to the server with the next start's
        // exchange, which follows the launch's requests within a second.
        {"entry-out-at-quit", Start::BombBought, "", {}, "data.php", 1.0, kGoldItem, 766, "466", bombsHeld, "6"},
    };
    for (const QuitCase& row : cases) {
        quitWithTheRequestOut(row);
    }
}

// The client posts a request again, once, when its connection dies before
// the answer: the video's reward must still be granted once on the server.
TEST_F(Ledger, AVideoWhoseAnswerIsLostIsGrantedOnceOnTheServer)
{
    stopServer();
    removeServerState();
    startServer({"ad_bonus.php=lose-answer"});
    play("video-answer-lost", "ledger-session.txt", 43.0);
    EXPECT_EQ(serverRows("SELECT views FROM ad_views"), std::vector<Row>{{"1"}});
    // 100 signed in, 666 in the gift pack, 100 for the video.
    EXPECT_EQ(serverStocks().at(0), 866);
}

// A grant the server makes itself (the day signed, the video's reward) and
// whose answer is lost reaches the save at the next start: the data.php
// exchange would not bring the server's count back (it answers "data_status"
// true), so only the journaled request's replay can.
TEST_F(Ledger, AGrantTheServerMadeWhoseAnswerWasLostReachesTheSaveOnce)
{
    const GrantCase cases[] = {
        {"signin-answer-lost", Server::Faulted, "check.php=lose-answer", 43.0, "100", "0"},
        {"video-answer-lost", Server::Faulted, "ad_bonus.php=lose-answer", 43.0, "866", "1"},
    };
    for (const GrantCase& row : cases) {
        playGrantSession(row);
    }
}


TEST_F(Ledger, AfterAFaultedEntryDialogPurchaseAndAQuitTheSaveEqualsTheServer)
{
    const EntryCase cases[] = {
        {"entry-unanswered", "data.php=no-answer"},
        {"entry-answer-lost", "data.php=lose-answer"},
        {"entry-refused", "data.php=status:500"},
        // The headless host holds each frame until the network has
        // answered: a delayed answer comes, late in wall time only.
        {"entry-answered-late", "data.php=delay:3000"},
    };
    for (const EntryCase& row : cases) {
        playEntryPurchase(row);
    }
}

// Level 9's win starts a rewarded video, whose reward the server grants
// ("ad_bonus.php"; a new account's first level video pays a bomb). With
// that request faulted, or out when the game quits, the next launches must
// leave the save equal to the server's account, the video counted once.
TEST_F(Ledger, AWinsVideoRewardFaultedOrOutAtAQuitIsCountedOnceAndTheSaveEqualsTheServer)
{
    const char* const videosBooked = "SELECT coalesce(sum(views), 0) FROM ad_views";
    const struct {
        const char* run;
        const char* fault;
        const char* bombs;
        const char* views;
    } cases[] = {
        // Granted, its answer lost: the next start's replay of the video's
        // report brings the server's reward to the save.
        {"win-video-answer-lost", "ad_bonus.php=lose-answer", "1", "1"},
        // The server never heard of the video, so the next start's replay of
        // its report grants nothing; refused: no reward on either side.
        {"win-video-unanswered", "ad_bonus.php=no-answer", "0", "0"},
        {"win-video-refused", "ad_bonus.php=status:500", "0", "0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.run);
        restartFaultedFrom(row.run, Start::LevelNineAhead, {row.fault});
        play(row.run, "shot-up.txt", kWinVideoSeconds, {"--level", std::to_string(kWinVideoLevel)});
        stopServer();
        launchTwiceWithTheServerWell(row.run, "0");
        EXPECT_EQ(savedValue(row.run, "CurrentBoom"), row.bombs);
        EXPECT_EQ(serverRows(videosBooked), std::vector<Row>{{row.views}});
    }
    quitWithTheRequestOut({"win-video-out-at-quit", Start::LevelNineAhead, "shot-up.txt",
                           {"--level", std::to_string(kWinVideoLevel)}, "ad_bonus.php", kWinVideoAskedSeconds,
                           kBombItem, 0, "0", videosBooked, "1"});
}
