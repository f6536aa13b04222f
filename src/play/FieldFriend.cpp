/*
 * Alternates the friend between its ball and a flounce animation in the same place.
 * showWhenRevealed() starts the first flounce; after that the finish handler and replayFlounce()
 * keep the cycle going, with a rest of 6 s between flounces.
 */
#include "play/FieldFriend.h"

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "foundation/ScreenAnimation.h"
#include "play/Ball.h"
#include "play/GameBallLayer.h"

namespace {

constexpr float kFriendScale = 0.83f;
constexpr float kFriendRestSeconds = 6.0f;

}  // namespace

void FieldFriend::setUp(Ball* ball, int order)
{
    field.friendBall = ball;
    field.friendFlounceAni = ScreenAnimation::load("friendFlounce.json");
    // Without the animation the ball is still recorded, but no cycle starts.
    if (!field.friendFlounceAni) {
        return;
    }
    engine::Node* root = field.friendFlounceAni->getRootNode();
    root->setPosition(ball->getPosition());
    root->setScale(kFriendScale);
    root->setVisible(false);
    field.friendFlounceAni->setFinishHandler([this](AAObject* animation) { onFlounceFinished(animation); });
    field.addChild(root, order, order);
}

void FieldFriend::showWhenRevealed()
{
    engine::Node* flounce = field.friendFlounceAni ? field.friendFlounceAni->getRootNode() : nullptr;
    // A hidden flounce with a hidden ball occurs only before the first run: while playing the
    // flounce is visible, and while resting the ball is. Repeated calls therefore do not restart
    // the cycle.
    if (flounce && !flounce->isVisible() && field.friendBall && !field.friendBall->isVisible()) {
        flounce->setVisible(true);
        field.friendFlounceAni->runDefaultAction();
    }
}

void FieldFriend::onFlounceFinished(AAObject* animation)
{
    animation->getRootNode()->setVisible(false);
    if (field.friendBall) {
        field.friendBall->setVisible(true);
    }
    // The rest is timed by an action on the field, and replayFlounce() checks the animation and
    // the ball again when it ends.
    field.runAction(engine::Sequence::create(engine::DelayTime::create(kFriendRestSeconds),
                                             engine::CallFunc::create([this] { replayFlounce(); }, &field)));
}

void FieldFriend::replayFlounce()
{
    if (!field.friendFlounceAni) {
        return;
    }
    field.friendFlounceAni->getRootNode()->setVisible(true);
    field.friendFlounceAni->runDefaultAction();
    if (field.friendBall) {
        field.friendBall->setVisible(false);
    }
}
