#pragma once

#include "engine/ScrollView.h"

// The level map's scroll view: its touches also reach the map layer's own
// listener, which tells taps on level buttons from drags.
class ScrollViewWithNoSwallow : public engine::ScrollView {
public:
    static ScrollViewWithNoSwallow* create();
    bool init() override;

    void setTouchEnabled(bool enabled) override;

    ScrollViewWithNoSwallow() = default;

protected:
    ~ScrollViewWithNoSwallow() override = default;
};
