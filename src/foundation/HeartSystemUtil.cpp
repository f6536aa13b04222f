#include "foundation/HeartSystemUtil.h"

#include <algorithm>

#include "foundation/CounterUtility.h"
#include "foundation/GameUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/StockCount.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace {

HeartSystemUtil* instance = nullptr;

}  // namespace

HeartSystemUtil* HeartSystemUtil::getInstance()
{
    if (instance == nullptr) {
        instance = new HeartSystemUtil();
        instance->init();
    }
    return instance;
}

void HeartSystemUtil::destroyInstance()
{
    if (instance != nullptr) {
        instance->release();
        instance = nullptr;
    }
}

HeartSystemUtil::HeartSystemUtil()
{
    const CounterUtility* save = CounterUtility::getInstance();
    curHearts = save->getCurrentHeart();
    maxHearts = std::max(save->getMaxHeartCount(), kLeastMaxHearts);
}

HeartSystemUtil::~HeartSystemUtil()
{
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

bool HeartSystemUtil::init()
{
    if (!Node::init()) {
        return false;
    }
    loadTime();
    // Off stage a node's own schedules are held, so the scheduler is asked directly.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
    return true;
}

void HeartSystemUtil::setMaxHearts(int hearts)
{
    maxHearts = std::max(hearts, kLeastMaxHearts);
}

std::int64_t HeartSystemUtil::nowSeconds()
{
    return GameUtil::getNowTimeOfDay() / 1000;
}

void HeartSystemUtil::queueHeartChange(int action, int count)
{
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeHeart, static_cast<HttpGameDataConfirmAction>(action), count);
    queue->saveHttpConfirmData();
}

void HeartSystemUtil::update(float dt)
{
    if (!isStateKnown) {
        return;
    }
    secondAccumulator += dt;
    if (secondAccumulator < 1.0f) {
        return;
    }
    secondAccumulator -= 1.0f;
    if (curHearts >= maxHearts) {
        curTime = 0;
        return;
    }
    --curTime;
    if (curTime > 0) {
        return;
    }
    ++curHearts;
    queueHeartChange(HttpGameDataConfirmActionGain, 1);
    curTime = curHearts < maxHearts ? kRefillSeconds : 0;
    saveTime();
}

bool HeartSystemUtil::useHeart()
{
    if (curHearts < kHeartsPerLevel) {
        return false;
    }
    curHearts -= kHeartsPerLevel;
    if (curHearts < maxHearts && curTime == 0) {
        curTime = kRefillSeconds;
    }
    saveTime();
    queueHeartChange(HttpGameDataConfirmActionSpend, kHeartsPerLevel);
    return true;
}

void HeartSystemUtil::addHeart(int hearts)
{
    curHearts = StockCount::add(curHearts, hearts);
    if (curHearts >= maxHearts) {
        curTime = 0;
    }
    saveTime();
}

int HeartSystemUtil::heartsBelowCap(int offered) const
{
    return std::clamp(maxHearts - curHearts, 0, std::max(offered, 0));
}

void HeartSystemUtil::saveTime()
{
    if (!isStateKnown) {
        return;
    }
    // A clock set back must not move the saved moment back with it, or the
    // time gone back is counted again once the clock is put right.
    heartClock = std::max(nowSeconds(), heartClock);
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentHeart(curHearts);
    save->setLastTime(curHearts < maxHearts ? static_cast<int>(heartClock) : -1);
    save->setHeartTime(curTime);
    save->saveHeartInfo();
}

void HeartSystemUtil::setFull()
{
    curTime = 0;
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentHeart(curHearts);
    save->setLastTime(-1);
}

void HeartSystemUtil::loadTime()
{
    CounterUtility* save = CounterUtility::getInstance();
    isStateKnown = save->isHeartStateRead();
    if (!isStateKnown) {
        engine::log("hearts: the save's hearts or their time cannot be read; no hearts granted");
        return;
    }
    const std::int64_t now = nowSeconds();
    heartClock = std::max<std::int64_t>(now, save->getLastTime());
    const int savedHearts = save->getCurrentHeart();
    if (savedHearts >= maxHearts) {
        curHearts = savedHearts;
        setFull();
        save->setHeartTime(0);
        save->saveHeartInfo();
        return;
    }
    std::int64_t elapsed = now - save->getLastTime();
    // What was left of the countdown at saving; a damaged value is brought
    // back into the countdown's range, 0 meaning a heart due at once.
    std::int64_t countdown = std::clamp<std::int64_t>(save->getHeartTime(), 0, kRefillSeconds);
    if (elapsed < 0) {
        // The clock was set back: nothing fell due, and the countdown goes on
        // from where it stood rather than growing by the time gone back. The
        // save keeps the moment of its saving, so once the clock is put right
        // the time gone back is not counted a second time.
        engine::log("hearts: the clock is %lld s behind the last save; no hearts granted",
                    static_cast<long long>(-elapsed));
        curHearts = savedHearts;
        curTime = static_cast<int>(countdown);
        save->setHeartTime(curTime);
        save->saveHeartInfo();
        return;
    }
    std::int64_t granted = 0;
    if (elapsed >= countdown) {
        elapsed -= countdown;
        granted = 1 + elapsed / kRefillSeconds;
        elapsed %= kRefillSeconds;
        countdown = kRefillSeconds;
    }
    if (savedHearts + granted < maxHearts) {
        curHearts = savedHearts + static_cast<int>(granted);
        curTime = static_cast<int>(countdown - elapsed);
        save->setCurrentHeart(curHearts);
        save->setLastTime(static_cast<int>(now));
        save->setHeartTime(curTime);
        if (granted > 0) {
            queueHeartChange(HttpGameDataConfirmActionGain, static_cast<int>(granted));
        }
    } else {
        curHearts = maxHearts;
        setFull();
        save->setHeartTime(-1);
        queueHeartChange(HttpGameDataConfirmActionGain, maxHearts - savedHearts);
    }
    save->saveHeartInfo();
}

void HeartSystemUtil::pause()
{
    saveTime();
}

void HeartSystemUtil::resume()
{
    loadTime();
}
