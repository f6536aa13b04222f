#pragma once

#include <optional>

class GameBallLayer;

// The field's creep toward the launcher and its danger state: the zone
// speeds, the lift of a clear and the pull-down, the HUD's warning while the
// lowest ball is in the danger zone, and the fail at the dead line. Its state
// is the field's scroll fields; this class holds only the behaviour, and
// lives as long as the field.
class FieldScroll {
public:
    explicit FieldScroll(GameBallLayer& field) : field(field) {}

    // One scroll step of dt seconds.
    void move(float dt);
    // A clear pushes the field back up for 0.5 s, by the combo level.
    void lift();
    void pullDown();

private:
    // The zone's speed for the lowest ball at window y yLow; none past the dead line.
    std::optional<float> zoneSpeedAt(float yLow) const;
    void updateDanger(float yLow);
    void enterDanger();
    void leaveDanger();

    GameBallLayer& field;
};
