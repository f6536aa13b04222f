#pragma once

#include "engine/Ref.h"

// A purchase result waiting for delivery: `What` is the pay type the Java
// side reported as billed; the three arguments ride along unused.
class GlobalMessage : public engine::Ref {
public:
    GlobalMessage() = default;
    ~GlobalMessage() override = default;

    virtual int getMessageWhat() const { return what_; }
    virtual void setMessageWhat(int what) { what_ = what; }
    virtual int getMessageArg1() const { return arg1_; }
    virtual void setMessageArg1(int arg) { arg1_ = arg; }
    virtual int getMessageArg2() const { return arg2_; }
    virtual void setMessageArg2(int arg) { arg2_ = arg; }
    virtual int getMessageArg3() const { return arg3_; }
    virtual void setMessageArg3(int arg) { arg3_ = arg; }

private:
    int what_ = 0;
    int arg1_ = 0;
    int arg2_ = 0;
    int arg3_ = 0;
};
