#pragma once

#include "board/NeighborType.h"
#include "engine/Vec2.h"

class Bullet;
class GameBallLayer;
class LogicNode;

// A shot's tests against the field after each sub-step of its flight: the
// side walls, the top of the board and the balls above and beside it. The
// real flight hands every contact to the board logic; the preview only
// records where its line turns and stops.
class ShotContacts {
public:
    explicit ShotContacts(const GameBallLayer& field) : field(field) {}

    void check(Bullet* shot) const;
    // (0, 0) while the preview shot flies on.
    engine::Vec2 preview(Bullet* shot) const;

private:
    engine::Vec2 windowToGrid(const engine::Vec2& windowPoint) const;
    // The shot's probe has reached the wall it moves toward.
    bool isAtSideWall(const Bullet* shot) const;
    bool isPastTop(const Bullet* shot) const;
    // The shot's node takes the empty cell under it; true when it entered one.
    bool followShotCell(Bullet* shot) const;
    // The neighbour of the shot's cell of this type when it is a ball within
    // 2R of the shot; null otherwise.
    LogicNode* ballTouchedAt(const Bullet* shot, NeighborType type) const;

    const GameBallLayer& field;
};
