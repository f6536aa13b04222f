#pragma once

#include "engine/Layer.h"

// The level map of one world. Its live instance receives the end of a
// rewarded video watched from the map.
class LevelLayer : public engine::Layer {
public:
    // The world (0 to 3), whether the avatar walks to the newest unlocked
    // level, and the level whose entry dialog opens at once (0 for none).
    static LevelLayer* create(int levelType, bool isNeedMove, int nextLevel);
    // The level map that is alive, or null.
    static LevelLayer* getInstance();

    using engine::Layer::init;
    bool init(int levelType, bool isNeedMove, int nextLevel);

    // A rewarded video ended while the map is alive.
    void videoShowEnd(bool watched);

    int getLevelType() const { return levelType; }
    bool getIsNeedMove() const { return isNeedMove; }
    int getNextLevel() const { return nextLevel; }

    LevelLayer() = default;

protected:
    ~LevelLayer() override;

private:
    int levelType = 0;
    bool isNeedMove = false;
    int nextLevel = 0;
};
