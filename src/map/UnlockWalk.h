#pragma once

#include <vector>

#include "engine/Vector.h"

class AAObject;
class LevelLayer;

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

// The avatar on the newest unlocked level of the shown world and the steps
// the map queues as a world arrives: the scroll to that level, the unlock
// walk from the previous one, and the popup or entry dialog that opens by
// itself afterwards. The map layer owns it; it owns the walk's marker and
// the reveal animation of the newest level.
class UnlockWalk {
public:
    // The steps a world queues as it arrives run as one action of the map
    // under this tag, so that a world switch can stop them.
    static constexpr int kArrivalStepsTag = 40;
    // The levels after whose unlock a popup opens by itself.
    static constexpr int kTaskGiftLevel = 9;
    static constexpr int kNoviceGiftLevel = 2;

    // The waiting animations it starts join the world's `decorations`.
    UnlockWalk(LevelLayer& map, std::vector<AAObject*>& decorations);
    UnlockWalk(const UnlockWalk&) = delete;
    UnlockWalk& operator=(const UnlockWalk&) = delete;

    // The newest level waits under a closed marker until the walk opens it.
    void markWalkTarget(engine::Sprite* button);
    void addBird();
    // The world goes: its marker with its container, its reveal animation now.
    void discardWorld();

private:
    engine::Sprite* placeAvatar(int maxUnlocked);
    void queueWalk(engine::Vector<engine::FiniteTimeAction*>& steps, int maxUnlocked, engine::Sprite* avatar);
    void queueChoiceWithoutWalk(engine::Vector<engine::FiniteTimeAction*>& steps, int maxUnlocked);
    void queueNextLevel(engine::Vector<engine::FiniteTimeAction*>& steps, int maxUnlocked);
    void openChoiceAfterWalk(int maxUnlocked);
    void addWaitingAnimation(int maxUnlocked);
    void scrollToLevel(int level, float seconds);

    LevelLayer& map;
    std::vector<AAObject*>& decorations;
    engine::Sprite* walkMarker = nullptr;
    AAObject* acquireAnimation = nullptr;
};
