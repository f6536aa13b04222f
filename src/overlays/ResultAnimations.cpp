/*
 * Loads, places and plays the win and fail animations on one stage node. loadWin fills the win
 * list in a fixed order and the show methods look an animation up by its index there, so loadWin
 * has to run before them. starSequence, starEffects and boughtStars show nothing themselves: they
 * return actions for the caller to run, which call back into this object. The fail animations take
 * two steps, addFail to put them on the stage hidden and playFail to reveal and start them. A null
 * animation keeps its slot in either list and is passed over when its turn comes to show.
 */
#include "overlays/ResultAnimations.h"

#include <string>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Vector.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/WinResolutionUtil.h"

namespace {

// Win animations by index.
constexpr int kBack = 0;
// Star n uses index kFirstStar + n - 1 and its effect kFirstStarEffect + n - 1, so star 2 plays
// the animations at 2 and 5.
constexpr int kFirstStar = 1;
constexpr int kFirstStarEffect = 4;
constexpr int kFlower = 7;
constexpr int kWinEffect = 8;

// In layout points, indexed by star - 1. A star and its effect share the same point.
const engine::Vec2 kStarPoints[3] = {{362.75f, 776.25f}, {304.75f, 705.0f}, {447.5f, 728.25f}};
const char* const kStarSounds[3] = {"win1.mp3", "win2.mp3", "win3.mp3"};
// The wait after star 1, 2, 3 appears.
const float kStarWaits[3] = {0.76f, 0.72f, 0.72f};
const engine::Vec2 kFlowerPoint(320.0f, 863.75f);

engine::Vec2 layout(const engine::Vec2& point)
{
    return WinResolutionUtil::getPositionFromWin(point);
}

void playEffect(const char* sound)
{
    engine::AudioEngine::getInstance()->playEffect(sound);
}

// The nodes of an animation that glow: a file without one is logged and
// the rest still glow.
void makeAdditive(AAObject* animation, const char* file, int firstTag, int lastTag)
{
    if (animation == nullptr) {
        return;
    }
    for (int tag = firstTag; tag <= lastTag; ++tag) {
        if (engine::Node* node = animation->getNodeByTag(tag)) {
            node->setBlendFunc(engine::BlendFunc::ADDITIVE);
        } else {
            engine::log("GamePauseLayer: %s has no node tagged %d", file, tag);
        }
    }
}

// Each pointer leaves the list before it is discarded, so the list never holds one already given
// up, and a second call finds it empty and does nothing.
void freeAll(std::vector<AAObject*>& animations)
{
    while (!animations.empty()) {
        AAObject* animation = animations.back();
        animations.pop_back();
        ScreenAnimation::discard(animation);
    }
}

}  // namespace

ResultAnimations::~ResultAnimations()
{
    discardAll();
}

// The order of the pushes must match the index constants above. A null from load is pushed as
// well, which keeps the later animations at their own indexes.
void ResultAnimations::loadWin()
{
    winAnimations.push_back(ScreenAnimation::load("winBack.json"));
    for (int star = 1; star <= 3; ++star) {
        const std::string file = "star" + std::to_string(star) + ".json";
        winAnimations.push_back(ScreenAnimation::load(file));
        makeAdditive(winAnimations.back(), file.c_str(), 2, 7);
    }
    for (int star = 1; star <= 3; ++star) {
        const std::string file = "starEffect" + std::to_string(star) + ".json";
        winAnimations.push_back(ScreenAnimation::load(file));
        makeAdditive(winAnimations.back(), file.c_str(), 2, 4);
    }
    winAnimations.push_back(ScreenAnimation::load("flower.json"));
    makeAdditive(winAnimations.back(), "flower.json", 2, 20);
    winAnimations.push_back(ScreenAnimation::load("winEffect.json"));
    makeAdditive(winAnimations.back(), "winEffect.json", 2, 5);
}

void ResultAnimations::discardAll()
{
    freeAll(winAnimations);
    freeAll(failAnimations);
}

void ResultAnimations::showBack(const engine::Vec2& position)
{
    showWinAnimation(kBack, position);
}

engine::FiniteTimeAction* ResultAnimations::starSequence(int fromStar, int toStar, bool soundsThirdAtOnce)
{
    engine::Vector<engine::FiniteTimeAction*> steps;
    // Keeps the list from being empty when fromStar is above toStar, as when boughtStars is called
    // with three stars already shown.
    steps.pushBack(engine::DelayTime::create(0.0f));
    for (int star = fromStar; star <= toStar; ++star) {
        const bool withSound = !(soundsThirdAtOnce && star == 3);
        // The callback uses this object when the action reaches it, not now, so the object has to
        // exist until the sequence has ended or been stopped.
        steps.pushBack(engine::CallFunc::create([this, star, withSound] { showStar(star, withSound); }, &stage));
        steps.pushBack(engine::DelayTime::create(kStarWaits[star - 1]));
    }
    return engine::Sequence::create(steps);
}

engine::FiniteTimeAction* ResultAnimations::starEffects(int fromStar, int toStar)
{
    return engine::CallFunc::create(
        [this, fromStar, toStar] {
            for (int star = fromStar; star <= toStar; ++star) {
                showStarEffect(star);
            }
        },
        &stage);
}

// With one star shown, win3.mp3 plays during this call, before the returned action runs. The
// action then shows star 2 with its own sound, waits 0.72 s, shows star 3 silently, waits 0.72 s
// and starts the effects of stars 2 and 3 together. With three shown there is no sound and both
// ranges, 4 to 3, are empty.
engine::FiniteTimeAction* ResultAnimations::boughtStars(int shownStars)
{
    engine::Vector<engine::FiniteTimeAction*> steps;
    if (shownStars <= 2) {
        playEffect(kStarSounds[2]);
    }
    steps.pushBack(starSequence(shownStars + 1, 3, true));
    steps.pushBack(starEffects(shownStars + 1, 3));
    return engine::Sequence::create(steps);
}

void ResultAnimations::showWinAnimation(int index, const engine::Vec2& position)
{
    // at() throws when the index is past the end of the list, which is the case before loadWin.
    AAObject* animation = winAnimations.at(static_cast<std::size_t>(index));
    if (animation == nullptr) {
        return;
    }
    engine::Node* root = animation->getRootNode();
    root->setPosition(position);
    // A repeated show only moves the root and restarts its action, since the root is already on a
    // parent.
    if (root->getParent() == nullptr) {
        stage.addChild(root);
    }
    animation->runDefaultAction();
}

void ResultAnimations::showStar(int star, bool withSound)
{
    showWinAnimation(kFirstStar + star - 1, layout(kStarPoints[star - 1]));
    if (withSound) {
        playEffect(kStarSounds[star - 1]);
    }
}

void ResultAnimations::showStarEffect(int star)
{
    showWinAnimation(kFirstStarEffect + star - 1, layout(kStarPoints[star - 1]));
}

void ResultAnimations::showFlower()
{
    showWinAnimation(kFlower, layout(kFlowerPoint));
    playEffect("GiftFlower.mp3");
}

void ResultAnimations::showWinEffect()
{
    playEffect("win.mp3");
    showWinAnimation(kWinEffect, layout(kFlowerPoint));
}

void ResultAnimations::addFail()
{
    // fail.json has to stay first: the position set below goes to the front of the list, and the
    // other two roots are not moved here.
    const char* const files[] = {"fail.json", "fail_snow.json", "fail_disert.json"};
    for (const char* file : files) {
        AAObject* animation = ScreenAnimation::load(file);
        failAnimations.push_back(animation);
        if (animation != nullptr) {
            animation->getRootNode()->setVisible(false);
            stage.addChild(animation->getRootNode());
        }
    }
    if (failAnimations.front() != nullptr) {
        failAnimations.front()->getRootNode()->setPosition(layout(engine::Vec2(475.75f, 724.0f)));
    }
}

void ResultAnimations::playFail()
{
    for (AAObject* animation : failAnimations) {
        if (animation != nullptr) {
            animation->getRootNode()->setVisible(true);
            animation->runDefaultAction();
        }
    }
}
