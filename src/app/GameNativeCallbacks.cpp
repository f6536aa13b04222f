/*
 * Answers the calls that come in from the platform side: sound switches, billed purchases and
 * finished videos. Installing registers one static function for each. A purchase is wrapped in a
 * message and pushed to the global schedule, while a finished video goes to whichever screen is
 * there to take it.
 */
#include "app/GameNativeCallbacks.h"

#include "foundation/CounterUtility.h"
#include "overlays/GamePauseLayer.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalMessage.h"
#include "foundation/GlobalSchedule.h"
#include "foundation/HttpGameData.h"
#include "foundation/StockCount.h"
#include "map/LevelLayer.h"
#include "overlays/TipLayer.h"
#include "engine/Log.h"
#include "engine/NativeCallbacks.h"
#include "engine/UserDefault.h"

namespace {

// The gold a prompt's video offer pays.
constexpr int kTipVideoGold = 300;

}  // namespace

void GameNativeCallbacks::install()
{
    engine::NativeCallbacks::setOpenSound(&GameNativeCallbacks::openSound);
    engine::NativeCallbacks::setCloseSound(&GameNativeCallbacks::closeSound);
    engine::NativeCallbacks::setBuyOver(&GameNativeCallbacks::buyOver);
    engine::NativeCallbacks::setFinishVideo(&GameNativeCallbacks::finishVideo);
}

// Only the stored flags change here. The effects volume follows at the next return to the
// foreground, and both volumes follow at the next launch.
void GameNativeCallbacks::setSoundFlags(bool on)
{
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey("isSoundOpen", on);
    settings->setBoolForKey("isMusicOpen", on);
    settings->flush();
}

void GameNativeCallbacks::openSound()
{
    setSoundFlags(true);
}

void GameNativeCallbacks::closeSound()
{
    setSoundFlags(false);
}

void GameNativeCallbacks::buyOver(int payType)
{
    engine::log("buyOverError1%d", payType);
    // The schedule is null until launch creates it and again after the application's destructor.
    // The test comes before the message is allocated, so none is left without a receiver.
    if (GameUtil::globalSchedule == nullptr) {
        engine::log("buyOver %d: no purchase schedule; the result cannot be delivered", payType);
        return;
    }
    auto* message = new GlobalMessage();
    message->setMessageWhat(payType);
    GameUtil::globalSchedule->pushMsg(message);
}

void GameNativeCallbacks::finishVideo()
{
    // The order decides who handles the reward, and at most one branch runs: with both a level map
    // and a prompt present, the map takes it and the prompt's gold is not paid.
    if (LevelLayer* levelMap = LevelLayer::getInstance()) {
        levelMap->videoShowEnd(true);
    } else if (TipLayer::getInstance() != nullptr) {
        CounterUtility* save = CounterUtility::getInstance();
        save->setCurrentGold(StockCount::add(save->getCurrentGold(), kTipVideoGold));
        save->setvalue(save->getCurrentGold(), "CurrentGold");
        HttpGameData* queue = HttpGameData::getInstance();
        // The queue is given the gain of 300, not the new total, and is saved at once so that the
        // entry outlasts this run.
        queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, kTipVideoGold);
        queue->saveHttpConfirmData();
    } else if (GamePauseLayer* pauseLayer = GamePauseLayer::getInstance()) {
        pauseLayer->videoShowEnd(true);
    }
    // Whoever paid, the prompt's offer is settled: a mark left set would
    // divert the reward of a later video.
    TipLayer::setInstance();
}
