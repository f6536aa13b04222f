#pragma once

#include "engine/Color.h"
#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the layer's opacity,
// so it fades with the fade actions.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    std::string getDumpKind() const override { return "layer_color"; }
};

}  // namespace engine
