#pragma once

#include <string>

#include "ZelLibs/AeAction3.2/AATimeLineLayerWithSize.h"
#include "engine/Sprite.h"

// A picture (type 0): a sized layer whose node is a sprite of the sprite
// frame or image file that "filename" names, drawn additively when the
// "comment" holds the entry "additive". Screens reach the sprite by tag or
// name to change its frame, so the node is always a sprite, empty when the
// picture is nowhere to be found.
class AATimeLineSprite : public AATimeLineLayerWithSize {
public:
    engine::Node* createActionNode() override;
    std::string debugOutPut(const std::string& prefix) const override;

    virtual std::string getSpriteFrameName() const { return SpriteFrameName; }
    virtual void setSpriteFrameName(const std::string& spriteFrameName) { SpriteFrameName = spriteFrameName; }

    bool initWithJsonValue(const Json::Value& layer);
    bool initWithBaseInfoAndTextureName(float inPoint, float outPoint, int index, int parent, float positionX,
                                        float positionY, float rotate, float cameraX, float cameraZ, float scaleX,
                                        float scaleY, float width, float height, float anchorX, float anchorY,
                                        const std::string& textureName, int unused);

    bool isAdditive() const { return additive; }

private:
    engine::Sprite* spriteOfName() const;

    std::string SpriteFrameName;
    bool additive = false;
};
