#pragma once

#include <string>

#include "ZelLibs/AeAction3.2/AATimeLineLayerWithFrameName.h"
#include "engine/Sprite.h"

// A picture (type 0): a sized layer whose node is a sprite of the sprite
// frame or image file that "filename" names, drawn additively when the
// "comment" holds the entry "additive". Screens reach the sprite by tag or
// name to change its frame, so the node is always a sprite, empty when the
// picture is nowhere to be found.
class AATimeLineSprite : public AATimeLineLayerWithFrameName {
public:
    engine::Node* createActionNode() override;
    std::string debugOutPut(const std::string& prefix) const override;

    bool initWithJsonValue(const Json::Value& layer);

    bool isAdditive() const { return additive; }

private:
    engine::Sprite* spriteOfName() const;

    bool additive = false;
};
