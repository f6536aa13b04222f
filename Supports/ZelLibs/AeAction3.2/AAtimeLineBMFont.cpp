#include "ZelLibs/AeAction3.2/AAtimeLineBMFont.h"

#include <sstream>

#include "ZelLibs/AeAction3.2/AAJsonRead.h"
#include "engine/Label.h"

engine::Node* AAtimeLineBMFont::createActionNode()
{
    engine::Label* label = engine::Label::create();
    setActionNode(label);
    return label;
}

std::string AAtimeLineBMFont::debugOutPut(const std::string& prefix) const
{
    std::ostringstream text;
    text << prefix << "AAtimeLineBMFont: {spriteFrameName: " << SpriteFrameName << "}\r\n"
         << AATimeLineLayerWithSize::debugOutPut(prefix + "-->");
    return text.str();
}

bool AAtimeLineBMFont::initWithJsonValue(const Json::Value& layer)
{
    if (!AATimeLineLayerWithSize::initWithJsonValue(layer)) {
        return false;
    }
    const Json::Value& filename = AAJsonRead::member(layer, "filename");
    if (!filename.isString()) {
        return false;
    }
    SpriteFrameName = filename.asString();
    return true;
}

bool AAtimeLineBMFont::initWithBaseInfoAndTextureName(float inPoint, float outPoint, int index, int parent,
                                                      float positionX, float positionY, float rotate, float cameraX,
                                                      float cameraZ, float scaleX, float scaleY, float width,
                                                      float height, float anchorX, float anchorY,
                                                      const std::string& textureName, int unused)
{
    initWithBaseInfoAndSizeAnchor(inPoint, outPoint, index, parent, positionX, positionY, rotate, cameraX, cameraZ,
                                  scaleX, scaleY, width, height, anchorX, anchorY, unused);
    SpriteFrameName = textureName;
    return true;
}
