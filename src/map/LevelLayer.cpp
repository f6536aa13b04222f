#include "map/LevelLayer.h"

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
