/*
 * Shows a picture by holding a reference to one frame. The create functions run a matching
 * initializer, and these narrow down step by step: file name to texture, texture to whole-picture
 * frame, frame to showFrame. A null at one step is passed on until initWithSpriteFrame turns it
 * into false. The setters end in showFrame too, so the held reference and the content size change
 * together there.
 */
#include "engine/Sprite.h"

#include <json/value.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Dumps name pictures as the resources do, so they read the same on every machine.
std::string resourceName(const std::string& path)
{
    // With a root of "/app/res/", "/app/res/ui/a.png" becomes "ui/a.png"; a path outside the root
    // stays whole.
    const std::string& root = FileUtils::getInstance()->getResourceRoot();
    return !root.empty() && path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

template <class Argument>
Sprite* createSprite(bool (Sprite::*initializer)(Argument), Argument argument)
{
    auto* sprite = new Sprite();
    if ((sprite->*initializer)(argument)) {
        sprite->autorelease();
        return sprite;
    }
    // Dropping the creation reference destroys the half-made sprite; the destructor is protected,
    // so a plain delete would not compile here.
    sprite->release();
    return nullptr;
}

}  // namespace

Sprite* Sprite::create()
{
    return createAndInit<Sprite>();
}

Sprite* Sprite::create(const std::string& fileName)
{
    // The template argument is spelled out because the initializer's parameter and the plain
    // argument would otherwise deduce two different types.
    return createSprite<const std::string&>(&Sprite::initWithFile, fileName);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return createSprite(&Sprite::initWithTexture, texture);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return createSprite<const std::string&>(&Sprite::initWithSpriteFrameName, frameName);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createSprite(&Sprite::initWithSpriteFrame, frame);
}

Sprite::~Sprite()
{
    if (frame_ != nullptr) {
        frame_->release();
    }
}

bool Sprite::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& fileName)
{
    return initWithTexture(TextureCache::getInstance()->addImage(fileName));
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    // A null texture skips the frame factory, and with it that factory's own log line.
    return initWithSpriteFrame(texture == nullptr ? nullptr : SpriteFrame::createWithTexture(texture));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    // Not the virtual init: a subclass's init may be the caller.
    if (frame == nullptr || !Sprite::init()) {
        return false;
    }
    showFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    // Goes through the virtual overload, so a subclass that overrides it also sees changes made by
    // name.
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) {
        log("Sprite::setSpriteFrame: no frame; the sprite keeps its picture");
        return;
    }
    showFrame(frame);
}

void Sprite::setTexture(const std::string& fileName)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (texture == nullptr) {
        log("Sprite::setTexture: no picture \"%s\"; the sprite keeps its picture", fileName.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == nullptr) {
        log("Sprite::setTexture: no texture; the sprite keeps its picture");
        return;
    }
    showFrame(SpriteFrame::createWithTexture(texture));
}

Texture2D* Sprite::getTexture() const
{
    return frame_ == nullptr ? nullptr : frame_->getTexture();
}

void Sprite::showFrame(SpriteFrame* frame)
{
    // Retain comes before release: if the frame is already shown and this sprite holds its last
    // reference, releasing first would destroy it.
    frame->retain();
    if (frame_ != nullptr) {
        frame_->release();
    }
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
}

void Sprite::addDumpFields(Json::Value& fields) const
{
    if (frame_ == nullptr) {
        return;
    }
    // A frame made from a whole picture has no name, so just its texture is dumped.
    if (!frame_->getName().empty()) {
        fields["frame"] = frame_->getName();
    }
    fields["texture"] = resourceName(frame_->getTexture()->getPath());
}

}  // namespace engine
