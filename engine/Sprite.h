#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A node that shows one sprite frame: a whole picture or a frame of a sprite
// sheet. Its content size is the frame's untrimmed size in design units. An
// empty sprite shows nothing and has no size.
class Sprite : public Node {
public:
    static Sprite* create();
    // Null, with a log line, when the picture or frame is not there.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // An unknown name or a null frame is a log line and changes nothing.
    void setSpriteFrame(const std::string& frameName);
    virtual void setSpriteFrame(SpriteFrame* frame);
    // Null for an empty sprite.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }
    // Shows the whole picture; a missing picture is a log line and changes nothing.
    void setTexture(const std::string& fileName);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const;

    std::string getDumpKind() const override { return "sprite"; }
    void addDumpFields(Json::Value& fields) const override;

    Sprite() = default;

protected:
    ~Sprite() override;

private:
    void showFrame(SpriteFrame* frame);

    SpriteFrame* frame_ = nullptr;
};

}  // namespace engine
