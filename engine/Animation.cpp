/*
 * Stores a frame list with its delay and loop count; clone passes the current values to the
 * factory, so changes made through the setters carry over.
 */
#include "engine/Animation.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    return createAndInit<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    frames_ = frames;
    delayPerUnit_ = delayPerUnit;
    loops_ = loops;
    return true;
}

Animation* Animation::clone() const
{
    return createWithSpriteFrames(frames_, delayPerUnit_, loops_);
}

}  // namespace engine
