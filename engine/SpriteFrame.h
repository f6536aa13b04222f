#pragma once

#include <string>

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class Texture2D;

// A picture cut from a texture: its rectangle in the texture, whether it is
// stored turned by 90 degrees, the offset of its trimmed centre from the
// centre of the untrimmed picture, and the untrimmed size. Stored in pixels;
// the point forms divide by the content scale factor.
class SpriteFrame : public Ref {
public:
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    bool init(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
              const Size& originalSizeInPixels);

    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }
    Rect getRect() const;
    Vec2 getOffset() const;
    // The size a sprite showing this frame takes, in design units.
    Size getOriginalSize() const;

    // The name the sprite-frame cache knows it by ("" for a frame of a whole
    // picture); the scene dump shows it.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    SpriteFrame() = default;

protected:
    ~SpriteFrame() override;

private:
    Texture2D* texture_ = nullptr;
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offsetInPixels_;
    Size originalSizeInPixels_;
    std::string name_;
};

}  // namespace engine
