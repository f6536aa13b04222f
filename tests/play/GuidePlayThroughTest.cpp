/*
 * Plays the guided levels 1, 3 and 6 through their overlays by touch. The fixture enters a level
 * with a prepared save and waits for the guide, and passStep() then touches the target that the
 * overlay reports. After the last step the tests check that the overlay is gone and both play
 * layers run again, and that free items left the player's own stock unchanged. The overlay does
 * not outlive its last step, so from then on they look at the scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "board/LogicNode.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "foundation/CounterUtility.h"
#include "overlays/GamePauseLayer.h"
#include "overlays/NewGuideLayer.h"
#include "play/Bullet.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"

namespace {

using playtest::PlayTest;
using playtest::PlayWorld;

// Long enough for a step's dialog panel to have played to its end.
constexpr float kPanelShownSeconds = 0.6f;

// The first guided levels played as a new player plays them: every step
// passed by a touch where the overlay asks for one.
class GuidePlayThrough : public PlayTest {
protected:
    // The level entered as the newest open level, run until its guide is up.
    NewGuideLayer* enterGuidedLevel(int level)
    {
        PlayWorld::resetSave();
        CounterUtility* save = CounterUtility::getInstance();
        save->setStarAllCount(300);
        // Levels are opened one after another up to the wanted one; for level 1 the loop does
        // nothing.
        for (int next = 2; next <= level; ++next) {
            save->unlockLevel(next);
        }
        scene_ = PlayWorld::enterShippedLevel(level);
        EXPECT_NE(scene_, nullptr);
        // Waits at most 240 frames and stops at the first one that shows the guide, so no step is
        // missed. The result is null if none came up, which callers have to check.
        for (int frame = 0; frame < 4 * 60 && scene_ != nullptr && guide() == nullptr; ++frame) {
            PlayWorld::runFrames(1);
        }
        return guide();
    }

    NewGuideLayer* guide() const
    {
        // The children are searched anew on each call, because a kept pointer would dangle once
        // the overlay has been removed.
        for (engine::Node* child : scene_->getChildren()) {
            if (auto* overlay = dynamic_cast<NewGuideLayer*>(child)) {
                return overlay;
            }
        }
        return nullptr;
    }

    // A touch at the centre of the step's first target, once its dialog has shown.
    void passStep()
    {
        // The touch comes after the dialog has played, as the step is meant to be passed by a
        // player who has seen it.
        PlayWorld::runSeconds(kPanelShownSeconds);
        NewGuideLayer* overlay = guide();
        // A failed ASSERT here leaves just this helper, and the calling test runs on; its own
        // checks then fail as well.
        ASSERT_NE(overlay, nullptr);
        ASSERT_FALSE(overlay->getTouchRects().empty()) << "step " << overlay->getCurrentIndex() << " has no target";
        // The target comes from the overlay itself, so the test needs no screen positions of its
        // own.
        const engine::Rect target = overlay->getTouchRects().front();
        const engine::Vec2 point(target.getMidX(), target.getMidY());
        engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
        touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 0, point);
        touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 0, point);
    }

    // A touch where no target is, as a player who reads a talk taps.
    static void tapTheField()
    {
        const engine::Vec2 point(160.0f, 300.0f);
        engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
        touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 0, point);
        touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 0, point);
    }

    // Being rid of the overlay is not enough: both layers must also be running again and the pause
    // overlay hidden, or the player would face a frozen level.
    void expectPlayRunning() const
    {
        EXPECT_EQ(guide(), nullptr) << "the overlay is gone";
        EXPECT_FALSE(scene_->ballLayer->isPaused());
        EXPECT_FALSE(scene_->bulletLayer->isPaused());
        EXPECT_FALSE(scene_->pauseOverlayLayer->isVisible());
    }
};

TEST_F(GuidePlayThrough, LevelOneFromTheTrappedFriendToTheFirstRealShot)
{
    NewGuideLayer* overlay = enterGuidedLevel(1);
    ASSERT_NE(overlay, nullptr) << "level 1's guide starts with the level";
    EXPECT_TRUE(scene_->ballLayer->isPaused()) << "the guide holds play";
    ASSERT_NE(overlay->getLevel1Mask(), nullptr);

    // The first touch ends the step with the mask over the friend, so the mask must be gone at
    // index 1.
    passStep();
    EXPECT_EQ(overlay->getCurrentIndex(), 1);
    EXPECT_EQ(overlay->getLevel1Mask(), nullptr);
    passStep();
    EXPECT_EQ(overlay->getCurrentIndex(), 2);
    // Read before the third touch, which ends the guide and also fires the shot.
    const int shotsBefore = CounterUtility::getInstance()->roundBullet;
    passStep();

    expectPlayRunning();
    // Gives the shot time to land and the next ball time to load, which is when the counter is
    // expected to have risen.
    PlayWorld::runSeconds(2.0f);
    EXPECT_GT(CounterUtility::getInstance()->roundBullet, shotsBefore) << "the guided shot was fired and the next loaded";
    EXPECT_FALSE(scene_->ballLayer->hasLevelEnded);
}

TEST_F(GuidePlayThrough, LevelThreeUsesTheFreeBombWhereTheHandPoints)
{
    NewGuideLayer* overlay = enterGuidedLevel(3);
    ASSERT_NE(overlay, nullptr) << "level 3's guide starts with the level";
    const int bombsBefore = CounterUtility::getInstance()->getGameBoom();

    passStep();
    ASSERT_NE(scene_->bulletLayer->currentBullet, nullptr);
    // The gun must hold the bomb while the stock stays the same; a bomb taken from the player's
    // own would lower the count.
    EXPECT_EQ(scene_->bulletLayer->currentBullet->logicNode->name, "Bm0") << "the free bomb is in the gun";
    EXPECT_EQ(CounterUtility::getInstance()->getGameBoom(), bombsBefore) << "the bomb was the guide's gift";

    // The second touch fires the bomb at the place the guide shows.
    passStep();
    expectPlayRunning();
    PlayWorld::runSeconds(2.0f);
    // After the explosion a new bullet must be loaded, and it must not be another bomb.
    ASSERT_NE(scene_->bulletLayer->currentBullet, nullptr);
    EXPECT_NE(scene_->bulletLayer->currentBullet->logicNode->name, "Bm0") << "the bomb has gone off";
}

TEST_F(GuidePlayThrough, LevelSixHandsOverThePathMarkerThenItsTalkGoesAtATouchOnTheField)
{
    NewGuideLayer* overlay = enterGuidedLevel(6);
    ASSERT_NE(overlay, nullptr) << "level 6's guide starts with the level";
    const int markersBefore = CounterUtility::getInstance()->getGameMock();

    passStep();
    ASSERT_EQ(overlay->getCurrentIndex(), 1);
    EXPECT_TRUE(scene_->bulletLayer->isMockLineActive);
    // The dots are there before any touch on the field, so activating the marker has to draw the
    // line by itself.
    EXPECT_FALSE(scene_->bulletLayer->mockLineDots.empty()) << "the aim line shows at once";
    EXPECT_EQ(CounterUtility::getInstance()->getGameMock(), markersBefore) << "the marker was the guide's gift";

    // The talk asks the player to aim: its first touch on the field lets play go.
    PlayWorld::runSeconds(kPanelShownSeconds);
    tapTheField();
    expectPlayRunning();
    EXPECT_TRUE(scene_->bulletLayer->isMockLineActive);
    // The touch that ends the talk must not use up a shot of the marker, so all 10 are left.
    EXPECT_EQ(scene_->bulletLayer->mockLineShotsLeft, 10);
}

}  // namespace
