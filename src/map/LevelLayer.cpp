#include "map/LevelLayer.h"

#include "engine/Log.h"

namespace {

LevelLayer* instance = nullptr;

}  // namespace

LevelLayer* LevelLayer::create()
{
    return engine::createAndInit<LevelLayer>();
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

bool LevelLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    instance = this;
    return true;
}

void LevelLayer::videoShowEnd(bool watched)
{
    engine::log("LevelLayer: rewarded video ended (%s)", watched ? "watched" : "not watched");
}
