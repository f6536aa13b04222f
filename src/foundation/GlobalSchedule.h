#pragma once

#include <cstddef>

#include "foundation/GlobalMessage.h"
#include "foundation/GlobalMessageDelegate.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

// Takes the purchase results the Java side reported, one per frame in the
// order they arrived, and has each granted and recorded at once
// (BilledPurchases), whether or not a screen is registered; the registered
// screen, if any, is then told of each result granted, to show it. Made by
// the application at launch. Main thread only.
class GlobalSchedule : public engine::Ref {
public:
    GlobalSchedule() = default;
    ~GlobalSchedule() override;

    // The screen that receives the next results, or null. Not owned.
    virtual GlobalMessageDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(GlobalMessageDelegate* delegate) { delegate_ = delegate; }
    // Clears the receiver when it is `delegate`; a screen that is going away
    // calls it. Another screen's registration stays.
    void forgetDelegate(const GlobalMessageDelegate* delegate);

    // Delivery every frame, paused with the engine.
    void start();
    // Queues the message and takes over the caller's reference.
    void pushMsg(GlobalMessage* message);
    // One frame: the oldest result is granted, what is owed is tried again,
    // and the receiver hears of what was granted.
    void globalUpdata(float dt);

    std::size_t getPendingCount() const { return messages_.size(); }

private:
    engine::Vector<GlobalMessage*> messages_;
    GlobalMessageDelegate* delegate_ = nullptr;
};
