/*
 * Collects the timed steps that play when a world arrives and runs them as one tagged action on
 * the map layer. addBird picks the parts in order: a scroll to the newest level, then the unlock
 * walk or the plain choice, then the opening of a chosen next level. The walk's callbacks use the
 * marker and the animation that markWalkTarget stored, so that must have run before they play.
 * Every callback captures this object, and the tag is what lets a world switch stop them.
 */
#include "map/UnlockWalk.h"

#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "foundation/WinResolutionUtil.h"
#include "map/LevelLayer.h"
#include "map/ScrollViewWithNoSwallow.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

namespace {

// Both the length of each walk effect and the wait after it, so one effect ends as the next
// begins.
constexpr float kWalkStepSeconds = 0.5f;
constexpr float kBobSeconds = 0.6f;

}  // namespace

// Both are held by reference, so the map layer and its list must outlive this object.
UnlockWalk::UnlockWalk(LevelLayer& map, std::vector<AAObject*>& decorations) : map(map), decorations(decorations) {}

void UnlockWalk::markWalkTarget(engine::Sprite* button)
{
    engine::Node* containLayer = map.getContainLayer();
    // Hidden by opacity because the walk brings the button back with a FadeIn, which works on
    // opacity.
    button->setOpacity(0);
    walkMarker = ScreenParts::frameSprite("PassMarking_Close.png", button->getPosition());
    containLayer->addChild(walkMarker, 0);
    acquireAnimation = ScreenAnimation::playFile("acquire.json", containLayer, button->getPosition());
    // Stays hidden until the walk's first step shows it and runs its default action.
    if (engine::Node* root = acquireAnimation->getRootNode()) {
        root->setVisible(false);
    }
    acquireAnimation->setFinishHandler([this](AAObject*) { ScreenAnimation::discard(acquireAnimation); });
}

void UnlockWalk::discardWorld()
{
    ScreenAnimation::discard(acquireAnimation);
    // Only the pointer is dropped here, as the container owns the marker; the walk's first step
    // tests for this null.
    walkMarker = nullptr;
}

engine::Sprite* UnlockWalk::placeAvatar(int maxUnlocked)
{
    engine::Sprite* avatar = ScreenParts::frameSprite("touxiang.png");
    // It stands above the point it is placed at.
    avatar->setAnchorPoint(engine::Vec2(0.5f, -0.8f));
    // The first level of a world leaves remainder 1, as kLevelsPerWorld + 1 does for the second
    // world. The level before it lies in another world, so the avatar is placed straight on the
    // new one.
    const bool walksFromPrevious = map.getIsNeedMove() && maxUnlocked % kLevelsPerWorld != 1;
    avatar->setPosition(map.getLevelPosition(walksFromPrevious ? maxUnlocked - 1 : maxUnlocked));
    map.getContainLayer()->addChild(avatar, LevelLayer::kButtonZ);
    // The move and its reverse cancel out, so each 1.2 s round ends where it began and the bobbing
    // alone never makes the avatar drift.
    auto* bob = engine::MoveBy::create(kBobSeconds, engine::Vec2(0.0f, WinResolutionUtil::getfScaled(20.0f)));
    avatar->runAction(engine::RepeatForever::create(engine::Sequence::create(bob, bob->reverse())));
    return avatar;
}

void UnlockWalk::addBird()
{
    CounterUtility* save = CounterUtility::getInstance();
    const int levels = save->getLevelNum();
    const int maxUnlocked = save->getMaxUnlockLevel();
    // A next level past the newest unlocked one falls back to that one, so the entry dialog cannot
    // open on a locked level.
    if (map.getNextLevel() > maxUnlocked) {
        map.setNextLevel(maxUnlocked);
    }
    // Worlds count from 0 and levels from 1: world 0 starts at level 1, world 2 at 2 *
    // kLevelsPerWorld + 1.
    const int firstLevel = kLevelsPerWorld * map.getLevelType() + 1;
    if (levels < firstLevel) {
        return;
    }
    engine::Vector<engine::FiniteTimeAction*> steps;
    // The avatar stands only in the world that holds the newest unlocked level; a chosen next
    // level is still queued below for other worlds.
    if (maxUnlocked >= firstLevel && maxUnlocked < firstLevel + kLevelsPerWorld) {
        engine::Sprite* avatar = placeAvatar(maxUnlocked);
        // Input goes off before the steps start. Without a walk, the last step calls restoreInput,
        // unless a gift popup was opened instead.
        map.setLevelLayerTouchEnabled(false);
        // A chosen next level brings its own scroll in queueNextLevel, so this one is just for a
        // next level of 0.
        if (map.getNextLevel() == 0 && map.countPercentLevel(maxUnlocked) != 100.0f) {
            steps.pushBack(engine::DelayTime::create(0.1f));
            steps.pushBack(engine::CallFunc::create([this, maxUnlocked] { scrollToLevel(maxUnlocked, 0.3f); }, &map));
        }
        if (map.getIsNeedMove()) {
            queueWalk(steps, maxUnlocked, avatar);
        } else {
            queueChoiceWithoutWalk(steps, maxUnlocked);
        }
    }
    if (map.getNextLevel() != 0) {
        queueNextLevel(steps, maxUnlocked);
    }
    // The list stays empty when another world is shown, or a gift popup opened at once, and no
    // next level is set. The sequence is used unchecked, so an empty list must not get that far.
    if (!steps.empty()) {
        engine::Action* arrival = engine::Sequence::create(steps);
        arrival->setTag(kArrivalStepsTag);
        map.runAction(arrival);
    }
}

void UnlockWalk::scrollToLevel(int level, float seconds)
{
    map.getScrollView()->scrollToPercentVertical(map.countPercentLevel(level), seconds, true);
}

// The calls take no time: what each starts runs on while the sequence goes
// on, so the steps fall at 0, 0.5, 1.0 and 1.5 s from the walk's start.
void UnlockWalk::queueWalk(engine::Vector<engine::FiniteTimeAction*>& steps, int maxUnlocked, engine::Sprite* avatar)
{
    // The reference travels in the callback, so the avatar outlives the container's hold on it for
    // as long as the step may still run.
    const engine::RefPtr<engine::Sprite> walker(avatar);
    steps.pushBack(engine::CallFunc::create(
        [this] {
            if (walkMarker != nullptr) {
                walkMarker->runAction(engine::FadeOut::create(kWalkStepSeconds));
            }
            if (acquireAnimation != nullptr && acquireAnimation->getRootNode() != nullptr) {
                acquireAnimation->getRootNode()->setVisible(true);
                acquireAnimation->runDefaultAction();
            }
        },
        &map));
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create(
        [this, maxUnlocked] {
            // Levels count from 1 and the buttons from index 0 across all worlds, so level 12 is
            // at index 11. A null entry is passed over.
            if (engine::Sprite* button = map.getLevelButtons().at(maxUnlocked - 1)) {
                button->runAction(engine::FadeIn::create(kWalkStepSeconds));
            }
        },
        &map));
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create(
        [this, walker, maxUnlocked] {
            walker->runAction(engine::MoveTo::create(kWalkStepSeconds, map.getLevelPosition(maxUnlocked)));
        },
        &map));
    steps.pushBack(engine::CallFunc::create([this, maxUnlocked] { addWaitingAnimation(maxUnlocked); }, &map));
    // Gives the MoveTo started above its 0.5 s, so that the dialog comes once the avatar has
    // arrived.
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create(
        [this, maxUnlocked] { map.openWhenNoPopup([this, maxUnlocked] { openChoiceAfterWalk(maxUnlocked); }); },
        &map));
}

// Reads the save when it runs, not when the walk was queued. A gift needs both its flag and its
// level: level 9 without the guide gift gets the ordinary entry dialog, as does level 2 without
// the novice gift.
void UnlockWalk::openChoiceAfterWalk(int maxUnlocked)
{
    CounterUtility* save = CounterUtility::getInstance();
    if (save->getNewGuideGift() && maxUnlocked == kTaskGiftLevel) {
        map.addNewGuideGiftUI(nullptr);
    } else if (save->getNoviceGift() && maxUnlocked == kNoviceGiftLevel) {
        map.addGiftNovice();
    } else {
        map.addEnterGameLayer(maxUnlocked);
    }
}

void UnlockWalk::queueChoiceWithoutWalk(engine::Vector<engine::FiniteTimeAction*>& steps, int maxUnlocked)
{
    CounterUtility* save = CounterUtility::getInstance();
    const bool isSigninOffered = save->showNoviceGift && save->showSignin &&
                                 engine::UserDefault::getInstance()->getBoolForKey("isNetOpen", false);
    // The gift popups open right here, while the list is still being built, and the early return
    // leaves out both the waiting animation and the restoreInput step, so the input stays off
    // under the popup.
    if (save->getNewGuideGift() && maxUnlocked == kTaskGiftLevel) {
        map.addNewGuideGiftUI(nullptr);
        return;
    }
    if (save->getNoviceGift() && maxUnlocked == kNoviceGiftLevel) {
        map.addGiftNovice();
        return;
    }
    // On the very first entry the sign-in popup and the guide that follows it have the map.
    if (!isSigninOffered || maxUnlocked > 1) {
        steps.pushBack(engine::CallFunc::create([this, maxUnlocked] { addWaitingAnimation(maxUnlocked); }, &map));
    }
    // A popup opened while the map was arriving keeps the map's input off.
    steps.pushBack(engine::CallFunc::create([this] { map.restoreInput(nullptr); }, &map));
}

void UnlockWalk::queueNextLevel(engine::Vector<engine::FiniteTimeAction*>& steps, int maxUnlocked)
{
    // Copied now, so the callbacks keep to this level even if the map's next level changes before
    // they run.
    const int level = map.getNextLevel();
    // Switched off again as a step, because the steps queued before this one may have ended by
    // restoring the input.
    steps.pushBack(engine::CallFunc::create([this] { map.setLevelLayerTouchEnabled(false); }, &map));
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create([this, level] { scrollToLevel(level, kWalkStepSeconds); }, &map));
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create(
        [this, level, maxUnlocked] {
            map.openWhenNoPopup([this, level, maxUnlocked] {
                // The gift depends on the newest unlocked level, not on the chosen one that the
                // map has just scrolled to.
                if (CounterUtility::getInstance()->getNewGuideGift() && maxUnlocked == kTaskGiftLevel) {
                    map.addNewGuideGiftUI(nullptr);
                } else {
                    map.addEnterGameLayer(level);
                }
            });
        },
        &map));
}

void UnlockWalk::addWaitingAnimation(int maxUnlocked)
{
    const engine::Vec2 place = map.getLevelPosition(maxUnlocked) + engine::Vec2(2.0f, 0.0f);
    decorations.push_back(ScreenAnimation::playFile("wait.json", map.getContainLayer(), place));
}
