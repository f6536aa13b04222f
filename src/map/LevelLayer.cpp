#include "map/LevelLayer.h"

#include "foundation/CounterUtility.h"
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

void LevelLayer::refreshGoldCount()
{
    refreshGoldCount(CounterUtility::getInstance()->getCurrentGold());
}

void LevelLayer::refreshGoldCount(int gold)
{
    engine::log("LevelLayer: gold shown %d", gold);
}

void LevelLayer::addShopLayer(int shopType, std::vector<char>*)
{
    // The shop screen is not in the game yet: the map's input stays off, as
    // it will until the shop's close gives it back.
    engine::log("LevelLayer: shop %d asked for, not built yet", shopType);
}
