#include "ZelLibs/AeAction3.2/AATimeLineSprite.h"

#include <sstream>

#include "ZelLibs/AeAction3.2/AACommentEntry.h"
#include "ZelLibs/AeAction3.2/AAJsonRead.h"
#include "ZelLibs/AeAction3.2/AATimeLineDelegate.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

engine::Node* AATimeLineSprite::createActionNode()
{
    engine::Sprite* sprite = spriteOfName();
    if (sprite == nullptr) {
        engine::log("animation layer %d: no sprite frame or picture \"%s\"; it shows an empty sprite", getIndex(),
                    SpriteFrameName.c_str());
        sprite = engine::Sprite::create();
    }
    if (additive) {
        sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    }
    setActionNode(sprite);
    return sprite;
}

engine::Sprite* AATimeLineSprite::spriteOfName() const
{
    if (AATimeLineDelegate* delegate = getDelegate()) {
        if (engine::Sprite* sprite = delegate->getMeSpriteWithName(SpriteFrameName.c_str())) {
            return sprite;
        }
    }
    if (SpriteFrameName.empty()) {
        return nullptr;
    }
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(SpriteFrameName)) {
        return engine::Sprite::createWithSpriteFrameName(SpriteFrameName);
    }
    if (engine::FileUtils::getInstance()->isFileExist(SpriteFrameName)) {
        return engine::Sprite::create(SpriteFrameName);
    }
    return nullptr;
}

std::string AATimeLineSprite::debugOutPut(const std::string& prefix) const
{
    std::ostringstream text;
    text << prefix << "AATimeLineSprite: {spriteFrameName: " << SpriteFrameName << "}\r\n"
         << AATimeLineLayerWithSize::debugOutPut(prefix + "-->");
    return text.str();
}

bool AATimeLineSprite::initWithJsonValue(const Json::Value& layer)
{
    additive = false;
    if (!AATimeLineLayerWithSize::initWithJsonValue(layer)) {
        return false;
    }
    const Json::Value& filename = AAJsonRead::member(layer, "filename");
    const bool named = filename.isString();
    if (named) {
        SpriteFrameName = filename.asString();
    }
    for (const std::string& entry : AACommentEntry::stringsOf(AAJsonRead::member(layer, "comment"))) {
        if (entry == "additive") {
            additive = true;
        }
    }
    return named;
}

bool AATimeLineSprite::initWithBaseInfoAndTextureName(float inPoint, float outPoint, int index, int parent,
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
