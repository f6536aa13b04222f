#pragma once

#include "ZelLibs/AeAction3.2/AATimeLineLayer.h"

// A layer with a size (type 2): a plain node of the layer's width and height
// with an anchor point and an opacity, animated like a layer. The sprite and
// label kinds build on it.
class AATimeLineLayerWithSize : public AATimeLineLayer {
public:
    engine::Node* createActionNode() override;
    void initActionNode(engine::Node* root, engine::Node* parentNode) override;
    std::string debugOutPut(const std::string& prefix) const override;

    virtual float getWidth() const { return Width; }
    virtual void setWidth(float width) { Width = width; }
    virtual float getHeight() const { return Height; }
    virtual void setHeight(float height) { Height = height; }
    virtual float getAnchorX() const { return AnchorX; }
    virtual void setAnchorX(float anchorX) { AnchorX = anchorX; }
    virtual float getAnchorY() const { return AnchorY; }
    virtual void setAnchorY(float anchorY) { AnchorY = anchorY; }
    virtual int getOpacity() const { return Opacity; }
    virtual void setOpacity(int opacity) { Opacity = opacity; }

    // The layer's part, then "width", "height" and from "propertyInit" the
    // "Opacity" (per cent) and "AnchorPoint". False when a part is not valid.
    bool initWithJsonValue(const Json::Value& layer);
    bool initWithBaseInfoAndSizeAnchor(float inPoint, float outPoint, int index, int parent, float positionX,
                                       float positionY, float rotate, float cameraX, float cameraZ, float scaleX,
                                       float scaleY, float width, float height, float anchorX, float anchorY,
                                       int unused);

private:
    bool readSizeAnchorOpacity(const Json::Value& layer);

    float Width = 0.0f;
    float Height = 0.0f;
    float AnchorX = 0.0f;
    float AnchorY = 0.0f;
    int Opacity = 0;
};
