/*
 * Follows a prompt from its pop-in to its removal, by its own buttons or by the screen that holds
 * it. Two things are watched besides the prompt: the callback given at creation, and the static
 * mark that TipLayer::getInstance() returns. The mark names the newest prompt, is cleared by
 * closing, but outlasts a prompt whose video was started. Because that mark, the sound history and
 * the Java methods are shared by the whole process, the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayStage.h"
#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "foundation/WinResolutionUtil.h"
#include "overlays/TipLayer.h"

namespace {

// Past the pop-in of 0.4 s, when the prompt's buttons take touches.
constexpr float kPoppedInSeconds = 0.45f;

engine::Vec2 layout(float x, float y)
{
    return WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y));
}

// Both points are worked out during static initialization, before any SetUp runs, so layout must
// not depend on a stage being there.
const engine::Vec2 kCloseButton = layout(600.5f, 644.25f);
const engine::Vec2 kVideoButton = layout(387.0f, 400.0f);

class TipDialog : public OverlayStage {
protected:
    void SetUp() override
    {
        OverlayStage::SetUp();
        // The message prompt's back is looked up by frame name, so the sheet has to be loaded
        // before a prompt is made.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("shopplist.plist");
        // Stands in for the Java side and only counts the calls. It captures the fixture, so
        // TearDown must unregister it before the fixture is destroyed.
        engine::JavaBridge::registerVoidMethod(engine::JavaBridge::kAppActivity, "initUnitVideo",
                                               [this] { ++videosStarted; });
        engine::AudioEngine::getInstance()->clearPlayHistory();
        // The mark outlives a test, so it is reset before and after; a prompt from one test would
        // otherwise show up in the next.
        TipLayer::setInstance();
    }

    void TearDown() override
    {
        engine::JavaBridge::unregisterAll();
        TipLayer::setInstance();
        OverlayStage::TearDown();
    }

    // A prompt on stage, held by the test so it can be looked at after it left.
    engine::RefPtr<TipLayer> open(const std::string& content)
    {
        engine::RefPtr<TipLayer> prompt(TipLayer::create("提示", content, [this] { ++callbacks; }));
        scene()->addChild(prompt.get(), 100);
        return prompt;
    }

    static int timesPlayed(const std::string& file)
    {
        int times = 0;
        for (const auto& sound : engine::AudioEngine::getInstance()->getPlayHistory()) {
            // Matches part of the name, so an entry counts whatever folder its path begins with.
            times += sound.file.find(file) != std::string::npos ? 1 : 0;
        }
        return times;
    }

    int callbacks = 0;
    int videosStarted = 0;
};

TEST_F(TipDialog, AnEmptyTextMakesTheVideoOfferWithItsOwnBackAndButton)
{
    engine::RefPtr<TipLayer> message = open("网络无法连接,请重试!");
    engine::RefPtr<TipLayer> offer = open("");
    EXPECT_EQ(message->getTipMenu()->getChildrenCount(), 1u);
    EXPECT_EQ(offer->getTipMenu()->getChildrenCount(), 2u);

    // Takes the first sprite in child order as the back. It returns null if there is none, which
    // the assertions below catch before it is used.
    auto backOf = [](TipLayer* prompt) {
        for (engine::Node* child : prompt->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                return sprite;
            }
        }
        return static_cast<engine::Sprite*>(nullptr);
    };
    ASSERT_NE(backOf(message.get()), nullptr);
    EXPECT_TRUE(backOf(message.get())->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("promptback.png")));
    // The message's back is a frame of the sheet and is compared by frame; the offer's back has an
    // image of its own and is known by its texture's path.
    ASSERT_NE(backOf(offer.get())->getTexture(), nullptr);
    EXPECT_NE(backOf(offer.get())->getTexture()->getPath().find("promptback1.png"), std::string::npos);
    EXPECT_EQ(timesPlayed("panel_popup.mp3"), 2);
}

TEST_F(TipDialog, ItsButtonsWaitForThePopInThenCloseRunsTheCallbackOnceAndClearsTheMark)
{
    engine::RefPtr<TipLayer> prompt = open("签到失败!");
    EXPECT_EQ(TipLayer::getInstance(), prompt.get());
    // At 0.3 s the pop-in of 0.4 s is still running, so the tap must change nothing.
    runSeconds(0.3f);
    tap(kCloseButton.x, kCloseButton.y);
    EXPECT_NE(prompt->getParent(), nullptr);
    EXPECT_EQ(callbacks, 0);

    // Runs the remaining 0.15 s, to 0.45 s in total, when the same tap must work.
    runSeconds(kPoppedInSeconds - 0.3f);
    tap(kCloseButton.x, kCloseButton.y);
    EXPECT_EQ(prompt->getParent(), nullptr);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(TipLayer::getInstance(), nullptr);
    // Closing makes no button sound, unlike the video button.
    EXPECT_EQ(timesPlayed("button.mp3"), 0);
}

TEST_F(TipDialog, TheVideoButtonStartsAVideoAndLeavesTheMarkForItsReward)
{
    // Kept for its address only. The prompt may be freed by the time it is compared, so it must
    // never be dereferenced.
    TipLayer* mark = nullptr;
    {
        engine::RefPtr<TipLayer> prompt = open("");
        mark = prompt.get();
        runSeconds(kPoppedInSeconds);
        tap(kVideoButton.x, kVideoButton.y);
        EXPECT_EQ(prompt->getParent(), nullptr);
    }
    // The test's own hold ended with the block above, so nothing in the test keeps the prompt
    // alive while the mark is checked.
    runFrames(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(videosStarted, 1);
    EXPECT_EQ(timesPlayed("button.mp3"), 1);
    EXPECT_EQ(TipLayer::getInstance(), mark) << "the freed prompt still marks the pending video";
}

TEST_F(TipDialog, APromptTakenAwayByItsScreenLeavesNoMark)
{
    {
        engine::RefPtr<TipLayer> prompt = open("");
        // Takes the prompt off without either button, as a closing screen would. No video is
        // pending then, so the mark must go with it.
        prompt->removeFromParent();
    }
    runFrames(1);
    EXPECT_EQ(TipLayer::getInstance(), nullptr);
}

TEST_F(TipDialog, TheNewerOfTwoPromptsHoldsTheMarkAndClosingEitherClearsIt)
{
    engine::RefPtr<TipLayer> older = open("一");
    engine::RefPtr<TipLayer> newer = open("二");
    EXPECT_EQ(TipLayer::getInstance(), newer.get());
    // Called directly, so the pop-in does not matter. The older prompt no longer holds the mark,
    // yet closing it clears the mark while the newer one is still on stage.
    older->closeCB(nullptr);
    EXPECT_EQ(TipLayer::getInstance(), nullptr);
}

TEST_F(TipDialog, TouchesBesideItsButtonsReachWhatLiesBeneath)
{
    int touchesBeneath = 0;
    engine::EventListenerTouchOneByOne* beneath = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, since the raised count is above zero.
    beneath->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++touchesBeneath > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(beneath, 1);
    engine::RefPtr<TipLayer> prompt = open("已领取奖励");
    runSeconds(kPoppedInSeconds);
    // A point away from the close button: the touch must pass through exactly once and leave the
    // prompt open.
    tap(20, 20);
    EXPECT_EQ(touchesBeneath, 1);
    EXPECT_NE(prompt->getParent(), nullptr);
}

}  // namespace
