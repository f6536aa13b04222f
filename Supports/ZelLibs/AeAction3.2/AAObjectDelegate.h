#pragma once

namespace engine {
class Sprite;
}

class AAObject;

// What an animation object asks of an outside party, when one is set. The
// base versions give nothing, let every sound play and do nothing.
class AAObjectDelegate {
public:
    virtual ~AAObjectDelegate() = default;

    virtual engine::Sprite* getMeSpriteWithName(const char* name);
    // True lets the animation object play the effect.
    virtual bool shouldPlaySoundWithName(const char* name);
    virtual void nodeActionWillStart(int tag, AAObject* sender);
    virtual void nodeActionHasBeenComplete(int tag, AAObject* sender);
};
