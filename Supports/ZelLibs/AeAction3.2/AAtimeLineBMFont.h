#pragma once

#include <string>

#include "ZelLibs/AeAction3.2/AATimeLineLayerWithSize.h"

// A bitmap-font label (type 4): a sized layer whose node is a label with no
// font and no text, for the screen to fill in; "filename" is kept with it.
class AAtimeLineBMFont : public AATimeLineLayerWithSize {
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

private:
    std::string SpriteFrameName;
};
