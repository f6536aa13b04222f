#pragma once

#include <string>

#include "ZelLibs/AeAction3.2/AATimeLineLayerWithSize.h"

// What the sprite and label kinds share: a sized layer that keeps the
// layer's "filename" as SpriteFrameName.
class AATimeLineLayerWithFrameName : public AATimeLineLayerWithSize {
public:
    virtual std::string getSpriteFrameName() const { return SpriteFrameName; }
    virtual void setSpriteFrameName(const std::string& spriteFrameName) { SpriteFrameName = spriteFrameName; }

    bool initWithBaseInfoAndTextureName(float inPoint, float outPoint, int index, int parent, float positionX,
                                        float positionY, float rotate, float cameraX, float cameraZ, float scaleX,
                                        float scaleY, float width, float height, float anchorX, float anchorY,
                                        const std::string& textureName, int unused);

protected:
    // "filename" becomes SpriteFrameName when it is a string; false otherwise.
    bool readSpriteFrameName(const Json::Value& layer);
    // The kind's name and SpriteFrameName, then the sized layer's dump.
    std::string debugOutPutOfKind(const char* kindName, const std::string& prefix) const;

private:
    std::string SpriteFrameName;
};
