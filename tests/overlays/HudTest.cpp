/*
 * Enters real levels and works the in-game display by calling its button handlers directly.
 * Results are read from three sides: the nodes on show, the counts in CounterUtility, and the
 * queue of records that spending and gaining items or gold leaves behind. Unlocked levels and
 * stocks have to be set before the level is entered, because the display takes its locks and
 * counts from them as it opens. Several checks let time run, since the score bar, effects, hints
 * and pause panel finish their work over a number of frames.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "LevelStage.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "overlays/GameBuyWeaponLayer.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"

namespace {

class Hud : public LevelStage {};

TEST_F(Hud, StarsSitAtTheirShareOfTheBarAndTheFrontMovesToTheScore)
{
    // The callback changes the level's record on the way in, so the markers are laid out for these
    // scores.
    enterLevel(1, [](CellData& record) {
        record.aScore = 1000;
        record.bScore = 2000;
        record.cScore = 4000;
    });
    EXPECT_NEAR(hud->starMarker[0]->getPositionX(), 96.50f, 0.01f);
    EXPECT_NEAR(hud->starMarker[1]->getPositionX(), 162.14f, 0.01f);
    EXPECT_NEAR(hud->starMarker[2]->getPositionX(), 291.30f, 0.01f);
    for (const AAObject* star : hud->starAnimation) {
        ASSERT_NE(star, nullptr);
    }
    EXPECT_NEAR(hud->starAnimation[0]->getRootNode()->getPositionX(), 96.50f, 0.01f);

    engine::Node* front = hud->progressFrontAnimation->getRootNode();
    const float start = front->getPositionX();
    CounterUtility::getInstance()->roundScore = 2000;
    hud->updateScore();
    // After 0.25 seconds the front must be on its way, past its start but short of 289. After 0.55
    // seconds it must have arrived at 289.89.
    runSeconds(0.25f);
    EXPECT_GT(front->getPositionX(), start + 1.0f);
    EXPECT_LT(front->getPositionX(), 289.0f);
    runSeconds(0.3f);
    EXPECT_NEAR(front->getPositionX(), 289.89f, 0.01f);
    EXPECT_EQ(missingLines(), std::vector<std::string>());
}

TEST_F(Hud, OneScoreUpdateLightsOneStarAndTheNextLightsTheNext)
{
    enterLevel(1);
    CounterUtility::getInstance()->roundScore = 2500;
    hud->updateScore();
    // Lighting a star sets its marker pointer to null, so code that walks starMarker must allow
    // for null entries. The score of 2500 is enough for two stars, yet one call lights just the
    // first.
    EXPECT_EQ(hud->starMarker[0], nullptr);
    ASSERT_NE(hud->starMarker[1], nullptr);
    hud->updateScore();
    EXPECT_EQ(hud->starMarker[1], nullptr);
    EXPECT_NE(hud->starMarker[2], nullptr) << "2500 is short of the three-star 3000";
}

TEST_F(Hud, ALevelWithoutAThreeStarScoreLeavesTheBarAtItsStart)
{
    enterLevel(1, [](CellData& record) {
        record.aScore = 0;
        record.bScore = 0;
        record.cScore = 0;
    });
    for (const engine::Sprite* marker : hud->starMarker) {
        // A share of a three-star score of 0 would be a division by zero, and a marker placed by
        // it would have no finite position.
        EXPECT_TRUE(std::isfinite(marker->getPositionX()));
    }
    engine::Node* front = hud->progressFrontAnimation->getRootNode();
    const float start = front->getPositionX();
    CounterUtility::getInstance()->roundScore = 500;
    hud->updateScore();
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(front->getPositionX(), start);
}

TEST_F(Hud, ItemsOpenWithTheHighestLevelAndTheGuidesLevelsCountAFreeUse)
{
    // The highest unlocked level opens the items, not the level being played: bombs from 3, colour
    // balls from 5, path markers from 6. The row {7, 6} has all three open while level 6 is
    // played.
    const struct {
        int maxLevel;
        int level;
        int bombs, colourBalls, pathMarkers;
        bool locked[3];
        // The free use is added when the highest unlocked level is itself the guide's level: 2
        // bombs at {3, 3} show as 3, while 0 bombs at {4, 3} stay 0 and are hidden. A locked item
        // hides its count even with 1 in stock.
        const char* counts[3];  // "" for a hidden count
    } cases[] = {
        {2, 2, 1, 1, 1, {true, true, true}, {"", "", ""}},
        {3, 3, 2, 0, 0, {false, true, true}, {"3", "", ""}},
        // A save from before the stocks' limit: the free use does not overflow it.
        {3, 3, INT_MAX, 0, 0, {false, true, true}, {"2147483647", "", ""}},
        {4, 3, 0, 0, 0, {false, true, true}, {"", "", ""}},
        {5, 5, 1, 0, 0, {false, false, true}, {"1", "1", ""}},
        {6, 6, 0, 2, 0, {false, false, false}, {"", "2", "1"}},
        {7, 6, 0, 0, 4, {false, false, false}, {"", "", "4"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE("max " + std::to_string(test.maxLevel) + " on level " + std::to_string(test.level));
        unlockLevelsUpTo(test.maxLevel);
        ASSERT_EQ(CounterUtility::getInstance()->getMaxUnlockLevel(), test.maxLevel);
        setStocks(test.bombs, test.colourBalls, test.pathMarkers);
        enterLevel(test.level);
        for (int item = 0; item < 3; ++item) {
            const auto weapon = static_cast<WeaponType>(item);
            EXPECT_EQ(hud->isLocked(weapon), test.locked[item]) << "item " << item;
            const engine::Label* count = hud->getCountLabel(weapon);
            // A hidden label may still hold text, so its string counts only while it is visible.
            const std::string shown = count->isVisible() ? count->getString() : "";
            EXPECT_EQ(shown, test.counts[item]) << "item " << item;
        }
    }
}

TEST_F(Hud, ABombOverAColourBallGivesTheColourBallBack)
{
    unlockLevelsUpTo(10);
    setStocks(2, 0, 0);
    enterLevel(10);
    startField(10);
    // Loads the colour ball that the bomb is about to replace.
    loadGun("No", 7);
    hud->cbBoom(nullptr);
    const CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getGameBoom(), 1);
    EXPECT_EQ(save->getGameColor(), 1);
    // The getter and the value under its key are checked apart, so a count changed in one place
    // alone would be noticed.
    EXPECT_EQ(save->getValueOf("GameBoom"), 1);
    EXPECT_EQ(save->getValueOf("GameColor"), 1);
    // Action 0 goes with the bomb spent (type 1) and action 1 with the colour ball given back
    // (type 2). The spending is recorded first.
    EXPECT_EQ(queuedRecords(),
              "[{\"action\":0,\"count\":1,\"type\":1},{\"action\":1,\"count\":1,\"type\":2}]\n");
}

TEST_F(Hud, ABombWhileABombIsLoadedOnlyClicks)
{
    unlockLevelsUpTo(10);
    setStocks(2, 0, 0);
    enterLevel(10);
    loadGun("Bm", 0);
    hud->cbBoom(nullptr);
    EXPECT_EQ(CounterUtility::getInstance()->getGameBoom(), 2);
    // An empty queue reads as "null": a press that changes no stock must leave no record.
    EXPECT_EQ(queuedRecords(), "null\n");
    EXPECT_EQ(timesPlayed("button.mp3"), 1);
}

TEST_F(Hud, ThePathMarkerSetsItsTenShotsBeforeTheStockTest)
{
    unlockLevelsUpTo(10);
    setStocks(0, 0, 1);
    enterLevel(10);
    GameBulletLayer* launcher = scene->bulletLayer;
    // The handler writes the number of shots into this label, so the test supplies one before it
    // presses the button.
    launcher->mockLineCountLabel = engine::Label::create();
    launcher->addChild(launcher->mockLineCountLabel);
    // Starting from 3 shows that the ten shots replace what was left; adding them would give 13.
    launcher->mockLineShotsLeft = 3;
    hud->cbLine(nullptr);
    EXPECT_TRUE(launcher->isMockLineActive);
    EXPECT_EQ(launcher->mockLineShotsLeft, 10);
    EXPECT_EQ(launcher->mockLineCountLabel->getString(), "10");
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("GameMock"), 0);
    EXPECT_EQ(queuedRecords(), "[{\"action\":0,\"count\":1,\"type\":3}]\n");
    EXPECT_EQ(timesPlayed("game_line.mp3"), 1);

    // While its line is up a second press spends nothing.
    CounterUtility::getInstance()->setGameMock(1);
    hud->cbLine(nullptr);
    EXPECT_EQ(CounterUtility::getInstance()->getGameMock(), 1);

    // With an empty stock the counter still reads 10 and play waits under
    // the purchase panel.
    launcher->isMockLineActive = false;
    CounterUtility::getInstance()->setGameMock(0);
    launcher->mockLineShotsLeft = 4;
    hud->cbLine(nullptr);
    EXPECT_EQ(launcher->mockLineShotsLeft, 10);
    EXPECT_FALSE(launcher->isMockLineActive);
    EXPECT_TRUE(overlay->isVisible());
    // The purchase panel is a child of the scene, not of the display, and is found by its class. A
    // count of exactly one also shows that the two earlier presses opened none.
    int panels = 0;
    for (engine::Node* child : scene->getChildren()) {
        panels += dynamic_cast<GameBuyWeaponLayer*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(panels, 1);
}

TEST_F(Hud, TwoGoldBallsGiveTenGoldAndTwoEffectsThatGoAtTheirEnd)
{
    enterLevel(1);
    CounterUtility* save = CounterUtility::getInstance();
    // The starting values are read after the level has been entered, so the sums below do not
    // depend on what the save began with.
    const int gold = save->getCurrentGold();
    const int coins = save->getNowGetCoinNum();
    const std::size_t children = hud->getChildrenCount();
    hud->goldEffects(engine::Vec2(100.0f, 200.0f));
    hud->goldEffects(engine::Vec2(160.0f, 240.0f));
    EXPECT_EQ(save->getCurrentGold(), gold + 10);
    EXPECT_EQ(save->getValueOf("CurrentGold"), gold + 10);
    EXPECT_EQ(save->getNowGetCoinNum(), coins + 10);
    // Every ball is recorded on its own as 5 gold; the two are not merged into one record of 10.
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":5,\"type\":0},{\"action\":1,\"count\":5,\"type\":0}]\n");
    EXPECT_EQ(hud->getChildrenCount(), children + 2);
    runSeconds(1.0f);
    EXPECT_EQ(hud->getChildrenCount(), children);
}

TEST_F(Hud, AnItemHintStandsInForItsButtonUntilItEnds)
{
    unlockLevelsUpTo(10);
    enterLevel(10);
    // Gathers the images of the three item buttons by walking the menus, leaving out the pause
    // button, which sits in a menu as well.
    std::vector<engine::Node*> buttonImages;
    for (engine::Node* child : hud->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            for (engine::Node* item : menu->getChildren()) {
                auto* button = dynamic_cast<engine::MenuItemSprite*>(item);
                if (button != nullptr && item != hud->pauseItem) {
                    buttonImages.push_back(button->getNormalImage());
                }
            }
        }
    }
    ASSERT_EQ(buttonImages.size(), 3u);
    // The hint hides a button by setting its image's opacity to 0, so isVisible() would not show
    // it. Which button gets the hint is left open; the test counts how many are hidden.
    auto hidden = [&buttonImages] {
        int count = 0;
        for (const engine::Node* image : buttonImages) {
            count += image->getOpacity() == 0 ? 1 : 0;
        }
        return count;
    };
    hud->updateRemindWeapon(1.0f);
    EXPECT_EQ(hidden(), 1);
    runSeconds(1.1f);
    EXPECT_EQ(hidden(), 0);
}

TEST_F(Hud, ThePauseButtonPausesAndTheSwingBackResumes)
{
    unlockLevelsUpTo(10);
    setStocks(0, 0, 1);
    enterLevel(10);
    hud->cbPause(hud->pauseItem);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_NE(overlay->getChildByTag(GamePauseLayer::kPanelTag), nullptr);
    EXPECT_FALSE(hud->pauseItem->isEnabled());
    EXPECT_TRUE(scene->ballLayer->isPaused());
    EXPECT_TRUE(hud->isPaused());
    EXPECT_EQ(missingLines(), std::vector<std::string>());

    // No item under the pause menu.
    hud->cbLine(nullptr);
    EXPECT_EQ(CounterUtility::getInstance()->getGameMock(), 1);

    // A second press while paused only clicks.
    hud->cbPause(nullptr);
    EXPECT_TRUE(overlay->isVisible());

    // Play does not go on at the press but once the panel has swung out: still covered after 0.2
    // seconds, free after 0.4. The panel's removal, the pause button and the ball layer are
    // checked after that point.
    overlay->cbBackToGame(nullptr);
    runSeconds(0.2f);
    EXPECT_TRUE(overlay->isVisible()) << "the panel is still swinging out";
    runSeconds(0.2f);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getChildByTag(GamePauseLayer::kPanelTag), nullptr);
    EXPECT_TRUE(hud->pauseItem->isEnabled());
    EXPECT_FALSE(scene->ballLayer->isPaused());
    // The same press that spent nothing under the pause menu now uses the marker, so it was the
    // pause that held it back.
    hud->cbLine(nullptr);
    EXPECT_EQ(CounterUtility::getInstance()->getGameMock(), 0);
}

TEST_F(Hud, ThePauseButtonDuringTheGuidesHoldContinuesAtOnce)
{
    enterLevel(1);
    // The guide holds play and then gives the pause button back, with no panel.
    scene->gamePause();
    hud->setPauseButton(true);
    // Play is held but no panel is up, so the press resumes it. With the panel up, as in the test
    // before, the same call leaves the pause in place.
    hud->cbPause(nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(scene->ballLayer->isPaused());
    EXPECT_TRUE(hud->pauseItem->isEnabled());
}

TEST_F(Hud, ATouchBesideThePanelResumes)
{
    enterLevel(1);
    hud->cbPause(hud->pauseItem);
    // Gives the panel time to come in before the touch. The second wait is for it to swing out,
    // since the overlay stays visible until then.
    runSeconds(0.4f);
    tap(engine::Vec2(40.0f, 400.0f));
    runSeconds(0.4f);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(Hud, TurningEffectsOffStillClicksAndShowsTheMark)
{
    enterLevel(1);
    hud->cbPause(hud->pauseItem);
    engine::Node* mark = overlay->getChildByTag(GamePauseLayer::kPanelTag)->getChildByTag(GamePauseLayer::kSoundOffTag);
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    overlay->cbSound(nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
    // The default passed here is true, so a false answer can only come from a stored setting.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isSoundOpen", true));
    // The second press checks the way back, and also leaves the shared audio engine at full
    // effects volume for whatever runs next.
    overlay->cbSound(nullptr);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
}

}  // namespace
