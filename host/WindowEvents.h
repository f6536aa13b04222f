#pragma once

#include <vector>

#include "TouchScript.h"
#include "engine/Size.h"

// The window's input as the game's: the left mouse button is the one finger
// (press = began, drag = moved, release = ended), at the design point under
// the pointer, so a mouse gives the same touches as a --touches script; a
// closed window is a request to stop.
class WindowEvents {
public:
    // `scale` is the window's size over the frame's.
    explicit WindowEvents(float scale) : scale_(scale) {}

    // Takes every pending event; the touches go to `touches` (their time is
    // the caller's). False once the window was asked to close.
    bool poll(std::vector<TouchScript::Step>& touches);

private:
    // Window pixels, y down, to design units, y up.
    engine::Vec2 toDesign(int x, int y) const;

    float scale_;
    bool pressed_ = false;
};
