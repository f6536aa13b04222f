#pragma once

#include "engine/Vec2.h"

class GameBallLayer;

// The boss's health bar under its picture: a cover over a depletion sprite
// that grows from the right with each strike, the bubbling fill and the
// head at the depletion's edge. Its state is the field's health fields.
class BossBloodBar {
public:
    explicit BossBloodBar(GameBallLayer& field) : field(field) {}

    // Adds the bar below a boss of this height standing on the anchor.
    void add(const engine::Vec2& anchor, float bossHeight);
    // One strike's worth of health goes; false once none is left.
    bool lose();

private:
    GameBallLayer& field;
};
