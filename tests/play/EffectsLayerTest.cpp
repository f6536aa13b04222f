/*
 * Drives the effects layer directly and checks what it adds to the scene and which sounds it
 * plays. Most tests use a layer that the fixture creates and links to the scene, call one effect,
 * then run the pinned world forward and look at the layer's children, since a finished effect is
 * expected to remove its nodes. The last test goes through a real field instead, so that the
 * board's clear logic triggers the pop-ups. The audio play history and the counters are shared
 * singletons that several tests read or set.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/CounterUtility.h"
#include "play/GameBallLayer.h"
#include "play/GameEffectsLayer.h"
#include "play/GameScene.h"

namespace {

using playtest::PlayTest;
using playtest::PlayWorld;

// An arbitrary spot; the tests compare positions with it rather than with fixed numbers.
const engine::Vec2 kWhere(160.0f, 240.0f);

class EffectsLayerTest : public PlayTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because it provides the scene_ used below. Layer and
        // scene are then linked in both directions by hand: the layer reaches the scene through
        // gameScene, and the scene finds the layer through effectsLayer.
        PlayTest::SetUp();
        effects_ = GameEffectsLayer::create();
        effects_->gameScene = scene_;
        scene_->effectsLayer = effects_;
        scene_->addChild(effects_, 3, 154);
    }

    static std::vector<std::string> playedSounds()
    {
        std::vector<std::string> files;
        for (const auto& sound : engine::AudioEngine::getInstance()->getPlayHistory()) {
            files.push_back(sound.file);
        }
        return files;
    }

    // The picture of the only pop-up shown, "" when there is none.
    std::string popUpFrame() const
    {
        // An empty result also covers two or more children, a child that is no sprite and a sprite
        // without a frame. A test that expects "" therefore cannot tell these cases apart.
        if (effects_->getChildrenCount() != 1) {
            return "";
        }
        auto* sprite = dynamic_cast<engine::Sprite*>(effects_->getChildren().at(0));
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
    }

    // The pictures of an animation's pieces in the order of the file (its
    // tags 100, 101 ...): later layers are stacked below earlier ones.
    static std::vector<std::string> framesOf(const engine::Node* root)
    {
        std::vector<std::string> frames;
        for (const engine::Node* piece : root->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(piece);
            // Inserting at the front reverses the child order. A piece without a picture still
            // adds an empty name, so the later entries keep their places in the expected list.
            frames.insert(frames.begin(), sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "");
        }
        return frames;
    }

    GameEffectsLayer* effects_ = nullptr;
};

TEST_F(EffectsLayerTest, ClearBurst_TakesTheColoursPicturesAndItsSound)
{
    effects_->displayClearEffect(kWhere, 3, false);
    ASSERT_EQ(effects_->getChildrenCount(), 1u);
    engine::Node* root = effects_->getChildren().at(0);
    EXPECT_EQ(root->getPosition(), kWhere);
    // Of the 17 pieces, the flash at index 1 is the one whose picture does not carry the colour
    // number.
    const std::vector<std::string> expected{
        "Cancellationmb3.png",   "Cancellationmb_flash.png", "Cancellationmb3.png",   "Cancellationmb3.png",
        "Cancellationmb3.png",   "Cancellationmb3.png",      "Cancellationmb3.png",   "Cancellationmb3.png",
        "Cancellationmb3.png",   "Cancellationmb3.png",      "Cancellationmb3.png",   "Cancellationmb3_2.png",
        "Cancellationmb3_2.png", "Cancellationmb3_1.png",    "Cancellationmb3_1.png", "Cancellationmb3_4.png",
        "Cancellationmb3_3.png",
    };
    EXPECT_EQ(framesOf(root), expected);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"game_display.mp3"});
}

TEST_F(EffectsLayerTest, ClearBurstAboveColourSix_IsOnlyTheColourSound)
{
    for (const int colour : {7, 8}) {
        // Without clearing, the second colour would find the first one's sound in the history as
        // well.
        engine::AudioEngine::getInstance()->clearPlayHistory();
        effects_->displayClearEffect(kWhere, colour, false);
        EXPECT_EQ(playedSounds(), std::vector<std::string>{"game_color.mp3"});
        EXPECT_EQ(effects_->getChildrenCount(), 0u);
    }
}

// Every one-shot animation frees its nodes when it ends; the sanitizer
// build's leak check sees that the animation objects go too.
TEST_F(EffectsLayerTest, OneShotAnimations_LeaveNothingBehindWhenTheyEnd)
{
    effects_->displayClearEffect(kWhere, 0, false);
    effects_->boomEffect(kWhere);
    effects_->dyeEffect(kWhere);
    // The three effects are counted while they run, so the zero below cannot come from effects
    // that were not shown at all.
    EXPECT_EQ(effects_->getChildrenCount(), 3u);
    PlayWorld::runSeconds(3.0f);
    EXPECT_EQ(effects_->getChildrenCount(), 0u);
}

TEST_F(EffectsLayerTest, Bombs_ShakeTheSceneOnceButEachExplodes)
{
    effects_->boomEffect(kWhere);
    PlayWorld::runSeconds(0.1f);
    effects_->boomEffect(kWhere);
    EXPECT_EQ(effects_->getChildrenCount(), 2u);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"game_boom.mp3", "game_boom.mp3"}));
    // Now 0.22 s have passed since the first bomb. Had the second bomb, at 0.1 s, started a new
    // shake of 0.21 s, it would run until 0.31 s and the action would still be found here.
    PlayWorld::runSeconds(0.12f);
    EXPECT_EQ(scene_->getActionByTag(GameScene::kShakeTag), nullptr) << "one shake of 0.21 s";
    EXPECT_EQ(scene_->getPosition(), engine::Vec2());
}

TEST_F(EffectsLayerTest, PraiseLabel_ByTheShotsScore)
{
    // The first praise and the last one are tested on both sides of their limits: 1199 shows
    // nothing and 1200 the first picture, 5699 the fifth and 5700 the last.
    const std::vector<std::pair<int, std::string>> scoreAndFrame{
        {1199, ""},
        {1200, "floatnice.png"},
        {1700, "floatgoodjob.png"},
        {2300, "floatbeautiful.png"},
        {3000, "floatexcellent.png"},
        {5699, "floatperfect.png"},
        {5700, "floatun.png"},
    };
    for (const auto& [score, frame] : scoreAndFrame) {
        // popUpFrame() needs exactly one child, so the previous score's picture has to go first.
        effects_->removeAllChildren();
        effects_->displayFloatLabel(score, kWhere, 0.0f);
        EXPECT_EQ(popUpFrame(), frame) << score;
    }
}

TEST_F(EffectsLayerTest, ComboPicture_OfTheLevelWhenCalledAndNoneAtZero)
{
    CounterUtility::getInstance()->comboLevel = 0;
    effects_->displayCombo(kWhere, 0.0f);
    EXPECT_EQ(effects_->getChildrenCount(), 0u);
    CounterUtility::getInstance()->comboLevel = 5;
    effects_->displayCombo(kWhere, 0.5f);
    // The level changes while the picture is still waiting out its 0.5 s delay. The picture must
    // keep the 5 it was given at the call.
    CounterUtility::getInstance()->comboLevel = 1;
    EXPECT_EQ(popUpFrame(), "combo5.png");
}

TEST_F(EffectsLayerTest, ScoreNumber_SmallFontForAHundredOnly)
{
    for (const auto& [text, font] : std::vector<std::pair<const char*, const char*>>{
             {"100", "SmallFonti.fnt"}, {"200", "BigFonti.fnt"}, {"1000", "BigFonti.fnt"}}) {
        effects_->removeAllChildren();
        effects_->displayScore(text, kWhere, 0.0f);
        ASSERT_EQ(effects_->getChildrenCount(), 1u);
        auto* label = dynamic_cast<engine::Label*>(effects_->getChildren().at(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text);
        EXPECT_NE(label->getBMFontFilePath().find(font), std::string::npos) << label->getBMFontFilePath();
    }
}

TEST_F(EffectsLayerTest, PopUp_WaitsSwellsSettlesAndGoes)
{
    effects_->displayScore("300", kWhere, 0.2f);
    engine::Node* label = effects_->getChildren().at(0);
    const engine::Vec2 offset = label->getPosition() - kWhere;
    // The label is moved off the requested point by at most 18 on either axis, so the test checks
    // a range and not an exact place.
    EXPECT_LE(std::abs(offset.x), 18.0f);
    EXPECT_LE(std::abs(offset.y), 18.0f);
    // Times count from the call, with a delay of 0.2 s. At 0.15 s the label still has scale 0, at
    // 0.7 s it is at its peak of 1.5, at 1.0 s it has settled to 1, and by 1.05 s it is gone.
    PlayWorld::runSeconds(0.15f);
    EXPECT_EQ(label->getScale(), 0.0f);
    PlayWorld::runSeconds(0.55f);
    EXPECT_NEAR(label->getScale(), 1.5f, 0.01f);
    PlayWorld::runSeconds(0.3f);
    EXPECT_NEAR(label->getScale(), 1.0f, 0.01f);
    PlayWorld::runSeconds(0.05f);
    EXPECT_EQ(effects_->getChildrenCount(), 0u);
}

TEST_F(EffectsLayerTest, PopUpsOfOneClockSecond_ShareTheirOffsets)
{
    // No frame runs between the two calls, so both fall into the same clock second and must draw
    // the same offset.
    effects_->displayScore("300", kWhere, 0.0f);
    effects_->displayScore("400", kWhere, 0.0f);
    EXPECT_EQ(effects_->getChildren().at(0)->getPosition(), effects_->getChildren().at(1)->getPosition());
}

TEST_F(EffectsLayerTest, MissingAnimation_IsLoggedAndShowsNothing)
{
    engine::LogCapture log;
    // Two forms of missing data are tried: a null value for the burst and an empty array for the
    // bomb. Neither may add a node.
    effects_->clearBurstJson = Json::Value();
    effects_->boomJson = Json::Value(Json::arrayValue);
    effects_->displayClearEffect(kWhere, 2, false);
    effects_->boomEffect(kWhere);
    EXPECT_EQ(effects_->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("has nothing to show")) << log.text();
}

TEST_F(EffectsLayerTest, BurstWithoutATaggedPiece_IsLoggedAndTheRestIsPainted)
{
    Json::Value burst = effects_->clearBurstJson;
    // Entry 0 is the piece tagged 100. Without it 16 pieces remain and the flash moves to the
    // front, yet it must stay unpainted while the next piece takes colour 4. Painting therefore
    // has to go by tag and not by position.
    burst.removeIndex(0, nullptr);
    effects_->clearBurstJson = burst;
    engine::LogCapture log;
    effects_->displayClearEffect(kWhere, 4, false);
    EXPECT_TRUE(log.contains("no sprite tagged 100")) << log.text();
    ASSERT_EQ(effects_->getChildrenCount(), 1u);
    const std::vector<std::string> frames = framesOf(effects_->getChildren().at(0));
    ASSERT_EQ(frames.size(), 16u);
    EXPECT_EQ(frames.at(0), "Cancellationmb_flash.png");
    EXPECT_EQ(frames.at(1), "Cancellationmb4.png");
}

TEST_F(EffectsLayerTest, FriendFreed_BreaksFreeThenFliesOffAndStays)
{
    effects_->gameWinEffect(kWhere);
    ASSERT_EQ(effects_->getChildrenCount(), 1u);
    engine::Node* freedom = effects_->getChildren().at(0);
    // The first child must be the breaking-free animation; the flight's root takes its place on
    // the layer only afterwards.
    EXPECT_NE(freedom, effects_->friendPathAnimation->getRootNode());
    PlayWorld::runSeconds(3.0f);
    ASSERT_EQ(effects_->getChildrenCount(), 1u);
    engine::Node* path = effects_->getChildren().at(0);
    EXPECT_EQ(path, effects_->friendPathAnimation->getRootNode());
    EXPECT_LT(path->getPositionY(), kWhere.y);
}

TEST_F(EffectsLayerTest, DpEffect_ShowsNothing)
{
    effects_->dpEffect(kWhere);
    EXPECT_EQ(effects_->getChildrenCount(), 0u);
    EXPECT_TRUE(playedSounds().empty());
}

// One shot's clear on the field: score numbers by ring and at the shot, the
// combo picture at 0.4 s and the praise at 1.2 s after it.
TEST_F(EffectsLayerTest, ClearOnTheField_ShowsItsPopUpsOnTime)
{
    GameBallLayer* field = startField({"No3 No3 No3 No3"});
    // The pop-ups go to the layer that the scene holds once the field has started, which need not
    // be the one made in SetUp, so the pointer is read again.
    effects_ = scene_->effectsLayer;
    CounterUtility* counters = CounterUtility::getInstance();
    counters->comboLevel = 2;
    LogicNode* shot = field->logicMap->getNodeAt(makeMapCoordinate(0, 0));
    // The last argument is the ring: 1 for the three neighbours cleared here and 0 for the shot's
    // own cell, cleared last.
    for (int x = 1; x <= 3; ++x) {
        LogicNode* cell = field->logicMap->getNodeAt(makeMapCoordinate(x, 0));
        cell->controller->ballClearHit(cell, shot, 1);
    }
    shot->controller->ballClearHit(shot, shot, 0);
    // 1200 is the lowest score that earns praise, so a praise picture is due at the end of the
    // timeline.
    ASSERT_EQ(counters->hitInfo, 1200);

    // A pop-up is a child from the moment of the call but keeps scale 0 while it waits, so only
    // scaled children count as shown.
    const auto shown = [this](const std::string& kind) {
        int count = 0;
        for (engine::Node* child : effects_->getChildren()) {
            count += child->getDumpKind() == kind && child->getScale() > 0.0f ? 1 : 0;
        }
        return count;
    };
    // The single picture at 0.45 s is the combo. At 1.25 s it has gone and the single picture is
    // the praise.
    const std::vector<std::pair<float, std::vector<int>>> timeline{
        // seconds from the clear: labels, pictures (combo and praise)
        {0.05f, {0, 0}}, {0.15f, {1, 0}}, {0.3f, {2, 0}}, {0.45f, {4, 1}}, {1.25f, {0, 1}},
    };
    float now = 0.0f;
    for (const auto& [at, expected] : timeline) {
        // The times are absolute, so just the difference is run: 0.05 s, then 0.1 s, 0.15 s, 0.15
        // s and 0.8 s.
        PlayWorld::runSeconds(at - now);
        now = at;
        EXPECT_EQ(shown("label"), expected[0]) << at;
        EXPECT_EQ(shown("sprite"), expected[1]) << at;
    }
    EXPECT_EQ(field->logicMap->getCurrentBallNum(), 0);
    EXPECT_EQ(hud_.scoreUpdates, 4);
}

}  // namespace
