/*
 * Keeps a cut of a texture in pixels and converts to design units when asked. Both factories lead
 * to init, which takes a reference to the texture that the destructor gives back. The scale factor
 * is read from the director at each conversion, so a frame never stores a converted value.
 */
#include "engine/SpriteFrame.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

float contentScaleFactor()
{
    return Director::getInstance()->getContentScaleFactor();
}

}  // namespace

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture)
{
    if (texture == nullptr) {
        log("SpriteFrame: no texture");
        return nullptr;
    }
    const Size pixels = texture->getContentSizeInPixels();
    // The whole texture is an unturned rectangle at the origin with nothing trimmed, so the cut
    // and the original size are equal.
    return createWithTexture(texture, Rect(Vec2::ZERO, pixels), false, Vec2::ZERO, pixels);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                            const Vec2& offsetInPixels, const Size& originalSizeInPixels)
{
    return createAndInit<SpriteFrame>(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                       const Size& originalSizeInPixels)
{
    if (texture == nullptr) {
        log("SpriteFrame: no texture");
        return false;
    }
    // Meant to run once per frame: it takes a new reference without giving up an earlier one.
    texture->retain();
    texture_ = texture;
    rectInPixels_ = rectInPixels;
    rotated_ = rotated;
    offsetInPixels_ = offsetInPixels;
    originalSizeInPixels_ = originalSizeInPixels;
    return true;
}

SpriteFrame::~SpriteFrame()
{
    // Null when init refused its texture or never ran.
    if (texture_ != nullptr) {
        texture_->release();
    }
}

SpriteFrame* SpriteFrame::clone() const
{
    SpriteFrame* copy = createWithTexture(texture_, rectInPixels_, rotated_, offsetInPixels_, originalSizeInPixels_);
    if (copy != nullptr) {
        // init takes no name, so it is copied separately; the texture is shared, not duplicated.
        copy->setName(name_);
    }
    return copy;
}

Rect SpriteFrame::getRect() const
{
    const float factor = contentScaleFactor();
    // At a scale factor of 2, a 200 by 100 pixel cut at (40, 20) reads as 100 by 50 at (20, 10).
    return Rect(rectInPixels_.origin / factor, rectInPixels_.size / factor);
}

Vec2 SpriteFrame::getOffset() const
{
    return offsetInPixels_ / contentScaleFactor();
}

Size SpriteFrame::getOriginalSize() const
{
    return originalSizeInPixels_ / contentScaleFactor();
}

}  // namespace engine
