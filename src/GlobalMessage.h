#pragma once

#include "engine/Ref.h"

// A purchase result waiting for delivery: the pay type the Java side
// reported as billed.
class GlobalMessage : public engine::Ref {
public:
    GlobalMessage() = default;
    ~GlobalMessage() override = default;

    virtual int getMessageWhat() const { return what_; }
    virtual void setMessageWhat(int what) { what_ = what; }

private:
    int what_ = 0;
};
