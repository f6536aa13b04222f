/*
 * Adds a picture or text name to a sized layer, taken from code or from the layer's "filename",
 * and offers a dump that derived kinds share. Reading the name is a separate step from reading the
 * sized layer, so a derived kind has to do both.
 */
#include "ZelLibs/AeAction3.2/AATimeLineLayerWithFrameName.h"

#include <sstream>

#include "ZelLibs/AeAction3.2/AAJsonRead.h"

bool AATimeLineLayerWithFrameName::initWithBaseInfoAndTextureName(float inPoint, float outPoint, int index,
                                                                  int parent, float positionX, float positionY,
                                                                  float rotate, float cameraX, float cameraZ,
                                                                  float scaleX, float scaleY, float width,
                                                                  float height, float anchorX, float anchorY,
                                                                  const std::string& textureName, int unused)
{
    initWithBaseInfoAndSizeAnchor(inPoint, outPoint, index, parent, positionX, positionY, rotate, cameraX, cameraZ,
                                  scaleX, scaleY, width, height, anchorX, anchorY, unused);
    SpriteFrameName = textureName;
    return true;
}

bool AATimeLineLayerWithFrameName::readSpriteFrameName(const Json::Value& layer)
{
    const Json::Value& filename = AAJsonRead::member(layer, "filename");
    // Only the kind of value is tested: an empty string is accepted, and on failure the old name
    // stays.
    if (!filename.isString()) {
        return false;
    }
    SpriteFrameName = filename.asString();
    return true;
}

std::string AATimeLineLayerWithFrameName::debugOutPutOfKind(const char* kindName, const std::string& prefix) const
{
    std::ostringstream text;
    // The base is named explicitly because a virtual call would come back to the derived kind's
    // own override, and recurse without end if that override uses this helper.
    text << prefix << kindName << ": {spriteFrameName: " << SpriteFrameName << "}\r\n"
         << AATimeLineLayerWithSize::debugOutPut(prefix + "-->");
    return text.str();
}
