/*
 * Plays the end of a level and checks what the player then sees, hears and keeps. The fixture
 * enters a level, and a test puts the level's record and the shared counters into the state it
 * needs before it calls the overlay's win, fail, next or replay step. Frames are then run by hand,
 * because sounds, buttons and scene changes are looked for at set moments after the call. The
 * results are read from the sound history, the overlay's tagged children, the CounterUtility
 * singleton and the map that opened. The route to the next level is checked apart, as a plain
 * calculation without a stage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LevelStage.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/HttpGameData.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "overlays/NewGuideLayer.h"
#include "overlays/NextLevelRoute.h"
#include "play/GameScene.h"

namespace {

class ResultScreens : public LevelStage {
protected:
    // The first moment, in seconds from now, at which each sound was heard
    // within the span; absent when it never was.
    std::map<std::string, float> firstHeard(const std::vector<std::string>& sounds, float span)
    {
        // The check comes before the frame is run, so a sound already played at the call counts as
        // 0 s. One first played during the 48th frame is found when the index is 48, which gives
        // 48 / 60 = 0.8 s.
        std::map<std::string, float> heard;
        for (int frame = 0; frame <= static_cast<int>(span * 60.0f); ++frame) {
            for (const std::string& sound : sounds) {
                if (heard.count(sound) == 0 && timesPlayed(sound) > 0) {
                    heard[sound] = static_cast<float>(frame) / 60.0f;
                }
            }
            runFrames(1);
        }
        return heard;
    }

    // Level 8 entered with two stars on its record: its result screens start
    // the guide to the three-star purchase.
    void enterLevelEightWithTwoStars()
    {
        // The stars and the score are set together so that the record agrees with itself: bScore
        // goes with two stars here, as cScore goes with three in the three-star test.
        unlockLevelsUpTo(8);
        enterLevel(8, [](CellData& record) {
            record.currentStar = 2;
            record.lastScore = record.bScore;
        });
    }

    bool isGuideShown() const
    {
        // Only direct children of the scene are searched; a guide added deeper in the tree would
        // not be found.
        for (const engine::Node* child : scene->getChildren()) {
            if (dynamic_cast<const NewGuideLayer*>(child) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // Taps a button of the overlay's menu with the tag.
    void tapButton(int menuTag, const engine::Node* button)
    {
        // In a helper this assertion ends only the helper, so the calling test goes on after a
        // null button, with the failure recorded.
        ASSERT_NE(button, nullptr);
        // A node's position is given in its parent's space. The button must therefore be a direct
        // child of the menu with this tag, whose transform turns the position into the world point
        // to tap.
        tap(overlay->getChildByTag(menuTag)->convertToWorldSpace(button->getPosition()));
    }
};

TEST(NextLevelRoute, LeadsToTheWalkTheSameLevelOrTheNext)
{
    // The expected pages fit 25 levels a page, counted from zero: level 51 lies on page (51 - 1) /
    // 25 = 2. The walk is expected where the newest level was played and the highest level rose
    // meanwhile, and its level is then 0, since no dialog opens.
    const struct {
        int played, maxAtEntry, maxNow, levelCount;
        int page;
        bool move;
        int level;
    } cases[] = {
        {25, 25, 26, 100, 1, true, 0},    // the gate opened: walk into world 1
        {24, 24, 24, 100, 0, false, 24},  // the gate stays closed: the same level again
        {3, 10, 10, 100, 0, false, 4},    // an older level: the next one
        {100, 100, 100, 100, 3, false, 100},
        {7, 7, 8, 100, 0, true, 0},
        {50, 60, 60, 100, 2, false, 51},
    };
    for (const auto& test : cases) {
        const NextLevelRoute route = NextLevelRoute::after(test.played, test.maxAtEntry, test.maxNow, test.levelCount);
        EXPECT_EQ(route.page, test.page) << test.played;
        EXPECT_EQ(route.move, test.move) << test.played;
        EXPECT_EQ(route.level, test.level) << test.played;
    }
}

TEST_F(ResultScreens, NextAfterAnOlderLevelOpensTheNextLevelsDialog)
{
    unlockLevelsUpTo(10);
    enterLevel(3);
    // A count other than zero is needed here to show that going on to the next level clears the
    // round's coins.
    CounterUtility::getInstance()->setNowGetCoinNum(15);
    overlay->cbNextLevel(nullptr);
    runFrames(1);
    expectMapOpened(0, false, 4);
    EXPECT_EQ(CounterUtility::getInstance()->getNowGetCoinNum(), 0);
}

TEST_F(ResultScreens, ReplayReopensTheSameLevelsDialogWithAFreshRecord)
{
    enterLevel(30);
    CellData* played = CounterUtility::getInstance()->currentRoundInfo;
    played->lastScore = 123;
    overlay->cbRepaly(nullptr);
    // Only the addresses are compared; the old record is not read again after the replay.
    EXPECT_NE(CounterUtility::getInstance()->currentRoundInfo, played);
    EXPECT_EQ(CounterUtility::getInstance()->currentRoundInfo->levelNum, 30);
    runFrames(1);
    expectMapOpened(1, false, 30);
}

// A bomb used in the level is queued as spent; whichever way the player
// leaves mid-level, the stored stock the next entry starts from tells the same.
TEST_F(ResultScreens, LeavingMidLevelKeepsTheItemsSpentThere)
{
    // Both ways out are called straight on the pause layer, so neither depends on where its button
    // is drawn.
    const std::vector<std::pair<const char*, std::function<void(GamePauseLayer&)>>> waysOut = {
        {"home", [](GamePauseLayer& pause) { pause.cbBackToLevel(nullptr); }},
        {"replay", [](GamePauseLayer& pause) { pause.cbRepaly(nullptr); }},
    };
    for (const auto& [name, leave] : waysOut) {
        SCOPED_TRACE(name);
        unlockLevelsUpTo(10);
        CounterUtility* save = CounterUtility::getInstance();
        // The counter in memory and the stored value start out equal, so the two checks after
        // leaving show that both went from 2 to 1.
        save->setCurrentBoom(2);
        save->setvalue(2, "CurrentBoom");
        setStocks(2, 0, 0);
        enterLevel(10);
        startField(10);
        loadGun("No", 1);
        hud->cbBoom(nullptr);
        // The whole queue is compared as text, so a record left over from the earlier way out
        // would fail here as well.
        ASSERT_EQ(queuedRecords(), "[{\"action\":0,\"count\":1,\"type\":1}]\n");

        leave(*overlay);
        runFrames(1);
        EXPECT_EQ(save->getCurrentBoom(), 1);
        EXPECT_EQ(save->getValueOf("CurrentBoom"), 1) << "the save, as the queue, has one bomb less";
        // Takes the queued records and then settles them, so that the next way out can again
        // expect exactly one.
        HttpGameData::getInstance()->getHttpConfirm();
        HttpGameData::getInstance()->resetHttpConfirm();
    }
}

TEST_F(ResultScreens, WinsOfferVideosByTheTableAndTheCounter)
{
    // On level 9 a video starts with the counter at 5 and at 1, while on level 10 it starts at 1
    // but not at 3. The counter drops by one in two rows, is drawn anew when level 10 uses it up,
    // and stays at 1 on level 9.
    const struct {
        int level;
        int videoGift;
        int videos;
        int giftAfter;  // 0: any of 7, 8, 9
    } cases[] = {
        {9, 5, 1, 4},
        {10, 1, 1, 0},
        {10, 3, 0, 2},
        {9, 1, 1, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE("level " + std::to_string(test.level) + ", VideoGift " + std::to_string(test.videoGift));
        CounterUtility::getInstance()->setVideoGift(test.videoGift);
        enterLevel(test.level);
        // Reset after the level is entered, so that only videos started by the win are counted.
        videosStarted = 0;
        overlay->winLayer();
        runSeconds(1.0f);
        EXPECT_EQ(videosStarted, test.videos);
        const int gift = CounterUtility::getInstance()->getVideoGift();
        // Zero in the table marks a random outcome, not an expected counter of zero.
        if (test.giftAfter == 0) {
            EXPECT_TRUE(gift >= 7 && gift <= 9) << gift;
        } else {
            EXPECT_EQ(gift, test.giftAfter);
        }
    }
}

TEST_F(ResultScreens, AThreeStarWinPlaysItsStepsOnTime)
{
    CounterUtility::getInstance()->setGiveHearts(2);
    enterLevel(4, [](CellData& record) {
        record.lastScore = record.cScore;
        record.currentStar = 3;
    });
    // Set after entering, as the stock in hand during the level; the win has to write it to the
    // save.
    CounterUtility::getInstance()->setGameBoom(2);
    overlay->winLayer();
    // Read before any frame is run, so the music and the stored stock must change within winLayer
    // itself.
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicFile(), "win_beijing.mp3");
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentBoom"), 2);
    const auto heard = firstHeard({"win1.mp3", "win2.mp3", "win3.mp3", "GiftFlower.mp3", "win.mp3"}, 5.2f);
    // The tolerance of 0.04 s is a little over two frames. The closing sound follows the flower by
    // 2 s, here from 3.0 to 5.0.
    const std::pair<const char*, float> expected[] = {
        {"win1.mp3", 0.8f}, {"win2.mp3", 1.56f}, {"win3.mp3", 2.28f}, {"GiftFlower.mp3", 3.0f}, {"win.mp3", 5.0f}};
    for (const auto& [sound, seconds] : expected) {
        // Stops the test before at(), which would throw for a sound that was never heard.
        ASSERT_EQ(heard.count(sound), 1u) << sound;
        EXPECT_NEAR(heard.at(sound), seconds, 0.04f) << sound;
    }
    EXPECT_EQ(overlay->shownStars, 3);
    ASSERT_NE(overlay->heartsLabel, nullptr);
    EXPECT_EQ(overlay->heartsLabel->getString(), "×0") << "no hearts were given on this level";
    // The offer carries the same tag as the menu it sits in, so the outer lookup finds the menu
    // and the inner one the offer.
    EXPECT_EQ(overlay->getChildByTag(GamePauseLayer::kResultMenuTag)->getChildByTag(GamePauseLayer::kResultMenuTag),
              nullptr)
        << "a record of three stars offers no purchase";
    EXPECT_EQ(missingLines(), std::vector<std::string>());
}

TEST_F(ResultScreens, AWinWithoutStarsShowsTheFlowerWithTheButtons)
{
    enterLevel(4, [](CellData& record) { record.lastScore = 0; });
    CounterUtility::getInstance()->setNowGetCoinNum(10);
    overlay->winLayer();
    // With no stars to wait for, the flower comes at 0.8 s, where the first star would sound, and
    // the closing sound again 2 s later.
    const auto heard = firstHeard({"win1.mp3", "GiftFlower.mp3", "win.mp3"}, 3.2f);
    EXPECT_EQ(heard.count("win1.mp3"), 0u);
    ASSERT_EQ(heard.count("GiftFlower.mp3"), 1u);
    EXPECT_NEAR(heard.at("GiftFlower.mp3"), 0.8f, 0.04f);
    ASSERT_EQ(heard.count("win.mp3"), 1u);
    EXPECT_NEAR(heard.at("win.mp3"), 2.8f, 0.04f);
    ASSERT_NE(overlay->coinsLabel, nullptr);
    EXPECT_EQ(overlay->coinsLabel->getString(), "×10");
    EXPECT_NEAR(overlay->coinsLabel->getPositionX(), 570.5f / 2.133f - 20.0f, 0.01f);
    EXPECT_NE(overlay->getChildByTag(GamePauseLayer::kThreeStarAnimationTag), nullptr);
    EXPECT_EQ(missingLines(), std::vector<std::string>());
}

TEST_F(ResultScreens, TheFailScreenShowsItsAnimationsAndNoPurchase)
{
    enterLevel(4);
    // The colour balls in hand must become the player's current stock on a fail too, as the bombs
    // do on a win.
    CounterUtility::getInstance()->setGameColor(3);
    overlay->failLayer();
    EXPECT_TRUE(overlay->isFailScreen);
    runSeconds(0.9f);
    EXPECT_EQ(timesPlayed("Failure.mp3"), 1);
    EXPECT_EQ(CounterUtility::getInstance()->getCurrentColor(), 3);
    const engine::Node* menu = overlay->getChildByTag(GamePauseLayer::kResultMenuTag);
    ASSERT_NE(menu, nullptr);
    // Two buttons and no child with the offer's tag: the purchase is left out, not merely hidden.
    EXPECT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(menu->getChildByTag(GamePauseLayer::kResultMenuTag), nullptr);
    EXPECT_NE(overlay->getChildByTag(GamePauseLayer::kScoreTag), nullptr);
    EXPECT_EQ(missingLines(), std::vector<std::string>());
}

TEST_F(ResultScreens, LevelEightsGuideOnTheWinScreenPointsAtTheThreeStarOfferAndItsBuyButton)
{
    enterLevelEightWithTwoStars();
    overlay->winLayer();
    runSeconds(1.0f);
    ASSERT_TRUE(isGuideShown());

    const engine::Node* resultMenu = overlay->getChildByTag(GamePauseLayer::kResultMenuTag);
    // The guide must let this tap through to the offer it points at. The dialog is looked up right
    // after it, with no frame run in between.
    tapButton(GamePauseLayer::kResultMenuTag, resultMenu->getChildByTag(GamePauseLayer::kResultMenuTag));
    const engine::Node* dialogMenu = overlay->getChildByTag(GamePauseLayer::kThreeStarMenuTag);
    ASSERT_NE(dialogMenu, nullptr) << "the guide's tap on the offer opens the purchase";
    tapButton(GamePauseLayer::kThreeStarMenuTag, dialogMenu->getChildByTag(GamePauseLayer::kThreeStarMenuTag));
    EXPECT_FALSE(isGuideShown()) << "the tap on the buy button ends the guide";
    // The purchase raises the record from the two stars it was entered with to three.
    EXPECT_EQ(CounterUtility::getInstance()->currentRoundInfo->currentStar, 3);
}

// The fail screen has no three-star offer for the guide to point at.
TEST_F(ResultScreens, LevelEightsFailScreenLeavesItsButtonsToThePlayer)
{
    enterLevelEightWithTwoStars();
    // Goes through the scene instead of calling failLayer, so whatever the scene itself does on a
    // fail is covered as well.
    scene->gameFail();
    runSeconds(1.0f);
    EXPECT_FALSE(isGuideShown());

    const engine::Node* resultMenu = overlay->getChildByTag(GamePauseLayer::kResultMenuTag);
    ASSERT_NE(resultMenu, nullptr);
    // The menu's first child is the button that leads back to the same level's dialog, so it must
    // answer without any guide step before it.
    tapButton(GamePauseLayer::kResultMenuTag, resultMenu->getChildren().front());
    runFrames(1);
    expectMapOpened(0, false, 8);
}

}  // namespace
