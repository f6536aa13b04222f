#pragma once

#include <vector>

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

    // The map's input: every screen that opens over the map switches it off
    // and switches it on again when it closes; the last call wins.
    void setLevelLayerTouchEnabled(bool enabled) { isTouchEnabled = enabled; }
    bool isLevelLayerTouchEnabled() const { return isTouchEnabled; }
    // The HUD's gold: the stored gold, or a value a popup shows while it spends.
    void refreshGoldCount();
    void refreshGoldCount(int gold);
    // Opens the shop (0 hearts, 1 gold) over the map, whose input the caller
    // has switched off; the shop's close gives it back.
    void addShopLayer(int shopType, std::vector<char>* reply);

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
    bool isTouchEnabled = true;
};
