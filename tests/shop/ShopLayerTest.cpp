/*
 * Exercises the shop popup in both its forms: gold packs paid through billing, and hearts paid
 * with gold at the server. A gold test picks a billing outcome and taps a slot, then lets that
 * outcome arrive or delivers a pay type itself through buyOver(); a frame later the pack is
 * granted and its report goes to coins_buy.php. A heart sale changes the save only once the server
 * has answered. Unconfirmed reports stay queued, and some tests restart the services and replay
 * them through notify.php to show that nothing is booked or granted twice.
 */
#include "ShopWorld.h"

#include "QueueStoreBlock.h"
#include "app/GameNativeCallbacks.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalSchedule.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/StockCount.h"
#include "map/HttpLoading.h"
#include "overlays/TipLayer.h"
#include "shop/ShopLayer.h"
#include "PlayerStore.h"
#include "engine/DesktopActivity.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

namespace {

using Billing = engine::DesktopActivity::BillingOutcome;

// The server's packs: gold and bonus of ids 1 to 4.
constexpr int kPackGold[4] = {100, 600, 3000, 6800};
// Indexed by pack id minus one, like the gold above: pack 2 grants 600 + 60 = 660.
constexpr int kPackBonus[4] = {0, 60, 450, 1360};

// Keeps what the shop reports through its callbacks, so that a test can compare it with the save,
// the queue and the server's tables.
class ShopPopup : public ShopWorld {
protected:
    engine::RefPtr<ShopLayer> open(ShopType type, std::vector<char>* packList)
    {
        engine::RefPtr<ShopLayer> shop = show(ShopLayer::create(type, packList));
        // The inner shop is a raw pointer on purpose. The callback is stored in the shop itself,
        // so a counted reference in it would make the shop keep itself alive.
        shop->setCloseShopCB([this, shop = shop.get()] {
            ++closes;
            shop->removeFromParentAndCleanup(true);
        });
        shop->setBuyHeartCB([this](int hearts) { heartsReported.push_back(hearts); });
        shop->setBuyGoldCB([this](int gold) { goldReported.push_back(gold); });
        return shop;
    }

    // The gold shop as the server lists its packs.
    engine::RefPtr<ShopLayer> openGoldShop()
    {
        // Stored in the fixture's member because the shop is given its address; a local body would
        // be gone when this function returns.
        packList = serverReply(Json::Value(Json::objectValue), "shop_coins.php");
        return open(ShopTypeGold, &packList);
    }

    // Slots count from 0 and are the menu's first children, so slot 1 is pack 2 in the gold shop.
    // There the four packs are followed by the close button, which tests reach as child 4.
    static engine::MenuItem* slotButton(const ShopLayer* shop, int slot)
    {
        return static_cast<engine::MenuItem*>(shop->getShopMenu()->getChildren().at(static_cast<std::size_t>(slot)));
    }

    // Writes the gold in memory and in the save alike, so a purchase has one starting amount and a
    // restart finds the same one.
    static void setGold(int gold)
    {
        CounterUtility::getInstance()->setCurrentGold(gold);
        CounterUtility::getInstance()->setvalue(gold, "CurrentGold");
    }

    // saveTime() follows so that the new count is also in the save, where the tests that restart
    // the services need it.
    static void setHearts(int hearts)
    {
        HeartSystemUtil::getInstance()->setCurHearts(hearts);
        HeartSystemUtil::getInstance()->saveTime();
    }

    static int storedGold() { return CounterUtility::getInstance()->getValueOf("CurrentGold"); }

    // The sales the server recorded: action, pack id, endpoint.
    std::vector<std::string> serverSales() const
    {
        // Ordered by id, so the rows come in the order they were booked and can be compared as a
        // list. A row such as "2|4|coins_buy.php" is action 2 for pack 4.
        return serverRows("SELECT action, key_id, source FROM purchases ORDER BY id");
    }

    // The server's hearts of the player; a player it has yet to meet starts with its fifteen.
    int serverHearts() const
    {
        const std::vector<std::string> rows = serverRows("SELECT amount FROM stocks WHERE item_type = 4");
        return rows.empty() ? gameserver::PlayerStore::startingHearts : std::stoi(rows[0]);
    }

    // Runs until `count` gold-pack reports have had their answer, or none.
    bool reportsAnswered(std::size_t count) const
    {
        // Counts the lines in the whole log, not just the new ones, so a test with several failing
        // reports has to pass a running total. A report the server confirms writes no such line
        // and is not counted.
        return runUntil([this, count] {
            const std::string text = log_->text();
            std::size_t answered = 0;
            for (std::size_t at = text.find(kUnconfirmedLine); at != std::string::npos;
                 at = text.find(kUnconfirmedLine, at + 1)) {
                ++answered;
            }
            return answered >= count;
        });
    }

    static constexpr const char* kUnconfirmedLine = "coins_buy.php: no confirmation";

    // The amount is matched as text, so it has to be given as logged, "6.00" and not "6". The
    // product has to be empty.
    bool paymentReported(const std::string& orderId, const char* amount) const
    {
        return log_->contains("analytics: payment order \"" + orderId + "\" product \"\" amount " + amount +
                              " CNY by 支付宝");
    }

    std::vector<char> packList;
    int closes = 0;
    // Both lists take the total after a purchase, not the amount bought: 50 gold and then pack 2
    // is reported as 710.
    std::vector<int> heartsReported;
    std::vector<int> goldReported;
};

}  // namespace

TEST_F(ShopPopup, PackPricesReadWithTwoDecimalsAndCountsLeaveOutTheBonus)
{
    const struct {
        double price;
        const char* text;
    } prices[] = {{1, "1.00"}, {6, "6.00"}, {30, "30.00"}, {68, "68.00"}, {6.5, "6.500"}};
    for (const auto& row : prices) {
        EXPECT_EQ(ShopLayer::priceText(row.price), row.text) << row.price;
    }

    engine::RefPtr<ShopLayer> shop = openGoldShop();
    // The font tells the three kinds of label apart: price, gold count and bonus. Pack 2 therefore
    // reads 600 with a separate 60, not 660.
    EXPECT_EQ(labelTexts(shop.get(), "purchase.fnt"), (std::vector<std::string>{"1.00", "6.00", "30.00", "68.00"}));
    EXPECT_EQ(labelTexts(shop.get(), "abovebuy.fnt"), (std::vector<std::string>{"100", "600", "3000", "6800"}));
    // Pack 1 has no bonus: no badge and no bonus label.
    EXPECT_EQ(labelTexts(shop.get(), "salejiage.fnt"), (std::vector<std::string>{"60", "450", "1360"}));
    EXPECT_EQ(countPicture(shop.get(), "sale.png"), 3);
    EXPECT_EQ(countPicture(shop.get(), "cn.png"), 4);
}

// The tap is on pack 1, but the result carries pay type 5, which names pack 2. The grant follows
// the result: 50 + 600 + 60 = 710. In these tests pay types 5, 6 and 7 name packs 2, 3 and 4.
TEST_F(ShopPopup, ABilledPackGrantsThePackItsPayTypeNamesWhateverSlotWasTappedLast)
{
    engine::RefPtr<ShopLayer> shop = openGoldShop();
    setGold(50);
    // Keeps billing silent, so the only result that arrives is the one the test delivers itself.
    engine::DesktopActivity::setBillingOutcome(Billing::Never);
    tap(slotButton(shop.get(), 0));
    // The tap has made the shop the receiver of billing results, which the delivery below relies
    // on.
    ASSERT_EQ(GameUtil::globalSchedule->getDelegate(), shop.get());

    GameNativeCallbacks::buyOver(5);
    // buyOver() leaves the result pending; it takes a frame for it to be handed over.
    runFrames(1);
    const int gold = 50 + kPackGold[1] + kPackBonus[1];
    EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), gold);
    EXPECT_EQ(storedGold(), gold);
    EXPECT_EQ(goldReported, std::vector<int>{gold});
    EXPECT_TRUE(paymentReported("002", "6.00"));
    EXPECT_EQ(GameUtil::globalSchedule->getDelegate(), shop.get());
    EXPECT_FALSE(shop->getShopMenu()->isEnabled());
    EXPECT_TRUE(showsText(shop.get(), "Success！"));

    // The report was journaled before it went out; the server's 200 takes it out.
    ASSERT_TRUE(runUntil([] { return queuedNotify() == "null\n"; }));
    EXPECT_EQ(serverSales(), std::vector<std::string>{"2|2|coins_buy.php"});
}

// Neither 8 nor 3 names a pack. Such a result must leave the gold, the payment log and the
// server's sales alone, yet give the buttons back so that the player can try again.
TEST_F(ShopPopup, APayTypeThatNamesNoPackGrantsAndConfirmsNothing)
{
    engine::RefPtr<ShopLayer> shop = openGoldShop();
    setGold(50);
    engine::DesktopActivity::setBillingOutcome(Billing::Never);
    tap(slotButton(shop.get(), 1));
    for (const int payType : {8, 3}) {
        GameUtil::buyItem(shop.get(), 5);
        GameNativeCallbacks::buyOver(payType);
        runFrames(1);
    }
    // Nothing is expected to happen, so there is no event to wait for; the pause gives a mistaken
    // report the time to reach the server.
    runFor(200);
    EXPECT_EQ(storedGold(), 50);
    EXPECT_TRUE(goldReported.empty());
    EXPECT_FALSE(log_->contains("analytics: payment"));
    EXPECT_TRUE(serverSales().empty());
    EXPECT_EQ(GameUtil::globalSchedule->getDelegate(), shop.get());
    EXPECT_TRUE(shop->getShopMenu()->isEnabled());
}

// Slot 2 is pack 3, so the successful row ends at 10 + 3000 + 450 = 3460 gold, and the other two
// stay at 10.
TEST_F(ShopPopup, EachBillingOutcomeLeavesGoldAndQueueAsTheyStandAfterARestart)
{
    const struct {
        Billing billing;
        int goldAdded;
        std::size_t sales;
    } outcomes[] = {
        {Billing::Success, kPackGold[2] + kPackBonus[2], 1},
        {Billing::Cancel, 0, 0},
        {Billing::Never, 0, 0},
    };
    for (const auto& row : outcomes) {
        // The server's sales pile up over the rows, so each row is measured against the count it
        // started from.
        const std::size_t salesBefore = serverSales().size();
        engine::RefPtr<ShopLayer> shop = openGoldShop();
        setGold(10);
        engine::DesktopActivity::setBillingOutcome(row.billing);
        tap(slotButton(shop.get(), 2));
        // Two frames more than billing takes to reply, so a success or a cancellation has
        // certainly been handed over by then.
        runFrames(engine::DesktopActivity::getReplyDelayFrames() + 2);
        ASSERT_TRUE(runUntil([] { return queuedNotify() == "null\n"; }));
        EXPECT_EQ(storedGold(), 10 + row.goldAdded);
        EXPECT_EQ(serverSales().size(), salesBefore + row.sales);
        // The open shop stays the receiver, whatever its billing did; a closed one does not.
        EXPECT_EQ(GameUtil::globalSchedule->getDelegate(), shop.get());

        shop->removeFromParentAndCleanup(true);
        // A shop that has left the stage must not stay registered, or the next result would be
        // delivered to it.
        EXPECT_EQ(GameUtil::globalSchedule->getDelegate(), nullptr);
        restartServices();
        HttpGameData::getInstance()->loadHttpData();
        // Reads memory after the restart, which can only hold what the save kept.
        EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), 10 + row.goldAdded);
        EXPECT_EQ(queuedNotify(), "null\n");
    }
}

// Every row buys pack 2 and fails to get the report confirmed, for a different reason each time.
// The player keeps the 660 gold in each case, and the queue grows from one report to four because
// nothing is replayed between the rows.
TEST_F(ShopPopup, AReportTheServerDoesNotConfirmStaysQueuedAndIsBookedOnceAtTheNextStart)
{
    const struct {
        const char* endpoint;
        const char* fault;
        bool forgetsUser;
        bool isApplied;
    } cases[] = {
        {"coins_buy.php", "status:500", false, false},
        {"coins_buy.php", "no-answer", false, false},
        // Applied, and the answer lost: the replay must not book it again.
        {"coins_buy.php", "lose-answer", false, true},
        // The login the channel sends first fails: the handler gets no response.
        {"login.php", "status:500", true, false},
    };
    std::string queued;
    std::size_t answered = 0;
    for (const auto& row : cases) {
        engine::RefPtr<ShopLayer> shop = openGoldShop();
        setGold(0);
        server->get().setFault(row.endpoint, *gameserver::Fault::parse(row.fault));
        if (row.forgetsUser) {
            CounterUtility::getInstance()->setUserId("");
        }
        tap(slotButton(shop.get(), 1));
        runFrames(engine::DesktopActivity::getReplyDelayFrames() + 2);
        // The total goes up with every row because reportsAnswered() counts from the start of the
        // log.
        ASSERT_TRUE(reportsAnswered(++answered)) << row.fault;
        server->get().clearFaults();

        EXPECT_EQ(storedGold(), kPackGold[1] + kPackBonus[1]) << row.fault;
        EXPECT_TRUE(showsText(shop.get(), "Success！")) << row.fault;
        // One more report of pack 2 each time, in memory and in the file.
        queued += std::string(queued.empty() ? "" : ",") + "{\"action\":2,\"key_id\":2,\"star\":0}";
        EXPECT_EQ(queuedNotify(), "[" + queued + "]\n") << row.fault;
        // The file matters as much as memory here, since the replay after the restart has nothing
        // else to work from.
        EXPECT_NE(savedQueue().find("\"notify\":[" + queued + "]"), std::string::npos) << savedQueue();
        shop->removeFromParentAndCleanup(true);
    }
    // Four packs were granted but one sale is booked, the one whose answer was lost. The replay
    // below sends all four reports and must add just the other three.
    EXPECT_EQ(serverSales(), std::vector<std::string>{"2|2|coins_buy.php"});

    // The next start replays the reports, and the server books each one once.
    restartServices();
    HttpGameData::getInstance()->loadHttpData();
    Json::Value replay(Json::objectValue);
    replay["data"] = HttpGameData::getInstance()->getHttpNotifyConfirm();
    serverReply(replay, "notify.php");
    EXPECT_EQ(serverSales(), (std::vector<std::string>{"2|2|coins_buy.php", "2|2|notify.php", "2|2|notify.php",
                                                       "2|2|notify.php"}));
}

// Slot 1 costs 660 gold, so 340 of 1000 remain. Only 5 hearts fit between 10 and the cap of 15,
// and the price is not reduced for those that do not.
TEST_F(ShopPopup, HeartsBoughtStopAtTheCapAndTheFullPriceIsPaid)
{
    setHearts(10);
    setGold(1000);
    engine::RefPtr<ShopLayer> shop = open(ShopTypeHeart, nullptr);
    tap(slotButton(shop.get(), 1));
    // The buttons go off with the tap, before any answer, so that a second tap cannot start
    // another sale.
    EXPECT_FALSE(shop->getShopMenu()->isEnabled());
    ASSERT_TRUE(settle(shop.get()));

    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 15);
    EXPECT_EQ(storedGold(), 340);
    EXPECT_EQ(heartsReported, std::vector<int>{15});
    EXPECT_EQ(goldReported, std::vector<int>{340});
    EXPECT_TRUE(showsText(shop.get(), "Success！"));
    // The server made the sale: nothing is queued for it.
    EXPECT_EQ(queuedRecords(), "null\n");
    EXPECT_EQ(queuedNotify(), "null\n");
    // Only the success notice gives the buttons back.
    EXPECT_FALSE(shop->getShopMenu()->isEnabled());
}

TEST_F(ShopPopup, AtTheHeartCapBothHeartButtonsAreDisabledAndSendNothing)
{
    setHearts(HeartSystemUtil::getInstance()->getMaxHearts());
    setGold(1000);
    engine::RefPtr<ShopLayer> shop = open(ShopTypeHeart, nullptr);
    for (const int slot : {0, 1}) {
        EXPECT_FALSE(slotButton(shop.get(), slot)->isEnabled()) << slot;
        tap(slotButton(shop.get(), slot));
    }
    // The waiting overlay's show action would be on the shop if a tap had started a request.
    EXPECT_EQ(shop->getActionByTag(HttpLoading::kShowActionTag), nullptr);
    EXPECT_EQ(storedGold(), 1000);
}

// Slot 0 costs 100 gold, so 20 is too little. The same ShopLayer changes its type instead of
// opening a second popup, which is why the callbacks set in open() still work and the close button
// at the end reaches the same counter.
TEST_F(ShopPopup, GoldShortOfAHeartSlotTurnsTheShopIntoTheGoldShopInPlace)
{
    setHearts(3);
    setGold(20);
    engine::RefPtr<ShopLayer> shop = open(ShopTypeHeart, nullptr);
    tap(slotButton(shop.get(), 0));
    ASSERT_TRUE(settle(shop.get()));

    EXPECT_EQ(shop->getShopType(), ShopTypeGold);
    EXPECT_FLOAT_EQ(shop->getScale(), 1.0f);
    // Four packs and the close button.
    EXPECT_EQ(shop->getShopMenu()->getChildrenCount(), 5u);
    EXPECT_TRUE(shop->getShopMenu()->isEnabled());
    EXPECT_EQ(labelTexts(shop.get(), "abovebuy.fnt"), (std::vector<std::string>{"100", "600", "3000", "6800"}));
    tap(shop->getShopMenu()->getChildren().at(4));
    EXPECT_EQ(closes, 1);
}

// The shop is closed and the test's reference dropped before billing answers, so no popup is left
// to take the result. It must be granted there and then, 6800 + 1360 = 8160 gold, and not held
// back for the next shop.
TEST_F(ShopPopup, AResultThatArrivesAfterTheShopClosedIsGrantedAtOnce)
{
    engine::RefPtr<ShopLayer> shop = openGoldShop();
    setGold(0);
    engine::DesktopActivity::setBillingOutcome(Billing::Never);
    tap(slotButton(shop.get(), 3));
    tap(shop->getShopMenu()->getChildren().at(4));
    ASSERT_EQ(closes, 1);
    shop = nullptr;

    GameNativeCallbacks::buyOver(7);
    runFrames(1);
    EXPECT_EQ(GameUtil::globalSchedule->getPendingCount(), 0u);
    EXPECT_EQ(storedGold(), kPackGold[3] + kPackBonus[3]);
    EXPECT_TRUE(paymentReported("009", "20.00"));
    ASSERT_TRUE(runUntil([] { return queuedNotify() == "null\n"; }));
    EXPECT_EQ(serverSales(), std::vector<std::string>{"2|4|coins_buy.php"});

    // The next shop shows its own pack's result, and only that.
    engine::RefPtr<ShopLayer> next = openGoldShop();
    tap(slotButton(next.get(), 1));
    GameNativeCallbacks::buyOver(5);
    runFrames(1);
    // 8160 from the earlier pack and 660 from this one make 8820. A single entry in goldReported
    // shows that the earlier result was not delivered to the new shop as well.
    const int gold = kPackGold[3] + kPackBonus[3] + kPackGold[1] + kPackBonus[1];
    EXPECT_EQ(storedGold(), gold);
    EXPECT_EQ(goldReported, std::vector<int>{gold});
}

TEST_F(ShopPopup, AResultWhosePackTheOpenShopLacksIsGrantedAllTheSame)
{
    // The full list is fetched and shown once before the short one replaces it. The short list
    // names pack 1 alone, so the 3450 gold of pack 3 cannot come from the shop that is open when
    // the result arrives.
    openGoldShop()->removeFromParentAndCleanup(true);
    Json::Value list(Json::objectValue);
    Json::Value pack(Json::objectValue);
    pack["id"] = 1;
    pack["count"] = kPackGold[0];
    pack["plus"] = kPackBonus[0];
    list["list"].append(pack);
    packList = serverBody(list);
    engine::RefPtr<ShopLayer> shop = open(ShopTypeGold, &packList);
    setGold(0);
    tap(slotButton(shop.get(), 0));
    GameNativeCallbacks::buyOver(6);
    runFrames(1);
    EXPECT_EQ(storedGold(), kPackGold[2] + kPackBonus[2]);
    EXPECT_TRUE(showsText(shop.get(), "Success！"));
}

// Has two reports under way at once. Each must carry its own pack id to the queue, 4 and then 2;
// an id shared between them would let the second purchase overwrite the first and queue pack 2
// twice.
TEST_F(ShopPopup, TwoPacksConfirmedAtOnceAreEachQueuedAsThemselvesWhenTheServerRefuses)
{
    engine::RefPtr<ShopLayer> shop = openGoldShop();
    setGold(0);
    engine::DesktopActivity::setBillingOutcome(Billing::Never);
    tap(slotButton(shop.get(), 3));
    tap(shop->getShopMenu()->getChildren().at(4));
    shop = nullptr;
    // The first pack's report is still out when the next shop's own pack is
    // billed and reported; the server takes neither.
    server->get().setFault("coins_buy.php", *gameserver::Fault::parse("delay:300,status:500"));
    GameNativeCallbacks::buyOver(7);
    runFrames(3);

    engine::RefPtr<ShopLayer> next = openGoldShop();
    tap(slotButton(next.get(), 1));
    runFrames(1);
    GameNativeCallbacks::buyOver(5);
    // Both reports must have failed before the queue is read, whichever of them is answered first.
    ASSERT_TRUE(reportsAnswered(2));

    EXPECT_EQ(queuedNotify(), "[{\"action\":2,\"key_id\":4,\"star\":0},{\"action\":2,\"key_id\":2,\"star\":0}]\n");
}

// The hearts stand at 10 + 7 = 17 when the answer comes, above the cap of 15. The sale then adds
// none, but it must not cut the count back to 15 either; the price of 100 is still paid.
TEST_F(ShopPopup, HeartsAboveTheCapWhenTheReplyComesAreKept)
{
    setHearts(10);
    setGold(1000);
    engine::RefPtr<ShopLayer> shop = open(ShopTypeHeart, nullptr);
    // The delay holds the answer back long enough for the extra hearts to arrive first.
    server->get().setFault("heart_buy.php", *gameserver::Fault::parse("delay:200"));
    tap(slotButton(shop.get(), 0));
    // A gift lifts the hearts past the cap while the sale is on its way.
    HeartSystemUtil::getInstance()->addHeart(7);
    ASSERT_TRUE(settle(shop.get()));
    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 17);
    EXPECT_EQ(storedGold(), 900);
}

// One cap on both sides: the server's account gains the hearts the save
// gains, however many the offer holds.
TEST_F(ShopPopup, AHeartSaleAddsTheSameHeartsToTheSaveAndTheServer)
{
    struct Sale {
        int heartsBefore;
        int slot;
        int heartsAdded;
    };
    // Slot 1 is cut to what fits under the cap of 15, 1 heart from 14 and 5 from 10, while slot 0
    // adds its single heart to 3.
    const std::vector<Sale> sales = {{14, 1, 1}, {10, 1, 5}, {3, 0, 1}};
    // The server has to know the player before the loop, which reads the hearts row with at(0) and
    // would fail on an empty result.
    serverReply(Json::Value(Json::objectValue), "ad_count.php");
    for (const Sale& sale : sales) {
        setHearts(sale.heartsBefore);
        setGold(1000);
        // Taken afresh for each row and compared as a difference, since the server's count need
        // not equal the save's.
        const int serverHearts = std::stoi(serverRows("SELECT amount FROM stocks WHERE item_type = 4").at(0));
        engine::RefPtr<ShopLayer> shop = open(ShopTypeHeart, nullptr);
        tap(slotButton(shop.get(), sale.slot));
        ASSERT_TRUE(settle(shop.get()));
        EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), sale.heartsBefore + sale.heartsAdded);
        EXPECT_EQ(serverRows("SELECT amount FROM stocks WHERE item_type = 4").at(0),
                  std::to_string(serverHearts + sale.heartsAdded))
            << sale.heartsBefore << " hearts, slot " << sale.slot;
        shop->removeFromParentAndCleanup(true);
    }
}

// The map and its shop gone while a sale is out, and the server fails it:
// nothing is shown on the shop off the stage, so no prompt is left standing
// to take the reward of a later video.
TEST_F(ShopPopup, AFailedSaleThatComesAfterTheShopLeftTheStageLeavesNoPrompt)
{
    setHearts(10);
    setGold(1000);
    engine::RefPtr<ShopLayer> shop = open(ShopTypeHeart, nullptr);
    // The answer is both late and a failure, so it comes after the shop has been removed.
    server->get().setFault("heart_buy.php", *gameserver::Fault::parse("delay:200,status:500"));
    tap(slotButton(shop.get(), 0));
    // The test still holds its reference, so the shop is alive but off the stage when the failure
    // arrives.
    shop->removeFromParent();
    // The removal took the waiting overlay with it: nothing tells the reply
    // came but the time it takes.
    runFor(1000);
    EXPECT_EQ(TipLayer::getInstance(), nullptr);
    EXPECT_EQ(storedGold(), 1000);
}

// The list names packs 1 and 2 only, so the last two slots read 0. A tap on them must neither make
// the shop the receiver of results nor start billing.
TEST_F(ShopPopup, APackTheServersListLacksShowsNoGoldAndBillsNothing)
{
    Json::Value list(Json::objectValue);
    for (int id = 1; id <= 2; ++id) {
        Json::Value pack(Json::objectValue);
        pack["id"] = id;
        pack["count"] = kPackGold[id - 1];
        pack["plus"] = kPackBonus[id - 1];
        list["list"].append(pack);
    }
    packList = serverBody(list);
    engine::RefPtr<ShopLayer> shop = open(ShopTypeGold, &packList);
    EXPECT_EQ(labelTexts(shop.get(), "abovebuy.fnt"), (std::vector<std::string>{"100", "600", "0", "0"}));
    for (const int slot : {2, 3}) {
        tap(slotButton(shop.get(), slot));
    }
    EXPECT_EQ(GameUtil::globalSchedule->getDelegate(), nullptr);
    EXPECT_FALSE(log_->contains("AppActivity.doBilling"));
}

// Two limits in one test: a pack count beyond what a player can hold is shown as 0, and a purchase
// that would pass the limit stops at it.
TEST_F(ShopPopup, ACountNoPlayerCanHaveShowsAsNoneAndABilledPackSaturatesTheGold)
{
    Json::Value list(Json::objectValue);
    // Count and bonus by pack id. The first count is the largest 32-bit signed integer, so adding
    // its bonus of 108 in that type would overflow.
    const int packs[2][2] = {{2147483647, 108}, {600, 60}};
    for (int id = 1; id <= 2; ++id) {
        Json::Value pack(Json::objectValue);
        pack["id"] = id;
        pack["count"] = packs[id - 1][0];
        pack["plus"] = packs[id - 1][1];
        list["list"].append(pack);
    }
    packList = serverBody(list);
    engine::RefPtr<ShopLayer> shop = open(ShopTypeGold, &packList);
    EXPECT_EQ(labelTexts(shop.get(), "abovebuy.fnt"), (std::vector<std::string>{"0", "600", "0", "0"}));

    // Pack 2 adds 660, which from here would end 655 above the limit.
    setGold(StockCount::kMax - 5);
    engine::DesktopActivity::setBillingOutcome(Billing::Never);
    tap(slotButton(shop.get(), 1));
    GameNativeCallbacks::buyOver(5);
    runFrames(1);
    EXPECT_EQ(storedGold(), StockCount::kMax);
    EXPECT_EQ(goldReported, std::vector<int>{StockCount::kMax});
    ASSERT_TRUE(settle(shop.get()));
}

// A lost answer and a request that was never carried out look the same to the game: no heart, no
// gold spent, one report queued. Only the server's hearts differ, and after the replay both cases
// must stand at one heart sold for 100 gold.
TEST_F(ShopPopup, AHeartSaleWithoutAnAnswerIsMadeAndGrantedOnceWhenTheNextStartReplaysIt)
{
    const struct {
        const char* fault;
        bool isSoldBeforeTheReplay;
    } cases[] = {{"lose-answer", true}, {"no-answer", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.fault);
        setHearts(3);
        setGold(1000);
        engine::RefPtr<ShopLayer> shop = open(ShopTypeHeart, nullptr);
        const int heartsBefore = serverHearts();
        server->get().setFault("heart_buy.php", *gameserver::Fault::parse(row.fault));
        tap(slotButton(shop.get(), 0));
        ASSERT_TRUE(settle(shop.get()));
        server->get().clearFaults();
        EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 3);
        EXPECT_EQ(storedGold(), 1000);
        EXPECT_EQ(queuedNotify(), "[{\"action\":3,\"count\":1,\"key_id\":0,\"star\":0}]\n");
        EXPECT_EQ(serverHearts(), heartsBefore + (row.isSoldBeforeTheReplay ? 1 : 0));
        shop->removeFromParentAndCleanup(true);

        restartServices();
        HttpGameData* queue = HttpGameData::getInstance();
        // Set anew after the restart and before the reset below, which is when the replayed sale
        // is granted.
        queue->setHeartSaleReplay(&ShopLayer::grantReplayedHeartSale);
        queue->loadHttpData();
        // Read after the restart because the heart timer may have refilled some by then; the
        // sale's one heart is measured from here.
        const int heartsAtStart = HeartSystemUtil::getInstance()->getCurHearts();
        Json::Value replay(Json::objectValue);
        replay["data"] = queue->getHttpNotifyConfirm();
        serverReply(replay, "notify.php");
        // The body of the answer is not looked at here. The reset stands for its confirmation: the
        // report leaves the queue and the sale is granted through the handler.
        EXPECT_TRUE(queue->resetHttpNotifyConfirm());
        EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), heartsAtStart + 1);
        EXPECT_EQ(storedGold(), 900);
        EXPECT_EQ(serverHearts(), heartsBefore + 1);
        EXPECT_EQ(queuedNotify(), "null\n");
    }
}

// The sale is made and granted, but its report's removal from the queue
// cannot be stored: the next start replays the report. The save took the
// sale already, so the replay grants nothing, and the report leaves the
// queue. A login in the sale's place, whose report cannot leave the queue
// either, asks for the sale under that report, not a second one.
TEST_F(ShopPopup, AHeartSaleGrantedWhoseReportStayedQueuedIsNotGrantedAgainByTheReplay)
{
    const struct {
        const char* name;
        bool isLoggedIn;
    } cases[] = {{"a login in the sale's place", false}, {"logged in", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        setHearts(3);
        setGold(1000);
        if (row.isLoggedIn) {
            serverReply(Json::Value(Json::objectValue), "ad_count.php");
        } else {
            CounterUtility::getInstance()->setUserId("");
        }
        engine::RefPtr<ShopLayer> shop = open(ShopTypeHeart, nullptr);
        tap(slotButton(shop.get(), 0));
        {
            // While the block is alive the queue cannot be stored. The tap comes before it, as the
            // report must reach the file for its removal to fail, and the block ends before the
            // restart, so that the replay can store the queue again.
            const QueueStoreBlock block(folder_->path());
            ASSERT_TRUE(settle(shop.get()));
        }
        // The sale itself went through: 3 + 1 hearts and 1000 - 100 gold. Only the report's
        // removal failed.
        EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 4);
        EXPECT_EQ(storedGold(), 900);
        EXPECT_EQ(queuedNotify(), "[{\"action\":3,\"count\":1,\"key_id\":0,\"star\":0}]\n")
            << "its removal was not stored";
        shop->removeFromParentAndCleanup(true);

        restartServices();
        // Loaded before the heart timer, which queues the hearts it refills, as the game starts.
        HttpGameData::getInstance()->loadHttpData();
        const int heartsAtStart = HeartSystemUtil::getInstance()->getCurHearts();
        // No handler is needed for other rewards, as the queue holds nothing but the heart sale.
        ASSERT_TRUE(replayAtTheNextStart(nullptr, &ShopLayer::grantReplayedHeartSale));
        EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), heartsAtStart) << "sold once";
        EXPECT_EQ(storedGold(), 900);
        EXPECT_EQ(queuedNotify(), "null\n");
    }
}
