/*
 * Checks the requests the main menu sends when it starts, with the real server answering, failing
 * or absent. A test prepares the save, the queue, the map files or a server fault, shows the menu
 * and runs frames until the menu can be used again. It then compares the steps of the reply count,
 * the exchanges the proxy kept and what the game stored. Map files have to be written before the
 * server starts and a fault set after it, both ahead of the menu, whose first request goes out at
 * once.
 */
#include "MapWorld.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "GameServer.h"
#include "OpenSslOracle.h"
#include "board/LogicMap.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/HttpGameData.h"
#include "foundation/SqliteDatabase.h"
#include "foundation/SqliteStatement.h"
#include "map/HttpLoading.h"
#include "map/LevelScene.h"
#include "map/MainLayer.h"
#include "map/MainScene.h"
#include "engine/Director.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ServerAddress.h"
#include "engine/UserDefault.h"

namespace {

// The 26-byte map of 2 x 3 cells: a plain, an empty, a spreading, a friend and a wooden cell.
const std::string kDownloadHex = "02000000030000004e6f304e6f314e64305370324b7933576434";

Json::Value parsed(const std::string& text)
{
    Json::Value value;
    GameJson::parse(text, value);
    return value;
}

class StartupExchange : public MapWorld {
protected:
    // Runs the exchange to its end and records every value the reply count
    // took, starting with the 7 it starts from.
    std::vector<int> runExchange(MainLayer* menu)
    {
        std::vector<int> counts{menu->getPendingReplies()};
        // The count is read before the menu is looked at, so the value that comes with the end is
        // kept too. A value that comes and goes between two polls is not seen. On a time-out the
        // expectation fails, but the counts so far are still returned.
        EXPECT_TRUE(runUntil([&] {
            if (menu->getPendingReplies() != counts.back()) {
                counts.push_back(menu->getPendingReplies());
            }
            return menu->getMainMenu()->isEnabled();
        }));
        return counts;
    }

    static int storedMapVersion()
    {
        // A missing key reads as 1 as well, so this cannot tell a stored 1 from nothing stored.
        return engine::UserDefault::getInstance()->getIntegerForKey("userdefault_map_version", 1);
    }

    // The server's own account of one stock of the player.
    std::int64_t serverStock(int item) const
    {
        SqliteDatabase database;
        database.open(folder_->file("server.sqlite"), SqliteDatabase::OpenMode::ReadOnly);
        // No player is named, so this takes the first row for the item and suits a state file with
        // one player. The -1 for no row keeps it apart from a stock of 0.
        SqliteStatement query(database, "SELECT amount FROM stocks WHERE item_type = ?");
        query.bindInt(1, item);
        return query.step() ? query.columnInt64(0) : -1;
    }

    std::string writableMap(int level) const { return folder_->file("maps/" + std::to_string(level)); }

    // The level's map as the board reads it when the level starts.
    static bool boardLoadsLevel(int level)
    {
        CounterUtility* save = CounterUtility::getInstance();
        // LogicMap is given no level; it is chosen through the save's current round, which stays
        // changed afterwards.
        save->setCurrentRoundInfo(save->getCellInfoOf(level));
        auto* board = new LogicMap();
        const bool loaded = board->hasBoard();
        board->release();
        return loaded;
    }
};

TEST_F(StartupExchange, AFirstStartLogsInThenAsksInOrderAndTheMenuComesBackWithTheSignInDays)
{
    startServer();
    MainLayer* menu = showMainMenu();
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());
    // A missing key would give "unset", so this shows that the menu has already stored an empty
    // price list.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("item_price", "unset"), "");

    // The login reply leaves the count at 7. The price list, ad counts, map list and bonus list
    // take it down to 3, and check_list.php ends it at 0 because nothing is queued.
    EXPECT_EQ(runExchange(menu), (std::vector<int>{7, 6, 5, 4, 3, 0}));
    EXPECT_EQ(proxy->endpoints(), (std::vector<std::string>{"login.php", "item_game.php", "ad_count.php",
                                                             "map_list.php", "check_bonus.php", "check_list.php"}));
    // The overlay goes with the check_list.php reply: no request comes after it.
    EXPECT_EQ(menu->getActionByTag(HttpLoading::kShowActionTag), nullptr);
    EXPECT_EQ(menu->getWaitingOverlay(), nullptr);

    // The indexes follow the endpoint order checked above: 0 is the login, 1 the prices, 2 the ad
    // counts, 3 the maps, 4 the bonus list and 5 the sign-in list.
    const std::vector<RecordingProxy::Request> sent = proxy->requests();
    const std::string userId = parsed(sent[0].reply)["user_id"].asString();
    EXPECT_FALSE(userId.empty());
    EXPECT_EQ(CounterUtility::getInstance()->getUserId(), userId);
    EXPECT_EQ(parsed(sent[1].body)["user_id"].asString(), userId);
    EXPECT_EQ(parsed(sent[3].body), parsed("{\"map_build\":1,\"test\":0}"));

    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // The price list and the bonus list are kept as they came, still encoded.
    EXPECT_EQ(parsed(HttpGameData::decodeRequestData(settings->getStringForKey("item_price").c_str())),
              parsed(sent[1].reply));
    EXPECT_EQ(parsed(HttpGameData::decodeRequestData(settings->getStringForKey("check_bonus").c_str())),
              parsed(sent[4].reply));
    const Json::Value counts = parsed(sent[2].reply);
    EXPECT_EQ(settings->getIntegerForKey("userdefault_ad_count_videonum", -1), counts["map_left"].asInt());
    EXPECT_EQ(settings->getIntegerForKey("userdefault_ad_count_map", -1), counts["map"].asInt());
    EXPECT_EQ(settings->getIntegerForKey("userdefault_ad_count_shop", -1), counts["shop"].asInt());
    EXPECT_TRUE(settings->getBoolForKey("isNetOpen", false));
    // The stored day is one below the server's number: a check_num of 1 is kept as 0.
    EXPECT_EQ(CounterUtility::getInstance()->getSigninDay(), parsed(sent[5].reply)["check_num"].asInt() - 1);
}

TEST_F(StartupExchange, QueuedRecordsGoToDataAloneAndTheServersAccountReplacesTheLocalOne)
{
    startServer();
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentBoom(4);
    save->setvalue(4, "CurrentBoom");
    // Gold the server never granted: it answers with its own account.
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionSpend, 999999);
    queue->saveHttpConfirmData();
    MainLayer* menu = showMainMenu();

    // With records queued, check_list.php leaves the count at 1 while data.php is out.
    EXPECT_EQ(runExchange(menu), (std::vector<int>{7, 6, 5, 4, 3, 1, 0}));
    const std::vector<RecordingProxy::Request> sent = proxy->requests();
    ASSERT_EQ(proxy->endpoints().back(), "data.php");
    EXPECT_EQ(proxy->endpoints()[5], "check_list.php");
    EXPECT_EQ(withoutIds(parsed(sent.back().body)["data"]), parsed("[{\"action\":0,\"count\":999999,\"type\":0}]"));

    const Json::Value reply = parsed(sent.back().reply);
    ASSERT_FALSE(reply["data_status"].asBool());
    const Json::Value& account = reply["last_data"];
    // After the restart the values have to come from the save and not from memory. The instance is
    // fetched anew, as the earlier pointer belongs to the services before the restart.
    restartServices();
    save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentGold(), account["coins"].asInt());
    EXPECT_EQ(save->getCurrentBoom(), account["bomb"].asInt());
    EXPECT_EQ(save->getGameBoom(), account["bomb"].asInt());
    EXPECT_EQ(save->getGameColor(), account["color_ball"].asInt());
    EXPECT_EQ(save->getGameMock(), account["path_sign"].asInt());
    // Loaded again after the restart, so a queue emptied in memory but not in its file would show
    // here. A queue without records is written as null.
    HttpGameData::getInstance()->loadHttpData();
    EXPECT_EQ(queuedRecords(), "null\n");
}

TEST_F(StartupExchange, QueuedPurchaseReportsGoToNotifyAndTheOverlayGoesWithItsReply)
{
    startServer();
    HttpGameData::getInstance()->httpGameNotifyConfirm(2, 1, 0);
    HttpGameData::getInstance()->saveHttpConfirmData();
    MainLayer* menu = showMainMenu();

    // The 2 marks notify.php as being out and does not mean two replies: a single one takes it to
    // 0.
    EXPECT_EQ(runExchange(menu), (std::vector<int>{7, 6, 5, 4, 3, 2, 0}));
    EXPECT_EQ(proxy->endpoints().back(), "notify.php");
    EXPECT_EQ(GameJson::write(HttpGameData::getInstance()->getQueueRoot()["notify"]), "null\n");
}

TEST_F(StartupExchange, AFullQueueGoesOutWholeInPartsAtOneStart)
{
    startServer();
    HttpGameData* queue = HttpGameData::getInstance();
    for (int report = 0; report < 3; ++report) {
        queue->httpGameNotifyConfirm(1, 0, 0);
    }
    // As long as the queue file takes: past what one request may carry.
    int gold = 0;
    // Counts of 1, 2, 3 and so on make each record different, so a lost or repeated one changes
    // the total: without the 2, the sum of the first three is 4 instead of 6. The margin of 100
    // bytes leaves room for the record that ends the loop.
    for (int count = 1; GameJson::write(queue->getQueueRoot()).size() < HttpGameData::kMaxTextBytes - 100; ++count) {
        queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, count);
        gold += count;
    }
    const std::size_t reports = queue->getQueueRoot()["notify"].size();
    ASSERT_TRUE(queue->saveHttpConfirmData());
    // Straight to the server: the recording proxy's HTTP library refuses
    // bodies this long (413) before it can pass them on.
    engine::ServerAddress::set(server->address() + "/services/");
    MainLayer* menu = showMainMenu();

    runExchange(menu);
    // runExchange() ends when the menu can be used, so the count is waited for separately; the
    // queue is checked once no reply is pending.
    ASSERT_TRUE(runUntil([menu] { return menu->getPendingReplies() == 0; }));
    EXPECT_EQ(queuedRecords(), "null\n");
    EXPECT_EQ(GameJson::write(queue->getQueueRoot()["notify"]), "null\n");
    // Each gift pack report and each record once.
    EXPECT_EQ(serverStock(0), gold + static_cast<std::int64_t>(reports) * 666);
    EXPECT_EQ(serverStock(4), 15 + static_cast<std::int64_t>(reports) * 10);
}

TEST_F(StartupExchange, ANewMapBuildIsWrittenToTheMapsFolderAndItsVersionKept)
{
    // Two starts with different bytes for map 12 bring the build to 3, which cannot be mistaken
    // for the 1 that a missing version reads as.
    putServerMap(12, shippedMap(2));
    startServer();
    stopServer();
    putServerMap(12, OpenSslOracle::fromHex(kDownloadHex));
    startServer();
    ASSERT_EQ(server->get().mapBuild(), 3);

    runExchange(showMainMenu());
    EXPECT_EQ(readFileBytes(writableMap(12)), OpenSslOracle::fromHex(kDownloadHex));
    // A header of 8 bytes and 2 * 3 cells of 3 bytes each: 8 + 18 = 26.
    EXPECT_EQ(readFileBytes(writableMap(12)).size(), 26u);
    EXPECT_EQ(storedMapVersion(), 3);
    EXPECT_TRUE(boardLoadsLevel(12));

    // The next start reports the build it holds and gets no maps.
    startServer();
    runExchange(showMainMenu());
    // The user id is known by now, so no login is sent and map_list.php moves from index 3 to 2.
    // The restart also made a new proxy, whose list starts empty.
    EXPECT_EQ(parsed(proxy->requests()[2].body)["map_build"].asInt(), 3);
    EXPECT_TRUE(parsed(proxy->requests()[2].reply)["map_list"].empty());
}

TEST_F(StartupExchange, ARefusedMapKeepsTheOldFileAndTheVersionMovesOnPastIt)
{
    const std::string oldMap = shippedMap(12);
    const std::string good = OpenSslOracle::fromHex(kDownloadHex);
    std::string unknownToken = good;
    // Byte 8 is the first after the header, so the length stays right and just the first cell's
    // token is wrong.
    unknownToken[8] = 'Z';
    // A header of 1 x 17, one column more than the board takes, with its 17 cells.
    std::string tooManyColumns = std::string("\x01\0\0\0\x11\0\0\0", 8);
    for (int cell = 0; cell < 17; ++cell) {
        tooManyColumns += "No0";
    }
    // Cut at 20 bytes, the map keeps its header and 4 whole cells, as 8 + 4 * 3 = 20; at 25 the
    // last cell lacks one byte. The header still promises 6 cells in both.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, 20)},
        {"one byte short", good.substr(0, 25)},
        {"garbage", std::string(26, '\x7f')},
        {"an unknown token", unknownToken},
        {"more columns than the board takes", tooManyColumns},
        {"empty", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        log_->clear();
        // The case before moved the version on. Back at 1, the game is sent map 12 again, although
        // from the second case on only map 13 has new bytes on the server.
        engine::UserDefault::getInstance()->setIntegerForKey("userdefault_map_version", 1);
        std::ofstream(writableMap(12), std::ios::binary) << oldMap;
        putServerMap(12, shippedMap(3));
        putServerMap(13, test.bytes);
        startServer();
        // Each case is a new map build of the same server.
        runExchange(showMainMenu());
        // The good map of the same list is written; the refused one is
        // refused for good, so the version moves on and the next start does
        // not ask for the same batch again.
        EXPECT_EQ(readFileBytes(writableMap(12)), shippedMap(3));
        EXPECT_FALSE(std::filesystem::exists(writableMap(13)));
        EXPECT_EQ(storedMapVersion(), server->get().mapBuild());
        EXPECT_TRUE(log_->contains("map 13: the downloaded map is refused"));
        EXPECT_TRUE(boardLoadsLevel(12));
        stopServer();
        startServer();
        runExchange(showMainMenu());
        EXPECT_TRUE(parsed(proxy->requests()[2].reply)["map_list"].empty());
        stopServer();
        std::filesystem::remove(writableMap(12));
    }
}

TEST_F(StartupExchange, AMapReplyThatDoesNotDecodeChangesNothing)
{
    std::ofstream(writableMap(12), std::ios::binary) << shippedMap(12);
    putServerMap(12, shippedMap(3));
    startServer();
    gameserver::Fault undecodable;
    undecodable.undecodable = true;
    ASSERT_TRUE(server->get().setFault("map_list.php", undecodable));

    MainLayer* menu = showMainMenu();
    // The steps are those of a start without faults: an unreadable map list does not hold up the
    // requests after it.
    EXPECT_EQ(runExchange(menu), (std::vector<int>{7, 6, 5, 4, 3, 0}));
    EXPECT_EQ(readFileBytes(writableMap(12)), shippedMap(12));
    EXPECT_EQ(storedMapVersion(), 1);
    // storedMapVersion() gives 1 for a missing key too, so this makes sure that nothing was
    // written.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("userdefault_map_version"));
}

TEST_F(StartupExchange, ALoginAnsweredWithoutAUserIdEndsTheExchangeAndTheMenuWorks)
{
    startServer();
    gameserver::Fault noUserId;
    noUserId.undecodable = true;
    ASSERT_TRUE(server->get().setFault("login.php", noUserId));
    MainLayer* menu = showMainMenu();

    EXPECT_EQ(runExchange(menu), (std::vector<int>{7}));
    // The channel takes a login without a user id as a failure, so the
    // login is never repeated.
    EXPECT_EQ(proxy->endpoints(), std::vector<std::string>{"login.php"});
    EXPECT_EQ(CounterUtility::getInstance()->getUserId(), "");
    EXPECT_EQ(menu->getWaitingOverlay(), nullptr);

    tap(menu->getMainMenu()->getChildren().at(0));
    // The tap asks for the new scene; a frame has to pass before it is the running one.
    runFrames(1);
    EXPECT_NE(dynamic_cast<LevelScene*>(runningScene()), nullptr);
}

TEST_F(StartupExchange, ALoginReplyInPlaceOfTheRequestIsTakenOnceOnly)
{
    // No server runs, so this first exchange fails and gives the menu back. login() then begins
    // the one under test, whose replies are handed in directly.
    MainLayer* menu = showMainMenu();
    ASSERT_TRUE(runUntil([&] { return menu->getMainMenu()->isEnabled(); }));
    menu->login();
    auto* login = new engine::HttpRequest();
    login->setTag("login.php");
    auto* reply = new engine::HttpResponse(login);
    reply->setResponseCode(200);
    reply->setResponseData(serverBody(parsed("{\"user_id\":\"u-77\"}")));

    // The first makes the menu store the user id and send the request again ...
    menu->httpOnGetPriceHttpRequestCB(nullptr, reply);
    EXPECT_EQ(CounterUtility::getInstance()->getUserId(), "u-77");
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());
    // ... a second ends the exchange.
    menu->httpOnCheckBonusHttpRequestSigninCB(nullptr, reply);
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    EXPECT_EQ(menu->getActionByTag(HttpLoading::kShowActionTag), nullptr);
    // Login replies take nothing from the count.
    EXPECT_EQ(menu->getPendingReplies(), 7);
    reply->release();
    login->release();
}

TEST_F(StartupExchange, AServerThatNeverAnswersShowsTheOverlayAfterHalfASecondThenGivesTheMenuBack)
{
    std::filesystem::copy_file(std::string(QF_BUILD_DIR) + "/assets/maps/1", folder_->file("maps/1"));
    startServer();
    gameserver::Fault silence;
    silence.delayMilliseconds = 1500;
    silence.noAnswer = true;
    ASSERT_TRUE(server->get().setFault("login.php", silence));
    MainLayer* menu = showMainMenu();

    // 29 frames are 0.483 s and 31 frames are 0.517 s, so the two checks lie one frame either side
    // of the half second.
    advanceSeconds(29.0f / 60.0f);
    EXPECT_EQ(menu->getWaitingOverlay(), nullptr);
    advanceSeconds(2.0f / 60.0f);
    ASSERT_NE(menu->getWaitingOverlay(), nullptr);
    EXPECT_EQ(menu->getWaitingOverlay()->getParent(), menu);
    EXPECT_EQ(menu->getWaitingOverlay()->getLocalZOrder(), 100);
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());

    ASSERT_TRUE(runUntil([&] { return menu->getMainMenu()->isEnabled(); }));
    EXPECT_EQ(menu->getWaitingOverlay(), nullptr);
    // The overlay was a child of the menu, so the count shows that it was removed and not merely
    // hidden.
    EXPECT_EQ(menu->getChildrenCount(), 7u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("item_price", "unset"), "");
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isNetOpen", true));

    // Offline, the start button still opens the map, and the shipped level plays.
    tap(menu->getMainMenu()->getChildren().at(0));
    runFrames(1);
    ASSERT_NE(dynamic_cast<LevelScene*>(runningScene()), nullptr);
    EXPECT_TRUE(boardLoadsLevel(1));
}

// The menu's scene replaced while a request of its start-up exchange is on
// its way (a refused request gives the menu back while the login it causes
// is still out, and its start leaves): the reply still comes and is handled
// without the menu.
TEST_F(StartupExchange, LeavingTheMenuWhileAStartUpReplyIsDueStillHandlesIt)
{
    const std::string forgottenId = "an-id-the-server-forgot";
    // Each case says what puts its request on the way, how to see that it is out and how to see
    // that its reply was handled. The last is read from the queue or the save and not through the
    // menu, which has left by then. A pending count of 1 means that data.php is out, and 2 that
    // notify.php is.
    const struct {
        const char* name;
        const char* delayed;
        std::function<void()> prepare;
        // The menu has sent the delayed request.
        std::function<bool(const MainLayer&)> isOut;
        std::function<bool()> isHandled;
    } cases[] = {
        {"the queued records", "data.php",
         [] { HttpGameData::getInstance()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionSpend, 5); },
         [](const MainLayer& menu) { return menu.getPendingReplies() == 1; },
         [] { return queuedRecords() == "null\n"; }},
        {"the queued purchase reports", "notify.php", [] { HttpGameData::getInstance()->httpGameNotifyConfirm(2, 1, 0); },
         [](const MainLayer& menu) { return menu.getPendingReplies() == 2; },
         [] { return GameJson::write(HttpGameData::getInstance()->getQueueRoot()["notify"]) == "null\n"; }},
        {"the login after a refusal", "login.php",
         [&forgottenId] { CounterUtility::getInstance()->setUserId(forgottenId); },
         [](const MainLayer& menu) { return menu.getMainMenu()->isEnabled(); },
         [&forgottenId] {
             const std::string userId = CounterUtility::getInstance()->getUserId();
             // An empty id does not count as handled, so the wait goes on until the new login has
             // brought one.
             return !userId.empty() && userId != forgottenId;
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        startServer();
        test.prepare();
        HttpGameData::getInstance()->saveHttpConfirmData();
        // Holding the reply back for 300 ms leaves time to replace the scene before it comes.
        ASSERT_TRUE(server->get().setFault(test.delayed, *gameserver::Fault::parse("delay:300")));
        engine::Director::getInstance()->replaceScene(MainScene::create());
        runFrames(1);
        const auto* menu = dynamic_cast<const MainLayer*>(runningScene()->getChildren().at(0));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(runUntil([&] { return test.isOut(*menu); }));

        // The menu pointer must not be used from here on, as its scene is being replaced.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        runFrames(2);
        EXPECT_TRUE(runUntil(test.isHandled));
    }
}

TEST_F(StartupExchange, AServerThatIsDownEndsTheExchangeBeforeAnythingIsStored)
{
    pointAtClosedPort();
    // A value that the exchange would overwrite if it got as far as the reply of ad_count.php.
    engine::UserDefault::getInstance()->setIntegerForKey("userdefault_ad_count_shop", 5);
    MainLayer* menu = showMainMenu();
    // Just the 7 it begins with: the failed login ends the exchange before a reply that counts.
    EXPECT_EQ(runExchange(menu), (std::vector<int>{7}));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("userdefault_ad_count_shop", 0), 5);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isNetOpen", true));
}

}  // namespace
