#include "map/MainLayer.h"

MainLayer* MainLayer::create()
{
    return engine::createAndInit<MainLayer>();
}

bool MainLayer::init()
{
    return Layer::init();
}
