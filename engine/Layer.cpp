#include "engine/Layer.h"

#include "engine/FitToWindow.h"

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
    fitToWindow(*this);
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
