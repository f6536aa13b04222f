/*
 * Runs the guide overlay on a stage under a recording host and plays it with taps and elapsed
 * time. A test writes a step script or uses a shipped one, starts it through the fixture, and then
 * looks at the current step, the nodes on show and the host's list of calls. The host's rectangles
 * decide where a step can be touched, so they are set before the overlay starts. A guide that has
 * ended shows itself by the overlay having left its parent.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "GuideHostRecorder.h"
#include "OverlayStage.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "foundation/WinResolutionUtil.h"
#include "overlays/NewGuideLayer.h"

namespace {

using Calls = std::vector<std::string>;

// Long enough for the dialog panel's animation to have played to its end.
constexpr float kPanelShownSeconds = 0.6f;

// Sends a point through the resolution helpers, so that the expected places are not tied to one
// window size.
engine::Vec2 bottomAnchored(float x, float y)
{
    return WinResolutionUtil::getPositionWithRelative(WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y)),
                                                      WinResolutionUtil::kAnchorBottom);
}

float windowHeight()
{
    return engine::Director::getInstance()->getWinSize().height;
}

class GuideOverlay : public OverlayStage {
protected:
    // A host on stage with the overlay of (level, appear) as its child, started.
    NewGuideLayer* startGuide(int level, NewGuideAppearType appear, const std::vector<engine::Rect>& byTag = {},
                              const std::vector<engine::Rect>& byCells = {})
    {
        // The rectangles must be in the host before overlay_->startGuide(): the first step asks
        // for them at once, and a step that gets none is passed over.
        host_ = GuideHostRecorder::create();
        host_->rectsByTag = byTag;
        host_->rectsByCells = byCells;
        scene()->addChild(host_);
        overlay_ = NewGuideLayer::create(level, appear);
        host_->addChild(overlay_.get(), 5);
        overlay_->startGuide();
        return overlay_.get();
    }

    NewGuideLayer* startScript(const std::string& steps, const std::vector<engine::Rect>& byTag = {},
                               const std::vector<engine::Rect>& byCells = {})
    {
        // The file has to exist before the overlay is created, since create() is what reads it.
        // The G in its name goes with NewGuideAppearTypeLevel.
        writeFile("guideDataG70", R"({"guideData": )" + steps + "}");
        return startGuide(70, NewGuideAppearTypeLevel, byTag, byCells);
    }

    bool isOnStage() const { return overlay_->getParent() != nullptr; }

    // Kept alive by the scene alone: after removeFromParent() this pointer is not to be used until
    // startGuide() sets it again.
    GuideHostRecorder* host_ = nullptr;
    // Held, so a test can look at an overlay that has left the stage.
    engine::RefPtr<NewGuideLayer> overlay_;
};

TEST_F(GuideOverlay, TargetGrowsTwentyUnitsToTheRightAndUpwardOnly)
{
    struct Case {
        engine::Vec2 touch;
        bool advances;
    };
    // The rectangle covers 100 to 150 on both axes and the accepted area 100 to 170. So 165 and
    // 169.9 advance the guide, 171 is too far, and 99 fails because nothing is added on the left
    // or below.
    const std::vector<Case> cases = {
        {{165, 165}, true}, {{120, 169}, true}, {{169.9f, 100}, true}, {{100, 100}, true},
        {{99, 120}, false}, {{120, 99}, false}, {{171, 120}, false},   {{120, 171}, false},
    };
    for (const Case& c : cases) {
        startScript(R"([{"type": 3, "tag": 1}, {"type": 3, "tag": 1}])", {engine::Rect(100, 100, 50, 50)});
        tap(c.touch.x, c.touch.y);
        EXPECT_EQ(overlay_->getCurrentIndex(), c.advances ? 1 : 0) << c.touch.x << ", " << c.touch.y;
        // Takes the overlay away with its host; otherwise it would still be on stage to take the
        // next case's tap.
        host_->removeFromParent();
    }
}

TEST_F(GuideOverlay, TheHandPointsAtTheFirstTargetAndAboveACell)
{
    startScript(R"([{"type": 3, "tag": 2}, {"type": 2, "point": [{"x": 1, "y": 2}]}])",
                {engine::Rect(100, 100, 50, 50), engine::Rect(0, 0, 10, 10)}, {engine::Rect(10, 20, 30, 40)});
    engine::Node* hand = overlay_->getHandAnimation()->getRootNode();
    EXPECT_TRUE(hand->isVisible());
    // The centre of the first rectangle: 100 + 50 / 2 on both axes. The second rectangle has no
    // say in it.
    EXPECT_EQ(hand->getPosition(), engine::Vec2(125, 125));
    tap(125, 125);
    // For a cell the hand is centred across but stands on the top edge: x is 10 + 30 / 2 = 25 and
    // y is 20 + 40 = 60.
    EXPECT_EQ(hand->getPosition(), engine::Vec2(25, 60));
    // The finished step is reported before the next one asks for its rectangles.
    EXPECT_EQ(host_->calls, (Calls{"start", "tag 2", "finish 0 type 3 last 0", "cells 1"}));
}

TEST_F(GuideOverlay, ADialogStepTakesTouchesOnlyOnceItsPanelHasShown)
{
    startScript(R"([{"type": 1, "dialog": "one"}, {"type": 1, "dialog": "two"}])");
    tap(5, 5);
    EXPECT_EQ(overlay_->getCurrentIndex(), 0);
    runSeconds(kPanelShownSeconds);
    tap(5, 5);
    EXPECT_EQ(overlay_->getCurrentIndex(), 1);
    EXPECT_EQ(overlay_->getDialogLabel()->getString(), "two");
}

TEST_F(GuideOverlay, TheHostHearsEveryFinishedStepButADialogInTheMiddle)
{
    const engine::Rect target(100, 100, 50, 50);
    startScript(R"([{"type": 1}, {"type": 3, "tag": 1}, {"type": 1}])", {target});
    runSeconds(kPanelShownSeconds);
    tap(5, 5);
    tap(110, 110);
    runSeconds(kPanelShownSeconds);
    ASSERT_TRUE(isOnStage());
    tap(5, 5);
    EXPECT_FALSE(isOnStage());
    // Step 0 is a dialog with more to come, so there is no "finish 0". Step 2 is a dialog as well,
    // but it is the last, and the host must hear of the end.
    EXPECT_EQ(host_->calls, (Calls{"start", "tag 1", "finish 1 type 3 last 0", "finish 2 type 1 last 1"}));
}

TEST_F(GuideOverlay, ATalkAfterAHandIsPassedByATouchAnywhereAsSoonAsItShows)
{
    // The panel is up from the hand's step, so its animation does not run again.
    const engine::Rect target(100, 100, 50, 50);
    startScript(R"([{"type": 5, "tag": 1}, {"type": 1}, {"type": 1}])", {target});
    runSeconds(kPanelShownSeconds);
    tap(110, 110);
    ASSERT_EQ(overlay_->getCurrentIndex(), 1);
    // A dialog step's touch area is the overlay's own box, which is why a tap at (5, 5), far from
    // the old target, counts.
    EXPECT_EQ(overlay_->getTouchRects(), std::vector<engine::Rect>{overlay_->getBoundingBox()});
    EXPECT_FALSE(overlay_->getHandAnimation()->getRootNode()->isVisible());
    tap(5, 5);
    EXPECT_EQ(overlay_->getCurrentIndex(), 2);
}

TEST_F(GuideOverlay, OnlyALocationOfAtLeastOneTenthRaisesThePanelTheTextAlwaysRises)
{
    const engine::Vec2 panelBase = bottomAnchored(384.0f, 104.25f);
    const engine::Vec2 textBase = bottomAnchored(450.0f, 104.25f);
    struct Case {
        const char* location;
        float panelRaise;  // share of the window height
        float textRaise;
    };
    // The script's 0.1 is read as a double, which lies just below 0.1f (about 0.1000000015). It
    // therefore misses the panel's threshold, and only the text rises, by a tenth of the window
    // height.
    const std::vector<Case> cases = {
        {"0", 0.0f, 0.0f}, {"0.05", 0.0f, 0.05f}, {"0.1", 0.0f, 0.1f}, {"0.2", 0.2f, 0.2f}};
    for (const Case& c : cases) {
        startScript(std::string(R"([{"type": 1, "dialog": "x", "location": )") + c.location + "}]");
        const engine::Vec2 panel = overlay_->getDialogAnimation()->getRootNode()->getPosition();
        const engine::Vec2 text = overlay_->getDialogLabel()->getPosition();
        EXPECT_FLOAT_EQ(panel.y, panelBase.y + c.panelRaise * windowHeight()) << c.location;
        EXPECT_FLOAT_EQ(text.y, textBase.y + c.textRaise * windowHeight()) << c.location;
        EXPECT_FLOAT_EQ(panel.x, panelBase.x);
        host_->removeFromParent();
    }
}

TEST_F(GuideOverlay, AStepWithNothingToPointAtIsPassedWithoutTellingTheHost)
{
    // The level-8 fail screen has neither the three-star button nor its dialog.
    startScript(R"([{"type": 5, "tag": 14}, {"type": 5, "tag": 17}])");
    EXPECT_FALSE(isOnStage());
    // The index ends at 2, one past the last step, and the type is 0 rather than 5: the host hears
    // that the guide is over, not that either step was done.
    EXPECT_EQ(host_->calls, (Calls{"start", "tag 14", "tag 17", "finish 2 type 0 last 1"}));
}

// A step of a type the overlay does not know shows nothing to touch; held
// there, the guide would hold play and take every touch for good.
TEST_F(GuideOverlay, AStepOfAnUnknownTypeIsPassedOverLikeOneWithoutATarget)
{
    // An unknown type asks the host for nothing, so "tag 14" is absent from the first list. In the
    // second, type 0 is skipped in silence and type 5 is passed because the host has no rectangle
    // for tag 17.
    const std::vector<std::pair<const char*, Calls>> cases = {
        {R"([{"type": 9, "tag": 14}])", Calls{"start", "finish 1 type 0 last 1"}},
        {R"([{"type": 0}, {"type": 5, "tag": 17}])", Calls{"start", "tag 17", "finish 2 type 0 last 1"}},
    };
    for (const auto& [script, calls] : cases) {
        SCOPED_TRACE(script);
        startScript(script);
        EXPECT_FALSE(isOnStage());
        EXPECT_EQ(host_->calls, calls);
        host_->removeFromParent();
    }
}

TEST_F(GuideOverlay, AGuideWithoutStepsEndsAtOnceSoPlayIsNotLockedUnderIt)
{
    startGuide(77, NewGuideAppearTypeLevel);
    EXPECT_FALSE(isOnStage());
    // With no steps, the end is still reported, at index 0. A host that waits for "last 1" before
    // letting play go on depends on this call.
    EXPECT_EQ(host_->calls, (Calls{"start", "finish 0 type 0 last 1"}));
    // Nothing is checked after this tap; it sends a touch through the dispatcher once the overlay
    // has gone.
    tap(5, 5);
}

TEST_F(GuideOverlay, TheLevelOneOpeningShowsTheFriendOnItsCellUntilTheSecondStep)
{
    startGuide(1, NewGuideAppearTypeLevel, {}, {engine::Rect(200, 300, 40, 40)});
    const MapCoordinate friendCell{4, 11};
    // The friend's cell is placed in the points of both opening steps. This needs a second step to
    // be there, as the next test shows.
    EXPECT_EQ(overlay_->getGuideVector().at(0)->points, std::vector<MapCoordinate>{friendCell});
    EXPECT_EQ(overlay_->getGuideVector().at(1)->points, std::vector<MapCoordinate>{friendCell});
    ASSERT_NE(overlay_->getLevel1Mask(), nullptr);
    EXPECT_EQ(overlay_->getLevel1Mask()->getOpacity(), 160);
    ASSERT_NE(overlay_->getFriendAnimation(), nullptr);
    engine::Node* friendNode = overlay_->getFriendAnimation()->getRootNode();
    // The centre of the host's cell rectangle: 200 + 40 / 2 and 300 + 40 / 2.
    EXPECT_EQ(friendNode->getPosition(), engine::Vec2(220, 320));
    EXPECT_FLOAT_EQ(friendNode->getScale(), 0.83f);
    runSeconds(3.0f);
    EXPECT_NE(overlay_->getFriendAnimation(), nullptr) << "the friend loops";

    tap(5, 5);
    EXPECT_EQ(overlay_->getCurrentIndex(), 1);
    EXPECT_EQ(overlay_->getLevel1Mask(), nullptr);
    EXPECT_EQ(overlay_->getFriendAnimation(), nullptr);
    // The single tap reports step 1, the one just reached, and not step 0. This opening is an
    // exception to the silence kept about dialogs that are not last.
    EXPECT_EQ(host_->calls, (Calls{"start", "cells 1", "finish 1 type 1 last 0"}));
}

TEST_F(GuideOverlay, ALevelOneOpeningWithoutASecondStepLeavesTheScriptsCells)
{
    // The test's own script stands in for the shipped level 1 script. It has a single step, so the
    // friend's cell must not overwrite the point (2, 3).
    writeFile("guideDataG1", R"({"guideData": [{"type": 1, "point": [{"x": 2, "y": 3}]}]})");
    startGuide(1, NewGuideAppearTypeLevel, {}, {engine::Rect(200, 300, 40, 40)});
    EXPECT_EQ(overlay_->getGuideVector().at(0)->points, (std::vector<MapCoordinate>{{2, 3}}));
    runSeconds(kPanelShownSeconds);
    tap(5, 5);
    EXPECT_FALSE(isOnStage());
}

TEST_F(GuideOverlay, TheMapScriptShowsHenghengThenPellow)
{
    startGuide(1, NewGuideAppearTypeLevelMap, {engine::Rect(150, 200, 40, 40)});
    AAObject* panel = overlay_->getDialogAnimation();
    auto* picture = dynamic_cast<engine::Sprite*>(panel->getNodeByTag(2));
    auto* plate = dynamic_cast<engine::Sprite*>(panel->getNodeByTag(3));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(plate, nullptr);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(picture->isFrameDisplayed(frames->getSpriteFrameByName("hengheng.png")));
    EXPECT_TRUE(plate->isFrameDisplayed(frames->getSpriteFrameByName("name_hengheng.png")));

    runSeconds(kPanelShownSeconds);
    tap(5, 5);
    EXPECT_TRUE(picture->isFrameDisplayed(frames->getSpriteFrameByName("pellow.png")));
    // The first plate was a named sprite frame; this one is recognised by the path of its texture
    // instead.
    ASSERT_NE(plate->getTexture(), nullptr);
    EXPECT_NE(plate->getTexture()->getPath().find("name_pellow.png"), std::string::npos);

    runSeconds(kPanelShownSeconds);
    tap(5, 5);
    // The third step has a target, so the tap must fall inside the rectangle that starts at (150,
    // 200).
    tap(160, 210);
    EXPECT_FALSE(isOnStage());
    EXPECT_EQ(host_->calls, (Calls{"start", "tag 1", "finish 2 type 5 last 1"}));
}

TEST_F(GuideOverlay, WhileUpItTakesEveryTouchAndGoneItLeavesNoListener)
{
    engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
    const std::size_t before = touches->getListenerCount();
    startScript(R"([{"type": 3, "tag": 1}])", {engine::Rect(100, 100, 50, 50)});
    EXPECT_EQ(touches->getListenerCount(), before + 1);
    tap(110, 110);
    EXPECT_FALSE(isOnStage());
    // The fixture's reference would keep the overlay alive. It is dropped, and a frame is run,
    // before the listeners are counted again.
    overlay_ = nullptr;
    runFrames(1);
    EXPECT_EQ(touches->getListenerCount(), before);
}

}  // namespace
