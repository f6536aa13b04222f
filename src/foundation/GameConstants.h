#pragma once

#include "engine/Color.h"

// Facts of the game that several layers and screens share.

// The map is cut into worlds of this many levels; the last of each is a
// star gate.
inline constexpr int kLevelsPerWorld = 25;

// The design space every screen is placed in.
inline constexpr float kDesignWidth = 320.0f;
inline constexpr float kDesignHeight = 480.0f;
// Layout units per design unit, in single precision as every screen was placed
// with it: 768 / 2.133 is 360, so the layout is 40 wider than the design space.
inline constexpr float kLayoutScale = 2.133f;

// One flight sub-step, in seconds: one frame at 60 fps, so the preview, the
// flight and the board's look-ahead take the same steps.
inline constexpr float kSubStepSeconds = 0.01667f;

// Behind dialogs, the guide and the loading prompt.
inline constexpr engine::Color4B kBlackDim{0, 0, 0, 160};
// Behind the pause and result screens, each at its own opacity.
inline constexpr engine::Color3B kGreyDimColor{100, 100, 100};
inline constexpr engine::Color4B kGreyDim{kGreyDimColor, 100};

// A dialog pops in from a tenth of its size with its full-screen dim layer as
// a child, so the dim layer is scaled up to cover the screen all through the
// pop-in: tenfold just covers it at the smallest, a hundredfold leaves a wide
// margin.
inline constexpr float kDimScaleTight = 10.0f;
inline constexpr float kDimScaleWide = 100.0f;
