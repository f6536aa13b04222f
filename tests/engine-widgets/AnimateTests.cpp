/*
 * Steps sprite-frame animations at 60 frames a second and compares the name of the frame on show
 * with the one the elapsed time calls for. SetUp cuts one strip into eight named frames,
 * framesShown samples a sprite once per step, and the tests turn sample indexes into seconds.
 * Sample n is taken after n + 1 steps, an offset that all the index arithmetic here depends on.
 */
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ActionComposite.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using engine::Animate;
using engine::Animation;
using engine::Sprite;
using engine::SpriteFrame;

namespace {

class EngineAnimate : public WidgetsFixture {
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        resources().writePng("glint.png", 80, 10);
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("glint.png");
        for (int k = 0; k < 8; ++k) {
            // Cell k covers x from 10k to 10k + 10, so the last one, k = 7, ends exactly at the
            // strip's 80 pixel edge.
            SpriteFrame* frame = SpriteFrame::createWithTexture(texture, engine::Rect(10.0f * k, 0, 10, 10), false,
                                                                engine::Vec2::ZERO, engine::Size(10, 10));
            // The names are what the tests compare; they carry the frame's index so that an
            // expected name can be built from a number.
            frame->setName("Mo" + std::to_string(k) + ".png");
            frames_.pushBack(frame);
        }
    }

    // The frame name shown after each of `count` frames at 60 fps.
    std::vector<std::string> framesShown(Sprite* sprite, int count)
    {
        std::vector<std::string> shown;
        for (int frame = 0; frame < count; ++frame) {
            runFrames(1);
            // A sprite that has no frame yet is recorded as an empty name, so it shows up as a
            // failed comparison instead of a null dereference.
            shown.push_back(sprite->getSpriteFrame() == nullptr ? "" : sprite->getSpriteFrame()->getName());
        }
        return shown;
    }

    engine::Vector<SpriteFrame*> frames_;
};

TEST_F(EngineAnimate, Animate_ShowsEachFrameForItsDelayAndKeepsTheLastOne)
{
    engine::Scene* scene = startScene();
    Sprite* ball = Sprite::create();
    scene->addChild(ball);
    Animate* glint = Animate::create(Animation::createWithSpriteFrames(frames_, 0.1f));
    EXPECT_FLOAT_EQ(glint->getDuration(), 0.8f);
    ball->runAction(glint);

    // The animation ends after 0.8 s, or 48 steps; the other 12 samples check that the last frame
    // stays.
    const std::vector<std::string> shown = framesShown(ball, 60);
    for (int frame = 0; frame < 60; ++frame) {
        // Frame n of the 60 fps loop is 1/60 s × (n + 1) into the animation.
        const int expected = frame + 1 >= 48 ? 7 : (frame + 1) / 6;
        // Sample 5 is 6 steps in, 6 / 6 = 1, so Mo1 is due. From step 48 on the division would
        // give 8 or more, hence the fixed 7.
        EXPECT_EQ(shown[static_cast<std::size_t>(frame)], "Mo" + std::to_string(expected) + ".png")
            << "after frame " << frame + 1;
    }
    EXPECT_EQ(ball->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineAnimate, Animate_LoopsRestartAtTheFirstFrame)
{
    engine::Scene* scene = startScene();
    Sprite* ball = Sprite::create();
    scene->addChild(ball);
    Animate* twice = Animate::create(Animation::createWithSpriteFrames(frames_, 0.1f, 2));
    EXPECT_FLOAT_EQ(twice->getDuration(), 1.6f);
    ball->runAction(twice);
    const std::vector<std::string> shown = framesShown(ball, 96);
    // Sample 46 is 47 / 60 = 0.783 s, still inside the eighth frame's 0.7 to 0.8 s.
    EXPECT_EQ(shown[46], "Mo7.png");
    EXPECT_EQ(shown[47], "Mo0.png") << "0.8 s: the second loop begins";
    // Sample 95 is 96 / 60 = 1.6 s, the very end: the last frame must stay and not wrap round to
    // the first.
    EXPECT_EQ(shown[95], "Mo7.png");
}

TEST_F(EngineAnimate, RepeatedCoinAnimation_ReplaysAfterItsPause)
{
    engine::Scene* scene = startScene();
    Sprite* coin = Sprite::createWithSpriteFrame(frames_.at(0));
    scene->addChild(coin);
    auto* once = Animate::create(Animation::createWithSpriteFrames(frames_, 0.04f));
    coin->runAction(engine::RepeatForever::create(engine::Sequence::create(once, engine::DelayTime::create(2.0f))));
    // One round is 8 x 0.04 + 2 = 2.32 s. Three seconds of samples reach past index 139, which
    // lies 0.013 s into the replay and so within the first frame's 0.04 s.
    const std::vector<std::string> shown = framesShown(coin, 2 * 60 + 60);
    EXPECT_EQ(shown[30], "Mo7.png") << "held through the pause";
    // The second run starts at 2.32 s: frame 139 is 2.333 s, the first frame of the replay.
    EXPECT_EQ(shown[139], "Mo0.png");
}

TEST_F(EngineAnimate, CloneAndReverse_PlayTheSameFramesAndTheOppositeOrder)
{
    engine::Scene* scene = startScene();
    Animate* forward = Animate::create(Animation::createWithSpriteFrames(frames_, 0.1f));
    Sprite* first = Sprite::create();
    Sprite* second = Sprite::create();
    scene->addChild(first);
    scene->addChild(second);
    first->runAction(forward->clone());
    second->runAction(forward->reverse());
    runFrames(1);
    EXPECT_EQ(first->getSpriteFrame()->getName(), "Mo0.png");
    EXPECT_EQ(second->getSpriteFrame()->getName(), "Mo7.png");
    // That makes 51 steps, or 0.85 s, so both 0.8 s animations have finished and hold their last
    // frames.
    runFrames(50);
    EXPECT_EQ(first->getSpriteFrame()->getName(), "Mo7.png");
    EXPECT_EQ(second->getSpriteFrame()->getName(), "Mo0.png");
}

TEST_F(EngineAnimate, Animate_OnANodeThatIsNoSpriteIsReportedAndHarmless)
{
    engine::Scene* scene = startScene();
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    // Capturing starts before the action does, so a report made on start counts as well as one
    // made on a later step.
    engine::LogCapture log;
    plain->runAction(Animate::create(Animation::createWithSpriteFrames(frames_, 0.1f)));
    runFrames(60);
    EXPECT_TRUE(log.contains("not a sprite"));
}

}  // namespace
