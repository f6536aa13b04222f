#pragma once

#include <string>

#include "engine/Vec2.h"

// Fits the game to the screen. Positions are written for a 768 by 1024
// layout and mapped into the 320 by 480 design space, centred on the axis
// that the screen's shape stretches; elements that belong to a screen edge
// are then moved out to it.
class WinResolutionUtil {
public:
    WinResolutionUtil() = delete;

    // Edges for getPositionWithRelative; they combine by bitwise or.
    static constexpr int kAnchorTop = 0x100;
    static constexpr int kAnchorBottom = 0x1000;
    static constexpr int kAnchorLeft = 0x1;
    static constexpr int kAnchorRight = 0x10;

    // 8: at least as tall as 2:3 in portrait, the design height grows.
    // 7: wider than that, the design width grows.
    static inline int winType = 0;
    // Half the design units by which the screen overflows the design space
    // along its free axis.
    static inline float pixDis = 0.0f;
    // Folder prefix of the picture search paths.
    static inline std::string typePathStr;
    static inline bool isIpad = false;

    // At launch: projection, content scale, design resolution, the writable
    // "maps/" folder and the search paths.
    static void winResolution();
    // 0777 under a cleared creation mask; true when the folder was made or
    // already existed.
    static bool createDirectory(const std::string& path);

    static engine::Vec2 getPositionFromWin(const engine::Vec2& layoutPoint);
    static engine::Vec2 getPositionScaled(const engine::Vec2& layoutPoint);
    static float getfScaled(float layoutLength);
    static engine::Vec2 getPositionWithRelative(const engine::Vec2& designPoint, int flags);
};
