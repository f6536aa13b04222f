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
    // A layer fades and tints as one: dialogs and pause layers fade in whole.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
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
