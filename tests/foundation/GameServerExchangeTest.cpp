#include "ChannelWorld.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include "foundation/BilledPurchases.h"
#include "foundation/CounterUtility.h"
#include "foundation/DiskFullNotice.h"
#include "LocalGameServer.h"
#include "QueueStoreBlock.h"
#include "SmallDisk.h"
#include "foundation/GameJson.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "foundation/StoredGrant.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/ServerAddress.h"

namespace {

// The game's own server, in this process, on a free port of 127.0.0.1,
// over a state file of its own.
class GameServerExchange : public ChannelWorld {
protected:
    void SetUp() override
    {
        ChannelWorld::SetUp();
        server = std::make_unique<LocalGameServer>(folder_->file("server.sqlite"), folder_->file("server-maps"));
        ASSERT_GT(server->port(), 0);
        engine::ServerAddress::set(server->address());
        engine::JavaBridge::registerStringMethod(engine::JavaBridge::kAppActivity, "getDeviceId",
                                                 [] { return std::string("desktop-device-1"); });
    }
    void TearDown() override
    {
        server.reset();
        ChannelWorld::TearDown();
    }

    // Sends and waits for the handler's last word (after a login, the
    // request's own reply).
    const Reply& exchange(const Json::Value& members, const char* endpoint, bool needUser)
    {
        const std::size_t before = replies.size();
        send(members, endpoint, needUser);
        EXPECT_TRUE(runUntil([&] { return replies.size() > before && replies.back().tag != "login.php"; }))
            << endpoint;
        return replies.back();
    }

    // The sqlite3 tool's answer on the server's state file.
    std::string serverState(const std::string& sql) const
    {
        const std::string command = "sqlite3 -batch '" + folder_->file("server.sqlite") + "' \"" + sql + "\"";
        std::FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[256];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        if (pipe != nullptr) {
            pclose(pipe);
        }
        while (!output.empty() && output.back() == '\n') {
            output.pop_back();
        }
        return output;
    }

    // The server's state file removed and the server started anew over none.
    void resetServer()
    {
        server.reset();
        std::remove(folder_->file("server.sqlite").c_str());
        server = std::make_unique<LocalGameServer>(folder_->file("server.sqlite"), folder_->file("server-maps"));
        ASSERT_GT(server->port(), 0);
        engine::ServerAddress::set(server->address());
    }

    std::unique_ptr<LocalGameServer> server;
};

}  // namespace

TEST_F(GameServerExchange, TheStartUpRequestsLogInOnceAndReadTheReplies)
{
    const Reply& prices = exchange(Json::Value(Json::objectValue), "item_game.php", true);
    EXPECT_EQ(replies.front().tag, "login.php");
    const std::string userId = CounterUtility::getInstance()->getUserId();
    EXPECT_FALSE(userId.empty());
    ASSERT_EQ(prices.status, 200);
    const Json::Value priceList = parsedJson(prices.body);
    ASSERT_TRUE(priceList["item"].isArray());
    EXPECT_FALSE(priceList["item"].empty());

    const Reply& counts = exchange(Json::Value(Json::objectValue), "ad_count.php", true);
    ASSERT_EQ(counts.status, 200);
    EXPECT_TRUE(parsedJson(counts.body)["shop"].isInt());

    const Reply& days = exchange(Json::Value(Json::objectValue), "check_list.php", true);
    ASSERT_EQ(days.status, 200);
    CounterUtility::getInstance()->setSigninDay(5);
    HttpGameData::parseCheckListData(&days.rawBody);
    EXPECT_EQ(CounterUtility::getInstance()->getSigninDay(), parsedJson(days.body)["check_num"].asInt() - 1);

    int counts4[4] = {}, pluses[4] = {}, ids[4] = {};
    const Reply& packs = exchange(Json::Value(Json::objectValue), "shop_coins.php", false);
    ASSERT_EQ(packs.status, 200);
    HttpGameData::parseGoldListData(&packs.rawBody, counts4, pluses, ids);
    EXPECT_GT(counts4[0], 0);
    EXPECT_GT(counts4[3], 0);

    // One login for the whole exchange, with the device's id.
    EXPECT_EQ(serverState("SELECT user_id, device_id FROM players"), userId + "|desktop-device-1");
}

TEST_F(GameServerExchange, TheQueueReplaysAndTheServerCorrectsAnOverdraft)
{
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, 5);
    queue->saveHttpConfirmData();
    Json::Value members(Json::objectValue);
    members["data"] = queue->getHttpConfirm();
    const Reply& accepted = exchange(members, "data.php", true);
    ASSERT_EQ(accepted.status, 200);
    EXPECT_TRUE(queue->applyDataReply(&accepted.rawBody));
    EXPECT_TRUE(queue->getHttpConfirm().isNull());

    // Spending gold the server never saw: it answers with its own account.
    CounterUtility::getInstance()->setCurrentGold(999999);
    queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionSpend, 999999);
    members["data"] = queue->getHttpConfirm();
    const Reply& corrected = exchange(members, "data.php", true);
    ASSERT_EQ(corrected.status, 200);
    EXPECT_FALSE(parsedJson(corrected.body)["data_status"].asBool());
    EXPECT_TRUE(queue->applyDataReply(&corrected.rawBody));
    EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), parsedJson(corrected.body)["last_data"]["coins"].asInt());
    EXPECT_TRUE(queue->getHttpConfirm().isNull());

    queue->httpGameNotifyConfirm(2, 1, 0);
    members["data"] = queue->getHttpNotifyConfirm();
    EXPECT_EQ(exchange(members, "notify.php", true).status, 200);
    queue->resetHttpNotifyConfirm();
    EXPECT_EQ(GameJson::write(queue->getQueueRoot()), "{\"data\":null,\"notify\":null}\n");
}

TEST_F(GameServerExchange, TheLevelReportReachesTheServersRecords)
{
    exchange(Json::Value(Json::objectValue), "ad_count.php", true);
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentRoundInfo(save->getCellInfoOf(5));
    save->clearPercent = 100;
    save->roundScore = 12345;
    save->savePlayScore();
    save->unlockLevel(5);
    HttpUtil::getInstance()->httpLevel(HttpGameData::getLevelRequestJson(5));
    ASSERT_TRUE(runUntil([this] { return !serverState("SELECT level FROM level_reports").empty(); }));
    EXPECT_EQ(serverState("SELECT level, stars FROM level_reports"), "5|2");
}

// The server's database removed: the game's user id is unknown to it. The
// refusal reaches the handler, the game logs in again, and the new account
// holds what the save holds; the records already part of those stocks are
// not replayed on top, a record made while the login was out is.
TEST_F(GameServerExchange, AServerThatForgotThePlayerTakesTheSavesStocks)
{
    exchange(Json::Value(Json::objectValue), "ad_count.php", true);
    const std::string forgottenId = CounterUtility::getInstance()->getUserId();
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentGold(660);
    save->setCurrentBoom(3);
    save->setCurrentMock(2);
    HeartSystemUtil::getInstance()->setCurHearts(9);
    // No heart falls due while the exchange runs, so the login sends these 9.
    HeartSystemUtil::getInstance()->setCurTime(HeartSystemUtil::kRefillSeconds);
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionSpend, 3);
    queue->httpGameNotifyConfirm(1, 0, 0);
    queue->saveHttpConfirmData();
    resetServer();

    EXPECT_EQ(exchange(Json::Value(Json::objectValue), "ad_count.php", true).status, 403);
    queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionSpend, 60);
    ASSERT_TRUE(runUntil([&] { return save->getUserId() != forgottenId; }));
    EXPECT_FALSE(save->getUserId().empty());
    EXPECT_EQ(queuedRecords(), "[{\"action\":0,\"count\":60,\"type\":0}]\n");
    EXPECT_EQ(GameJson::write(queue->getQueueRoot()["notify"]), "null\n");

    Json::Value members(Json::objectValue);
    members["data"] = queue->getHttpConfirm();
    const Reply& replayed = exchange(members, "data.php", true);
    ASSERT_EQ(replayed.status, 200);
    EXPECT_EQ(GameJson::write(parsedJson(replayed.body)["last_data"]),
              "{\"bomb\":3,\"coins\":600,\"color_ball\":0,\"heart\":9,\"path_sign\":2}\n");
}

TEST_F(GameServerExchange, ARecordWhoseAnswerWasLostIsAppliedOnceWhenItComesAgain)
{
    exchange(Json::Value(Json::objectValue), "ad_count.php", true);
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionSpend, 3);
    queue->saveHttpConfirmData();
    Json::Value members(Json::objectValue);
    members["data"] = queue->getHttpConfirm();
    server->get().setFault("data.php", *gameserver::Fault::parse("lose-answer"));
    EXPECT_NE(exchange(members, "data.php", true).status, 200);
    server->get().clearFaults();

    for (int start = 0; start < 3; ++start) {
        members["data"] = queue->getHttpConfirm();
        const Reply& reply = exchange(members, "data.php", true);
        ASSERT_EQ(reply.status, 200);
        EXPECT_TRUE(queue->applyDataReply(&reply.rawBody));
    }
    EXPECT_EQ(serverState("SELECT amount FROM stocks WHERE item_type = 4"), "12") << "15 hearts, 3 spent once";
}

TEST_F(GameServerExchange, AFullQueueReachesTheServerWholeInParts)
{
    HttpGameData* queue = HttpGameData::getInstance();
    int gold = 0;
    // As long as the queue file takes: past what one request may carry.
    for (int count = 1; GameJson::write(queue->getQueueRoot()).size() < HttpGameData::kMaxTextBytes - 100; ++count) {
        queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, count);
        gold += count;
    }
    int parts = 0;
    for (Json::Value part = queue->getHttpConfirm(); !part.isNull(); part = queue->getHttpConfirm()) {
        Json::Value members(Json::objectValue);
        members["data"] = part;
        const Reply& reply = exchange(members, "data.php", true);
        ASSERT_EQ(reply.status, 200) << "part " << parts;
        ASSERT_TRUE(queue->applyDataReply(&reply.rawBody));
        ++parts;
    }
    EXPECT_GE(parts, 2);
    EXPECT_EQ(serverState("SELECT amount FROM stocks WHERE item_type = 0"), std::to_string(gold));
}

namespace {

// The game's writable folder on a small file system of its own, which a test
// fills up or makes read-only under the game; the server's state stays on
// the usual disk.
class GameServerExchangeOnASmallDisk : public GameServerExchange {
protected:
    void SetUp() override
    {
        GameServerExchange::SetUp();
        disk = std::make_unique<SmallDisk>(1 << 20);
        if (!disk->isMounted()) {
            GTEST_SKIP() << "a small file system of its own needs root to mount";
        }
        disk->becomeWritableFolder(folder_->file("db"));
        DiskFullNotice::setHandler([this](const std::function<void()>& onClosed) {
            ++notices;
            closeNotice = onClosed;
        });
        // Logged in, with the save open, while there is room.
        exchange(Json::Value(Json::objectValue), "ad_count.php", true);
    }
    void TearDown() override
    {
        DiskFullNotice::setHandler(nullptr);
        StoredGrant::setServerCaughtUp();
        restartServices();
        engine::FileUtils::getInstance()->setWritablePath(folder_->path());
        disk.reset();
        GameServerExchange::TearDown();
    }

    std::unique_ptr<SmallDisk> disk;
    int notices = 0;
    std::function<void()> closeNotice;
};

}  // namespace

TEST_F(GameServerExchangeOnASmallDisk, ABilledPurchaseNotStoredIsOwedUntilThereIsRoomAndThenGrantedOnce)
{
    CounterUtility* save = CounterUtility::getInstance();
    BilledPurchases* purchases = BilledPurchases::getInstance();
    disk->fill();

    purchases->arrive(12);
    purchases->retryOwed(BilledPurchases::kRetrySeconds);
    EXPECT_TRUE(purchases->takeGranted().empty()) << "not shown as a success";
    EXPECT_EQ(purchases->getOwedCount(), 1u);
    EXPECT_EQ(save->getCurrentGold(), 0);
    EXPECT_EQ(notices, 1) << "the player is told, once while the notice shows";

    disk->free();
    closeNotice();
    purchases->retryOwed(BilledPurchases::kRetrySeconds / 2);
    EXPECT_EQ(purchases->getOwedCount(), 1u) << "tried again once a while";
    purchases->retryOwed(BilledPurchases::kRetrySeconds / 2);
    EXPECT_EQ(purchases->takeGranted(), std::vector<PayType>{12});
    EXPECT_EQ(purchases->getOwedCount(), 0u);
    EXPECT_EQ(save->getValueOf("CurrentGold"), 4200);
    ASSERT_TRUE(runUntil([] { return HttpGameData::getInstance()->getQueueRoot()["notify"].isNull(); }));
    EXPECT_EQ(serverState("SELECT key_id, source FROM purchases"), "12|coins_buy.php");
    EXPECT_EQ(serverState("SELECT amount FROM stocks WHERE item_type = 0"), "4200");
    EXPECT_EQ(notices, 1);
}

TEST_F(GameServerExchangeOnASmallDisk, OnAReadOnlyDiskABilledPurchaseIsNeitherGrantedNorShown)
{
    // The save is open for writing until the restart, and a mount with a
    // file open for writing does not turn read-only.
    restartServices();
    ASSERT_TRUE(disk->setReadOnly(true));
    HttpGameData::getInstance()->loadHttpData();
    CounterUtility* save = CounterUtility::getInstance();
    BilledPurchases* purchases = BilledPurchases::getInstance();

    purchases->arrive(13);
    EXPECT_TRUE(purchases->takeGranted().empty());
    EXPECT_EQ(purchases->getOwedCount(), 1u);
    EXPECT_EQ(save->getCurrentGold(), 0);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(serverState("SELECT count(*) FROM purchases"), "0");
    disk->setReadOnly(false);
}

TEST_F(GameServerExchangeOnASmallDisk, ARecordTakenWhoseRemovalCannotBeStoredStaysAndIsAppliedOnce)
{
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionSpend, 3);
    ASSERT_TRUE(queue->saveHttpConfirmData());
    disk->fill();
    for (int start = 0; start < 3; ++start) {
        Json::Value members(Json::objectValue);
        members["data"] = queue->getHttpConfirm();
        ASSERT_FALSE(members["data"].isNull()) << "the record stays until its removal is stored";
        const Reply& reply = exchange(members, "data.php", true);
        ASSERT_EQ(reply.status, 200);
        EXPECT_FALSE(queue->applyDataReply(&reply.rawBody));
    }
    disk->free();
    Json::Value members(Json::objectValue);
    members["data"] = queue->getHttpConfirm();
    EXPECT_TRUE(queue->applyDataReply(&exchange(members, "data.php", true).rawBody));
    EXPECT_TRUE(queue->getHttpConfirm().isNull());
    EXPECT_EQ(serverState("SELECT amount FROM stocks WHERE item_type = 4"), "12") << "15 hearts, 3 spent once";
}

// A grant of the server's the save could not store, whose report may stay
// queued: the stocks of a "data.php" request made after it hold it, and
// are taken with the mark that the save took it, so a replay of the report
// grants nothing. Stocks asked for before it may lack it: they mark
// nothing, and the server stays ahead until stocks that hold it are taken.
TEST_F(GameServerExchangeOnASmallDisk, TheServersStocksMarkTheUnstoredGrantsTheyHold)
{
    HttpGameData* queue = HttpGameData::getInstance();
    const std::string signin = queue->httpGameNotifyConfirm(HttpGameData::kSigninAction, 0, 0);
    ASSERT_TRUE(queue->saveHttpConfirmData());
    Json::Value askedBefore(Json::objectValue);
    askedBefore["data"] = queue->getHttpConfirm();
    disk->fill();
    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_FALSE(StoredGrant::store(
        "the sign-in reward", StoredGrant::Source::Server,
        [save] { save->setCurrentGold(save->getCurrentGold() + 100); }, {}, signin));
    disk->free();

    EXPECT_TRUE(queue->applyDataReply(&exchange(askedBefore, "data.php", true).rawBody));
    EXPECT_FALSE(save->holdsGrantedRecord(signin));
    EXPECT_TRUE(StoredGrant::isServerAhead());

    Json::Value askedAfter(Json::objectValue);
    askedAfter["data"] = queue->getHttpConfirm();
    EXPECT_TRUE(queue->applyDataReply(&exchange(askedAfter, "data.php", true).rawBody));
    EXPECT_TRUE(save->holdsGrantedRecord(signin));
    EXPECT_FALSE(StoredGrant::isServerAhead());
    EXPECT_TRUE(StoredGrant::unstoredRecordIds().empty());
}

namespace {

// While it lasts, another connection holds the save in an exclusive lock:
// the queue can be stored and the save cannot, as when the disk fills up
// between the two. The save gives up after its wait for a lock.
class SaveLock {
public:
    explicit SaveLock(const std::string& path)
    {
        sqlite3_open(path.c_str(), &other_);
        EXPECT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~SaveLock()
    {
        sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    sqlite3* other_ = nullptr;
};

// The fixed pack of 4200 gold, which needs no pack list.
constexpr PayType kFixedPack = 12;

struct QuitCase {
    const char* name;
    // The retry stored the gold (and its mark) but not the queue without
    // the owed purchase before the game ended.
    bool isGoldStoredBeforeTheQuit;
};

void PrintTo(const QuitCase& quit, std::ostream* out)
{
    *out << quit.name;
}

class BilledPackAtAQuit : public GameServerExchange, public ::testing::WithParamInterface<QuitCase> {};

}  // namespace

// A billed pack whose report was stored and whose gold the save could not
// take yet, the game ending before a retry: the next start books the report
// and grants the gold once, whether or not the gold was stored by then.
TEST_P(BilledPackAtAQuit, TheGoldIsGrantedOnceAtTheNextStartAndTheSaveEqualsTheServer)
{
    exchange(Json::Value(Json::objectValue), "ad_count.php", true);
    {
        SaveLock lock(folder_->file("usr"));
        BilledPurchases::getInstance()->arrive(kFixedPack);
    }
    ASSERT_EQ(BilledPurchases::getInstance()->getOwedCount(), 1u);
    if (GetParam().isGoldStoredBeforeTheQuit) {
        QueueStoreBlock block(folder_->path());
        BilledPurchases::getInstance()->retryOwed(BilledPurchases::kRetrySeconds);
        ASSERT_EQ(BilledPurchases::getInstance()->takeGranted(), std::vector<PayType>{kFixedPack});
        // The report's answer comes, and its removal cannot be stored either.
        log_->clear();
        ASSERT_TRUE(runUntil([this] { return log_->contains("the queue could not be stored"); }));
    }
    restartServices();

    ASSERT_TRUE(replayAtTheNextStart(nullptr)) << "the report was stored";
    BilledPurchases* purchases = BilledPurchases::getInstance();
    purchases->resumeOwed();
    purchases->retryOwed(BilledPurchases::kRetrySeconds);
    const std::vector<PayType> grantedAtTheNextStart =
        GetParam().isGoldStoredBeforeTheQuit ? std::vector<PayType>{} : std::vector<PayType>{kFixedPack};
    EXPECT_EQ(purchases->takeGranted(), grantedAtTheNextStart);
    EXPECT_EQ(purchases->getOwedCount(), 0u);
    ASSERT_TRUE(runUntil([] { return HttpGameData::getInstance()->getQueueRoot()["notify"].isNull(); }));

    restartServices();
    HttpGameData::getInstance()->loadHttpData();
    BilledPurchases::getInstance()->resumeOwed();
    EXPECT_EQ(BilledPurchases::getInstance()->getOwedCount(), 0u) << "nothing is owed at a later start";
    EXPECT_FALSE(HttpGameData::getInstance()->getQueueRoot().isMember("owed_purchases"));
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentGold"), 4200);
    EXPECT_EQ(serverState("SELECT count(*), key_id FROM purchases"), "1|12");
    EXPECT_EQ(serverState("SELECT amount FROM stocks WHERE item_type = 0"), "4200");
}

INSTANTIATE_TEST_SUITE_P(, BilledPackAtAQuit,
                         ::testing::Values(QuitCase{"GoldNotStored", false}, QuitCase{"GoldStored", true}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// A queue of an older build, with no owed purchases: its pack report was
// journaled with the gold stored. It replays as it did, granting nothing.
TEST_F(GameServerExchange, AnOlderQueuesPackReportReplaysAndGrantsNothing)
{
    exchange(Json::Value(Json::objectValue), "ad_count.php", true);
    HttpGameData::getInstance()->journalNotify(BilledPurchases::kReportAction, kFixedPack, 0, "older-build-1");
    ASSERT_TRUE(HttpGameData::getInstance()->saveHttpConfirmData());
    ASSERT_TRUE(CounterUtility::getInstance()->setvalue(4200, "CurrentGold"));
    restartServices();

    ASSERT_TRUE(replayAtTheNextStart(nullptr));
    BilledPurchases* purchases = BilledPurchases::getInstance();
    purchases->resumeOwed();
    purchases->retryOwed(BilledPurchases::kRetrySeconds);
    EXPECT_TRUE(purchases->takeGranted().empty());
    EXPECT_EQ(purchases->getOwedCount(), 0u);
    EXPECT_TRUE(HttpGameData::getInstance()->getQueueRoot()["notify"].isNull());
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentGold"), 4200);
    EXPECT_EQ(serverState("SELECT key_id, source FROM purchases"), "12|notify.php");
    EXPECT_EQ(serverState("SELECT amount FROM stocks WHERE item_type = 0"), "4200");
}
