#pragma once

namespace engine {
class Sprite;
}

class AATimeLine;

// What a timeline asks of its owner, the animation object. The base versions
// give nothing and do nothing.
class AATimeLineDelegate {
public:
    virtual ~AATimeLineDelegate() = default;

    // A ready sprite for a sprite layer of that picture name, or null to let the layer make its own.
    virtual engine::Sprite* getMeSpriteWithName(const char* name);
    // Asks the owner to play the sound effect; the sound layer does not use the answer.
    virtual bool shouldPlaySoundWithName(const char* name);
    // A timeline with this tag has reached its in point.
    virtual void nodeActionWillStart(int tag);
    // A timeline with this tag has completed.
    virtual void nodeActionHasBeenComplete(int tag);
    // The same, naming the timeline, so that the owner can tell its top-level
    // timelines from nested ones; by default passes the tag on.
    virtual void timeLineHasBeenComplete(AATimeLine* timeLine);
};
