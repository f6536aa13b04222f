#include "foundation/GlobalSchedule.h"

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

void GlobalSchedule::globalUpdata(float /*dt*/)
{
    if (messages_.empty() || delegate_ == nullptr) {
        return;
    }
    // Out of the queue before the call: the receiver may push or register anew.
    const engine::RefPtr<GlobalMessage> message(messages_.front());
    messages_.erase(0);
    delegate_->buySuccess(message->getMessageWhat());
}
