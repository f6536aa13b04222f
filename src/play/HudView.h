#pragma once

#include "engine/Vec2.h"

// What the play scene asks of the level's HUD: the score bar with its stars,
// the coins of a collected gold ball, and its buttons switched on once the
// level's opening has ended. The HUD layer implements it.
class HudView {
public:
    // Follows the level's score (the round counters).
    virtual void updateScore() = 0;
    // A gold ball was collected at this window point.
    virtual void goldEffects(const engine::Vec2& windowPoint) = 0;
    virtual void setPauseButton(bool on) = 0;
    // While not allowed, the item buttons do nothing.
    virtual void setWeaponButton(bool allowed) = 0;

protected:
    // The HUD is a layer owned by the scene, never through this.
    virtual ~HudView() = default;
};
