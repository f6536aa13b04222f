/*
 * Follows a billed purchase from buyItem() to the gold in the save. buyItem() registers the
 * receiver and asks Java to bill; buyOver() brings the result back and leaves it pending; the
 * global schedule then handles one result per frame, granting the gold, queueing a report and
 * telling the receiver if there is one. The tests rely on the grant never depending on the
 * receiver, which may be missing, leave early or be replaced. A pack whose contents are not yet
 * known is kept as owed until a list names it.
 */
#include "FoundationWorld.h"

#include <memory>
#include <vector>

#include "app/GameNativeCallbacks.h"
#include "foundation/BilledPurchases.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalMessageDelegate.h"
#include "foundation/GlobalSchedule.h"
#include "foundation/HttpGameData.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"

namespace {

// The two products that need no pack list: pay type and gold.
constexpr PayType kSmallProduct = 12;
constexpr int kSmallProductGold = 4200;
constexpr PayType kLargeProduct = 13;
constexpr int kLargeProductGold = 8800;

// A screen that shows purchase results.
class RecordingReceiver : public GlobalMessageDelegate {
public:
    // With clearsItself set, the receiver unregisters in the middle of its own notification, so
    // the schedule has to cope with its delegate becoming null during the call.
    void buySuccess(PayType type) override
    {
        received.push_back(type);
        if (clearsItself) {
            GameUtil::globalSchedule->setDelegate(nullptr);
        }
    }

    std::vector<PayType> received;
    bool clearsItself = false;
};

class PurchaseDelivery : public FoundationWorld {
protected:
    void SetUp() override
    {
        FoundationWorld::SetUp();
        // No GameApplication exists in these tests, so the fixture creates the schedule itself and
        // starts it; pending results are handled from its frame updates.
        GameUtil::globalSchedule = new GlobalSchedule();
        GameUtil::globalSchedule->start();
        engine::JavaBridge::registerIntMethod(engine::JavaBridge::kAppActivity, "doBilling",
                                              [this](int payType) { billed.push_back(payType); });
    }

    static std::size_t pending() { return GameUtil::globalSchedule->getPendingCount(); }
    // Reads the stored entry by key, so the tests check what was saved.
    static int storedGold() { return CounterUtility::getInstance()->getValueOf("CurrentGold"); }
    // The purchase reports of the queue: action, key id.
    static std::string queuedReports()
    {
        // Without any report the list is missing and the default null value is written, giving
        // "null".
        return GameJson::write(withoutIds(HttpGameData::getInstance()->getQueueRoot().get("notify", Json::Value())));
    }

    std::vector<int> billed;
};

}  // namespace

TEST_F(PurchaseDelivery, TwoResultsOfOneFrameAreGrantedOnTwoFramesInOrder)
{
    RecordingReceiver shop;
    GameUtil::buyItem(&shop, kSmallProduct);
    EXPECT_EQ(billed, std::vector<int>{kSmallProduct});
    GameNativeCallbacks::buyOver(kSmallProduct);
    // Both results arrive before a frame has run. The first frame may handle only the small
    // product, the second then takes the large one, and the three spare frames must not deliver
    // anything twice.
    GameNativeCallbacks::buyOver(kLargeProduct);
    EXPECT_TRUE(log_->contains("buyOverError112"));
    runFrames(1);
    EXPECT_EQ(shop.received, std::vector<PayType>{kSmallProduct});
    EXPECT_EQ(storedGold(), kSmallProductGold);
    runFrames(1);
    EXPECT_EQ(shop.received, (std::vector<PayType>{kSmallProduct, kLargeProduct}));
    runFrames(3);
    EXPECT_EQ(shop.received.size(), 2u);
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(storedGold(), kSmallProductGold + kLargeProductGold);
}

TEST_F(PurchaseDelivery, AResultWithNoReceiverIsGrantedAndReportedAtOnceAndOutlivesAQuit)
{
    GameNativeCallbacks::buyOver(kLargeProduct);
    runFrames(1);
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(storedGold(), kLargeProductGold);
    EXPECT_EQ(queuedReports(), "[{\"action\":2,\"key_id\":13,\"star\":0}]\n");

    // After the restart, gold and report have to come from storage, as they would after quitting
    // and starting again.
    restartServices();
    HttpGameData::getInstance()->loadHttpData();
    EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), kLargeProductGold);
    EXPECT_EQ(queuedReports(), "[{\"action\":2,\"key_id\":13,\"star\":0}]\n");
    // A screen that registers later has nothing to show.
    RecordingReceiver shop;
    // The receiver registers after the grant. The earlier result must not be replayed to it, or
    // the purchase would appear twice.
    GameUtil::buyItem(&shop, kSmallProduct);
    runFrames(3);
    EXPECT_TRUE(shop.received.empty());
}

TEST_F(PurchaseDelivery, APackOnNoListReadYetStaysOwedUntilAListNamesIt)
{
    GameNativeCallbacks::buyOver(5);
    // Many frames pass without a list: no gold is granted, but the purchase stays recorded as owed
    // and is not dropped.
    runFrames(120);
    EXPECT_EQ(storedGold(), 0);
    EXPECT_EQ(BilledPurchases::getInstance()->getOwedCount(), 1u);

    // The arrays run in parallel. Pay type 5 is matched with id 2, the second entry, so the grant
    // is 600 + 60 = 660 and the report carries key id 2.
    const int ids[4] = {1, 2, 3, 4}, counts[4] = {100, 600, 3000, 6800}, pluses[4] = {0, 60, 450, 1360};
    BilledPurchases::getInstance()->rememberPacks(ids, counts, pluses);
    runFrames(61);
    EXPECT_EQ(storedGold(), 660);
    EXPECT_EQ(BilledPurchases::getInstance()->getOwedCount(), 0u);
    EXPECT_EQ(queuedReports(), "[{\"action\":2,\"key_id\":2,\"star\":0}]\n");
}

TEST_F(PurchaseDelivery, APayTypeThatNamesNoProductGrantsAndShowsNothing)
{
    RecordingReceiver shop;
    GameUtil::buyItem(&shop, 3);
    // Unlike pay type 5 above, these are not kept as owed either: nothing is granted, reported or
    // left waiting.
    for (const PayType type : {0, 3, 8, 14}) {
        GameNativeCallbacks::buyOver(type);
    }
    runFrames(130);
    EXPECT_TRUE(shop.received.empty());
    EXPECT_EQ(storedGold(), 0);
    EXPECT_EQ(BilledPurchases::getInstance()->getOwedCount(), 0u);
    EXPECT_EQ(queuedReports(), "null\n");
}

TEST_F(PurchaseDelivery, AReceiverThatClearsItselfSeesNoMoreButEveryResultIsGranted)
{
    RecordingReceiver shop;
    shop.clearsItself = true;
    GameUtil::buyItem(&shop, kSmallProduct);
    GameNativeCallbacks::buyOver(kSmallProduct);
    GameNativeCallbacks::buyOver(kLargeProduct);
    runFrames(5);
    // Only the first result is shown, but the gold of both is in the save: losing the receiver
    // must not stop the second grant.
    EXPECT_EQ(shop.received, std::vector<PayType>{kSmallProduct});
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(storedGold(), kSmallProductGold + kLargeProductGold);
}

TEST_F(PurchaseDelivery, AReceiverThatGoesAwayIsNeverCalledAgain)
{
    auto leaving = std::make_unique<RecordingReceiver>();
    GameUtil::buyItem(leaving.get(), kSmallProduct);
    leaving.reset();
    // Destroying the receiver has unregistered it, so the schedule holds no dangling pointer when
    // the result arrives.
    EXPECT_EQ(GameUtil::globalSchedule->getDelegate(), nullptr);
    GameNativeCallbacks::buyOver(kSmallProduct);
    runFrames(3);
    EXPECT_EQ(storedGold(), kSmallProductGold);
}

TEST_F(PurchaseDelivery, AnOlderScreenGoingAwayLeavesTheNewerRegistration)
{
    auto older = std::make_unique<RecordingReceiver>();
    RecordingReceiver newer;
    GameUtil::buyItem(older.get(), kSmallProduct);
    GameUtil::buyItem(&newer, kLargeProduct);
    // The older receiver may clear the registration only if it is still the registered one;
    // otherwise the newer screen would miss its result.
    older.reset();
    GameNativeCallbacks::buyOver(kLargeProduct);
    runFrames(1);
    EXPECT_EQ(newer.received, std::vector<PayType>{kLargeProduct});
}

TEST_F(PurchaseDelivery, ResultsWaitWhileTheEngineIsPaused)
{
    RecordingReceiver shop;
    GameUtil::buyItem(&shop, kSmallProduct);
    engine::Director::getInstance()->pause();
    GameNativeCallbacks::buyOver(kSmallProduct);
    // Frames run while the director is paused, but the schedule does not advance. The result is
    // held, not lost, and arrives with the first frame after resuming.
    runFrames(5);
    EXPECT_TRUE(shop.received.empty());
    engine::Director::getInstance()->resume();
    runFrames(1);
    EXPECT_EQ(shop.received, std::vector<PayType>{kSmallProduct});
}

TEST_F(PurchaseDelivery, BuyItemWithoutBillingOnTheJavaSideStillRegisters)
{
    // Removes the billing method that SetUp registered. The receiver must be registered all the
    // same, even though no billing call can be made.
    engine::JavaBridge::unregisterAll();
    RecordingReceiver shop;
    GameUtil::buyItem(&shop, 5);
    EXPECT_EQ(GameUtil::globalSchedule->getDelegate(), &shop);
}
