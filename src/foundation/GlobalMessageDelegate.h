#pragma once

#include "foundation/PayType.h"

// The second base of a screen that receives purchase results. A screen that
// goes away while it is still the receiver unregisters itself, so a result
// that arrives later is never handed to it.
class GlobalMessageDelegate {
public:
    GlobalMessageDelegate() = default;
    virtual ~GlobalMessageDelegate();
    GlobalMessageDelegate(const GlobalMessageDelegate&) = delete;
    GlobalMessageDelegate& operator=(const GlobalMessageDelegate&) = delete;

    // A purchase of `type` was billed. The receiver clears itself from the
    // schedule when it wants no further results.
    virtual void buySuccess(PayType type);
};
