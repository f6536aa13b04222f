#include "FoundationWorld.h"

#include <memory>
#include <vector>

#include "app/GameNativeCallbacks.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalMessageDelegate.h"
#include "foundation/GlobalSchedule.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"

namespace {

// A screen that takes purchase results.
class RecordingReceiver : public GlobalMessageDelegate {
public:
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
        GameUtil::globalSchedule = new GlobalSchedule();
        GameUtil::globalSchedule->start();
        engine::JavaBridge::registerIntMethod(engine::JavaBridge::kAppActivity, "doBilling",
                                              [this](int payType) { billed.push_back(payType); });
    }

    static std::size_t pending() { return GameUtil::globalSchedule->getPendingCount(); }

    std::vector<int> billed;
};

}  // namespace

TEST_F(PurchaseDelivery, TwoResultsOfOneFrameArriveOnTwoFramesInOrder)
{
    RecordingReceiver shop;
    GameUtil::buyItem(&shop, 3);
    EXPECT_EQ(billed, std::vector<int>{3});
    GameNativeCallbacks::buyOver(3);
    GameNativeCallbacks::buyOver(4);
    EXPECT_TRUE(log_->contains("buyOverError13"));
    runFrames(1);
    EXPECT_EQ(shop.received, std::vector<PayType>{3});
    runFrames(1);
    EXPECT_EQ(shop.received, (std::vector<PayType>{3, 4}));
    runFrames(3);
    EXPECT_EQ(shop.received.size(), 2u);
    EXPECT_EQ(pending(), 0u);
}

TEST_F(PurchaseDelivery, AResultWithNoReceiverWaitsForTheNextOne)
{
    GameNativeCallbacks::buyOver(6);
    runFrames(10);
    EXPECT_EQ(pending(), 1u);
    RecordingReceiver shop;
    GameUtil::buyItem(&shop, 2);
    runFrames(1);
    EXPECT_EQ(shop.received, std::vector<PayType>{6});
}

TEST_F(PurchaseDelivery, AReceiverThatClearsItselfLeavesTheNextResultWaiting)
{
    RecordingReceiver shop;
    shop.clearsItself = true;
    GameUtil::buyItem(&shop, 1);
    GameNativeCallbacks::buyOver(1);
    GameNativeCallbacks::buyOver(2);
    runFrames(5);
    EXPECT_EQ(shop.received, std::vector<PayType>{1});
    EXPECT_EQ(pending(), 1u);
    GameUtil::buyItem(&shop, 7);
    runFrames(1);
    EXPECT_EQ(shop.received, (std::vector<PayType>{1, 2}));
}

TEST_F(PurchaseDelivery, AReceiverThatGoesAwayIsNeverCalledAgain)
{
    auto leaving = std::make_unique<RecordingReceiver>();
    GameUtil::buyItem(leaving.get(), 1);
    leaving.reset();
    EXPECT_EQ(GameUtil::globalSchedule->getDelegate(), nullptr);
    GameNativeCallbacks::buyOver(1);
    runFrames(3);
    EXPECT_EQ(pending(), 1u);
}

TEST_F(PurchaseDelivery, AnOlderScreenGoingAwayLeavesTheNewerRegistration)
{
    auto older = std::make_unique<RecordingReceiver>();
    RecordingReceiver newer;
    GameUtil::buyItem(older.get(), 1);
    GameUtil::buyItem(&newer, 2);
    older.reset();
    GameNativeCallbacks::buyOver(2);
    runFrames(1);
    EXPECT_EQ(newer.received, std::vector<PayType>{2});
}

TEST_F(PurchaseDelivery, ResultsWaitWhileTheEngineIsPaused)
{
    RecordingReceiver shop;
    GameUtil::buyItem(&shop, 5);
    engine::Director::getInstance()->pause();
    GameNativeCallbacks::buyOver(5);
    runFrames(5);
    EXPECT_TRUE(shop.received.empty());
    engine::Director::getInstance()->resume();
    runFrames(1);
    EXPECT_EQ(shop.received, std::vector<PayType>{5});
}

TEST_F(PurchaseDelivery, BuyItemWithoutBillingOnTheJavaSideStillRegisters)
{
    engine::JavaBridge::unregisterAll();
    RecordingReceiver shop;
    GameUtil::buyItem(&shop, 5);
    EXPECT_EQ(GameUtil::globalSchedule->getDelegate(), &shop);
}
