/*
 * Checks the weapon help panel as a player meets it: what it draws once attached, what a tap on
 * its close button does, and whether a tap elsewhere passes through. The fixture creates a fresh
 * panel and adds it to the stage's scene; the test bodies then read its children, its parent and
 * the audio play history. The first test's body runs no frames, so it sees the panel before an
 * animation has had time to advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayStage.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "foundation/WinResolutionUtil.h"
#include "overlays/WeaponExplainLayer.h"

namespace {

// Converted during static initialisation, before the fixture's SetUp runs, so the conversion must
// not rely on anything SetUp prepares.
const engine::Vec2 kCloseButton = WinResolutionUtil::getPositionFromWin(engine::Vec2(658.0f, 880.75f));

class WeaponExplain : public OverlayStage {
protected:
    void SetUp() override
    {
        OverlayStage::SetUp();
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("levelexplain.plist");
        frames->addSpriteFramesWithFile("shopplist.plist");
        // Cleared before the panel is created, so that a sound played by its creation or
        // attachment would still be in the history for the opening test.
        engine::AudioEngine::getInstance()->clearPlayHistory();
        panel = WeaponExplainLayer::create();
        scene()->addChild(panel.get());
    }

    void TearDown() override
    {
        // Dropped while the stage still stands, so the panel's last reference does not outlive the
        // base class's teardown.
        panel = nullptr;
        OverlayStage::TearDown();
    }

    // What the panel shows, by picture: a frame's name or a file's name.
    std::vector<std::string> pictures() const
    {
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        const std::vector<std::string> frameNames = {"props_background.png", "props_line.png", "explain_zhadan.png",
                                                     "explain_caiseqiu.png", "explain_-gift.png"};
        std::vector<std::string> shown;
        for (engine::Node* child : panel->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite) {
                continue;
            }
            // The name stays "?" for a sprite that shows none of the known frames and has no
            // texture, so it fails the comparison instead of vanishing from the list.
            std::string name = "?";
            for (const std::string& frame : frameNames) {
                if (sprite->isFrameDisplayed(frames->getSpriteFrameByName(frame))) {
                    name = frame;
                }
            }
            if (name == "?" && sprite->getTexture()) {
                const std::string& path = sprite->getTexture()->getPath();
                // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps
                // the whole path.
                name = path.substr(path.find_last_of('/') + 1);
            }
            shown.push_back(name);
        }
        return shown;
    }

    // This reference keeps the panel alive after it leaves the scene, which lets the close test
    // still ask for its parent.
    engine::RefPtr<WeaponExplainLayer> panel;
};

TEST_F(WeaponExplain, ShowsEachItemsPictureNameAndTextBetweenItsSeparatorsAtOnce)
{
    // Child order matters: background, title and three separators, then picture, name and text for
    // three items, 14 in all. The dimming layer is no sprite, so pictures() leaves it out.
    const std::vector<std::string> expected = {
        "props_background.png", "explain_prop.png",  "props_line.png",        "props_line.png",
        "props_line.png",       "explain_zhadan.png", "name_zhadan.png",      "text_zhadan.png",
        "explain_caiseqiu.png", "name_caiseqiu.png", "text_caiseqiu.png",     "explain_-gift.png",
        "name_lujingbiaoji.png", "text_gift.png"};
    EXPECT_EQ(pictures(), expected);
    auto* dim = dynamic_cast<engine::LayerColor*>(panel->getChildren().at(0));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 100);
    EXPECT_EQ(dim->getColor(), engine::Color3B(100, 100, 100));
    EXPECT_EQ(dim->getScaleX(), 1.0f);
    EXPECT_EQ(panel->getScaleX(), 1.0f) << "no pop-in";
    EXPECT_TRUE(engine::AudioEngine::getInstance()->getPlayHistory().empty()) << "no sound on opening";
}

TEST_F(WeaponExplain, ItsCloseButtonClicksAndTakesThePanelAway)
{
    tap(kCloseButton.x, kCloseButton.y);
    EXPECT_EQ(panel->getParent(), nullptr);
    const auto& sounds = engine::AudioEngine::getInstance()->getPlayHistory();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].file.find("button.mp3"), std::string::npos);
}

TEST_F(WeaponExplain, TouchesBesideItsButtonReachWhatLiesBeneath)
{
    int touchesBeneath = 0;
    engine::EventListenerTouchOneByOne* beneath = engine::EventListenerTouchOneByOne::create();
    // The increment comes before the comparison, so the result is true from the first touch on:
    // one expression both counts and answers.
    beneath->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++touchesBeneath > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(beneath, 1);
    tap(100, 100);
    EXPECT_EQ(touchesBeneath, 1);
    EXPECT_NE(panel->getParent(), nullptr);
}

}  // namespace
