/*
 * Gives a transform layer a size, an anchor and a starting opacity. The size goes to the node when
 * it is created, the anchor and opacity when it is initialised, so the values must be read before
 * either step. Each step then leaves the rest to the plain transform layer, except creation, which
 * it replaces.
 */
#include "ZelLibs/AeAction3.2/AATimeLineLayerWithSize.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "ZelLibs/AeAction3.2/AAJsonRead.h"
#include "engine/Log.h"

// The anchor is a fraction of the content size, so without a size here it would have no effect on
// where the node lies.
engine::Node* AATimeLineLayerWithSize::createActionNode()
{
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(Width, Height));
    setActionNode(node);
    return node;
}

void AATimeLineLayerWithSize::initActionNode(engine::Node* root, engine::Node* parentNode)
{
    engine::Node* node = AATimeLine::getActionNode();
    if (node != nullptr) {
        node->setAnchorPoint(engine::Vec2(AnchorX, AnchorY));
        // The clamp keeps the 8-bit cast from wrapping, whatever Opacity holds.
        node->setOpacity(static_cast<std::uint8_t>(std::clamp(Opacity, 0, 255)));
    }
    // Position, scale, rotation and the hiding before the in point are applied by this call.
    AATimeLineLayer::initActionNode(root, parentNode);
}

std::string AATimeLineLayerWithSize::debugOutPut(const std::string& prefix) const
{
    std::ostringstream text;
    text << prefix << "AATimeLineLayerWithSize: {width: " << Width << ", height: " << Height
         << ", anchorX: " << AnchorX << ", anchorY: " << AnchorY << "}\r\n"
         << AATimeLineLayer::debugOutPut(prefix + "-->");
    return text.str();
}

// The transform layer is read first, and its failure ends the reading. If only the size part
// fails, the transform, loop rules and tracks already read stay stored.
bool AATimeLineLayerWithSize::initWithJsonValue(const Json::Value& layer)
{
    if (!AATimeLineLayer::initWithJsonValue(layer)) {
        return false;
    }
    if (!readSizeAnchorOpacity(layer)) {
        engine::logAssertion("animation layer %d (\"%s\"): \"width\", \"height\", \"Opacity\" or \"AnchorPoint\" "
                             "is missing or malformed",
                             getIndex(), getFilename().c_str());
        return false;
    }
    return true;
}

// The size stands on the layer itself, while opacity and anchor stand in its "propertyInit". All
// five values go through locals, so one bad value leaves the members unchanged.
bool AATimeLineLayerWithSize::readSizeAnchorOpacity(const Json::Value& layer)
{
    const Json::Value& properties = AAJsonRead::member(layer, "propertyInit");
    float width = 0.0f;
    float height = 0.0f;
    double opacity = 0.0;
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    if (!AAJsonRead::readFloat(AAJsonRead::member(layer, "width"), width) ||
        !AAJsonRead::readFloat(AAJsonRead::member(layer, "height"), height) ||
        !AAJsonRead::readNumber(AAJsonRead::member(properties, "Opacity"), opacity) ||
        !AAJsonRead::readPair(AAJsonRead::member(properties, "AnchorPoint"), AAJsonRead::readFloatOrZero, anchorX,
                              anchorY)) {
        return false;
    }
    Width = width;
    Height = height;
    AnchorX = anchorX;
    AnchorY = anchorY;
    // Read as a number rather than an integer, so fractions of a per cent count: 12.5 gives
    // 31.875, stored as 31.
    Opacity = AAPActionOpacity::opacityOfPercent(opacity);
    return true;
}

// Opacity is not among the parameters and keeps its present value.
bool AATimeLineLayerWithSize::initWithBaseInfoAndSizeAnchor(float inPoint, float outPoint, int index, int parent,
                                                            float positionX, float positionY, float rotate,
                                                            float cameraX, float cameraZ, float scaleX,
                                                            float scaleY, float width, float height, float anchorX,
                                                            float anchorY, int unused)
{
    initWithBaseInfoAndPositionRotateCameraXZScale(inPoint, outPoint, index, parent, positionX, positionY, rotate,
                                                   cameraX, cameraZ, scaleX, scaleY, unused);
    Width = width;
    Height = height;
    AnchorX = anchorX;
    AnchorY = anchorY;
    return true;
}
