#pragma once

#include "engine/Layer.h"

class AAObject;

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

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

    // The map's input: switched off by whatever opens over the map and on
    // again when it closes; the last call wins.
    virtual void setLevelLayerTouchEnabled(bool enabled);
    bool isLevelLayerTouchEnabled() const { return isTouchEnabled; }
    // The HUD's gold and heart labels, from the stored values.
    virtual void refreshGoldCount();
    virtual void refreshAddHeartLabel();
    // The gift pack has been received: its button goes and the item gift
    // is marked taken. It never marks the gift available again, so calling
    // it twice cannot bring a received gift back.
    virtual void refreshShopIcon();
    // The new-player task reward has been taken: the task bar goes.
    virtual void removeNewGuideUI();

    // The HUD's novice-gift button while the novice gift is open; the gift
    // popup takes it down once the gift is taken. Each is null when absent.
    AAObject* noviceGiftAnimation = nullptr;
    engine::Sprite* noviceGiftName = nullptr;
    engine::MenuItem* noviceGiftItem = nullptr;

    LevelLayer() = default;

protected:
    ~LevelLayer() override;

private:
    int levelType = 0;
    bool isNeedMove = false;
    int nextLevel = 0;
    bool isTouchEnabled = true;
};
