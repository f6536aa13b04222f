#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create()
{
    return createAndInit<Layer>();
}

bool Layer::init()
{
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::onTouchBegan(Touch* /*touch*/, Event* /*event*/)
{
    return false;
}

void Layer::onTouchMoved(Touch* /*touch*/, Event* /*event*/)
{
}

void Layer::onTouchEnded(Touch* /*touch*/, Event* /*event*/)
{
}

void Layer::onTouchCancelled(Touch* /*touch*/, Event* /*event*/)
{
}

}  // namespace engine
