#include "map/EnterGameLayer.h"

EnterGameLayer* EnterGameLayer::create(int level)
{
    return engine::createAndInit<EnterGameLayer>(level);
}

bool EnterGameLayer::init(int levelToEnter)
{
    if (!Layer::init()) {
        return false;
    }
    level = levelToEnter;
    return true;
}
