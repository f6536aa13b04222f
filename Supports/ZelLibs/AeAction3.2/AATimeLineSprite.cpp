/*
 * Gives a picture layer its sprite, looking first to the delegate, then to the sprite frame cache
 * and last to an image file. When all three fail, an empty sprite takes the place, so that later
 * steps have a node to attach and animate. The additive flag has to be read from the layer before
 * the node is created, since the blend is set just once, at creation.
 */
#include "ZelLibs/AeAction3.2/AATimeLineSprite.h"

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
                    getSpriteFrameName().c_str());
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
    const std::string name = getSpriteFrameName();
    // The delegate is asked even when the name is empty, and its sprite wins over a frame or file
    // of the same name.
    if (AATimeLineDelegate* delegate = getDelegate()) {
        if (engine::Sprite* sprite = delegate->getMeSpriteWithName(name.c_str())) {
            return sprite;
        }
    }
    if (name.empty()) {
        return nullptr;
    }
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
        return engine::Sprite::createWithSpriteFrameName(name);
    }
    if (engine::FileUtils::getInstance()->isFileExist(name)) {
        return engine::Sprite::create(name);
    }
    return nullptr;
}

std::string AATimeLineSprite::debugOutPut(const std::string& prefix) const
{
    return debugOutPutOfKind("AATimeLineSprite", prefix);
}

bool AATimeLineSprite::initWithJsonValue(const Json::Value& layer)
{
    // Cleared before anything can fail, so a repeated read does not keep the flag of an earlier
    // one.
    additive = false;
    if (!AATimeLineLayerWithSize::initWithJsonValue(layer)) {
        return false;
    }
    // The result is held back until the comment has been scanned, so a layer with a bad name still
    // gets its additive flag.
    const bool named = readSpriteFrameName(layer);
    for (const std::string& entry : AACommentEntry::stringsOf(AAJsonRead::member(layer, "comment"))) {
        if (entry == "additive") {
            additive = true;
        }
    }
    return named;
}
