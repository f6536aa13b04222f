#include "engine/LayerColor.h"

#include "engine/Director.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return createAndInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    return createWith<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createWith<LayerColor>(
        [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init()
{
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size window = Director::getInstance()->getWinSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    // Its colour is not premultiplied: blend by the source's alpha.
    setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Its opacity is its fill's alpha, not a fade: what it holds stays opaque.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

}  // namespace engine
