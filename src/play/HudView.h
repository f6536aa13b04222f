#pragma once

#include "engine/Vec2.h"

class AAObject;

// What the play scene asks of the level's HUD: the score bar with its stars,
// the coins of a collected gold ball, its buttons switched on once the
// level's opening has ended and off when the level ends, and the warnings
// of the danger zone. The HUD layer implements it.
class HudView {
public:
    // Follows the level's score (the round counters).
    virtual void updateScore() = 0;
    // A gold ball was collected at this window point.
    virtual void goldEffects(const engine::Vec2& windowPoint) = 0;
    // Enables and shows, or disables and hides, the pause button.
    virtual void setPauseButton(bool on) = 0;
    // Enables or disables the pause button; it stays visible either way.
    virtual void setPauseButtonEnabled(bool enabled) = 0;
    // While not allowed, the item buttons do nothing.
    virtual void setWeaponButton(bool allowed) = 0;

    // The danger zone's red line; null when its animation is missing.
    virtual AAObject* getDangerLineAnimation() const = 0;
    // True while the item hint may still be shown in this level.
    virtual bool isRemindArmed() const = 0;
    // One item hint.
    virtual void updateRemindWeapon(float dt) = 0;
    // The item hint every 5 s on the HUD, started or stopped.
    virtual void scheduleRemindWeapon(bool on) = 0;

protected:
    // The HUD is a layer owned by the scene, never through this.
    virtual ~HudView() = default;
};
