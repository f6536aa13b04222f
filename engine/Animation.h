#pragma once

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Vector.h"

namespace engine {

// A list of sprite frames shown one after another, each for delayPerUnit
// seconds, played `loops` times (the Animate action plays it).
class Animation : public Ref {
public:
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    bool init(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame) { frames_.pushBack(frame); }
    const Vector<SpriteFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delayPerUnit) { delayPerUnit_ = delayPerUnit; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // One loop, in seconds.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

    Animation* clone() const;

    Animation() = default;

protected:
    ~Animation() override = default;

private:
    Vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
};

}  // namespace engine
