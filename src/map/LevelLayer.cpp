#include "map/LevelLayer.h"

#include "foundation/CounterUtility.h"
#include "map/ScreenAnimation.h"
#include "engine/Log.h"

namespace {

LevelLayer* instance = nullptr;

}  // namespace

LevelLayer* LevelLayer::create(int levelType, bool isNeedMove, int nextLevel)
{
    return engine::createAndInit<LevelLayer>(levelType, isNeedMove, nextLevel);
}

LevelLayer* LevelLayer::getInstance()
{
    return instance;
}

LevelLayer::~LevelLayer()
{
    if (instance == this) {
        instance = nullptr;
    }
    ScreenAnimation::discard(noviceGiftAnimation);
}

bool LevelLayer::init(int world, bool needsMove, int levelToOpen)
{
    if (!Layer::init()) {
        return false;
    }
    instance = this;
    levelType = world;
    isNeedMove = needsMove;
    nextLevel = levelToOpen;
    return true;
}

void LevelLayer::videoShowEnd(bool watched)
{
    engine::log("LevelLayer: rewarded video ended (%s)", watched ? "watched" : "not watched");
}

void LevelLayer::setLevelLayerTouchEnabled(bool enabled)
{
    isTouchEnabled = enabled;
}

void LevelLayer::refreshGoldCount()
{
    engine::log("LevelLayer: gold %d", CounterUtility::getInstance()->getCurrentGold());
}

void LevelLayer::refreshAddHeartLabel()
{
    engine::log("LevelLayer: hearts +%d", CounterUtility::getInstance()->getCurrentHeart());
}

void LevelLayer::refreshShopIcon()
{
    CounterUtility* save = CounterUtility::getInstance();
    if (save->getItemGift()) {
        save->hasGetItemGift();
    }
    engine::log("%d", save->getItemGift() ? 1 : 0);
}

void LevelLayer::removeNewGuideUI()
{
    engine::log("LevelLayer: the task bar goes");
}
