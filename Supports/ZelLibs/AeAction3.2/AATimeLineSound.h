#pragma once

#include <string>

#include "ZelLibs/AeAction3.2/AeAnimationTimeLine.h"

// A sound (type 3): asks the delegate to play the effect that "filename"
// names at the in point and then every out point seconds, for as many cycles
// as its "loop" entry says. It has no node of its own: it plays on the node
// of the layer that holds it, or on the animation's root node, and touches no
// other action running there.
class AATimeLineSound : public AATimeLine {
public:
    // How often an endless sound repeats: a tenth of an endless layer track.
    static constexpr int kEndlessCycles = 10000;

    engine::Node* createActionNode() override;
    // Plays on `root` without holding or attaching it.
    void initActionNode(engine::Node* root, engine::Node* parentNode) override;
    void initAction(engine::Node* root, float maxOutPoint, float speed) override;
    using AATimeLine::getAction;
    // The sound's action (the other kinds answer null here).
    engine::Action* getAction() override;
    std::string debugOutPut(const std::string& prefix) const override;
    // The sound's cycle count, whatever the track.
    int getLoopTimeByActionType(int trackCode) const override;

    virtual std::string getSoundName() const { return SoundName; }
    virtual void setSoundName(const std::string& soundName) { SoundName = soundName; }

    // The common fields, "filename" and the first "loop" entry (its COUNT).
    bool initWithJsonValue(const Json::Value& layer);
    bool initWithBaseInfoAndSoundName(float inPoint, float outPoint, int index, int parent,
                                      const std::string& soundName, int unused);

    void tellDelegateToPlaySound();

private:
    // 1 once read; -1 endless.
    int loopCount = 0;
    std::string SoundName;
};
