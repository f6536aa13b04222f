/*
 * Gives the layer an empty label as its node and reads the sized-layer fields before the name,
 * which stays unread when those fields fail.
 */
#include "ZelLibs/AeAction3.2/AAtimeLineBMFont.h"

#include "engine/Label.h"

engine::Node* AAtimeLineBMFont::createActionNode()
{
    engine::Label* label = engine::Label::create();
    setActionNode(label);
    return label;
}

std::string AAtimeLineBMFont::debugOutPut(const std::string& prefix) const
{
    return debugOutPutOfKind("AAtimeLineBMFont", prefix);
}

bool AAtimeLineBMFont::initWithJsonValue(const Json::Value& layer)
{
    return AATimeLineLayerWithSize::initWithJsonValue(layer) && readSpriteFrameName(layer);
}
