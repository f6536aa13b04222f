#pragma once

class CellData;

namespace engine {
class Sprite;
}

// The button of one level on the map: open or closed, its number, or on a
// locked star gate the boss plate, the lock and the stars still needed,
// and the stars won.
class LevelButton {
public:
    LevelButton() = delete;

    static engine::Sprite* create(const CellData& record);
    // The star total that opens a gate level: 50, 106, 172, 259 for 25, 50, 75, 100.
    static int starsRequiredForGate(int level);
    static void addStars(int stars, engine::Sprite* button);

private:
    static void addNumber(const CellData& record, engine::Sprite* button);
    static void addGate(const CellData& record, engine::Sprite* button);
};
