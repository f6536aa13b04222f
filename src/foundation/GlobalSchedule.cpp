/*
 * Moves billed purchases from the message queue into BilledPurchases and tells the registered
 * receiver what was granted. pushMsg fills the queue, and nothing leaves it until start has put
 * globalUpdata on the scheduler.
 */
#include "foundation/GlobalSchedule.h"

#include "foundation/BilledPurchases.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

GlobalSchedule::~GlobalSchedule()
{
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void GlobalSchedule::forgetDelegate(const GlobalMessageDelegate* delegate)
{
    if (delegate_ == delegate) {
        delegate_ = nullptr;
    }
}

void GlobalSchedule::start()
{
    engine::Director::getInstance()->getScheduler()->schedule(
        static_cast<engine::ScheduleSelector>(&GlobalSchedule::globalUpdata), this, 0.0f, false);
}

void GlobalSchedule::pushMsg(GlobalMessage* message)
{
    messages_.pushBack(message);
    message->release();
}

void GlobalSchedule::globalUpdata(float dt)
{
    BilledPurchases* purchases = BilledPurchases::getInstance();
    if (!messages_.empty()) {
        // Erasing drops the queue's reference, so this one keeps the message alive until it has
        // been read.
        const engine::RefPtr<GlobalMessage> message(messages_.front());
        messages_.erase(0);
        purchases->arrive(message->getMessageWhat());
    }
    purchases->retryOwed(dt);
    // Comes after both calls above, so grants from a retry are announced in the same frame as new
    // ones.
    for (const PayType type : purchases->takeGranted()) {
        // Read at each call: the receiver may register anew or go.
        if (delegate_ != nullptr) {
            delegate_->buySuccess(type);
        }
    }
}
