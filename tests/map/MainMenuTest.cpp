/*
 * Tests the main menu and the scene that hosts it: the start button, the settings panel with its
 * toggles, the customer service picture and the music. Buttons and marks are found by their
 * position among the menu's children, so the two enums have to follow the order in which the menu
 * adds them. A test waits for a menu that answers, opens the panel if it needs the toggles, then
 * taps and lets frames or seconds pass before it checks. Flags are checked both in memory and in
 * the settings file, clicks through the audio engine's play history.
 */
#include "MapWorld.h"

#include "foundation/CounterUtility.h"
#include "map/LevelScene.h"
#include "map/MainLayer.h"
#include "map/MainScene.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace {

// The menu's children in the order the menu adds them.
enum Child { kBackground, kMenu, kSoundOffMark, kMusicOffMark };
// The menu's items in their order.
enum Item { kStart, kSettings, kSound, kMusic, kActor };

class MainMenu : public MapWorld {
protected:
    // An offline menu whose exchange has ended, so its buttons answer.
    MainLayer* readyMenu()
    {
        MainLayer* menu = showMainMenu();
        // An EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value. If the wait runs out, the test is marked as failed but still gets the menu.
        EXPECT_TRUE(runUntil([menu] { return menu->getMainMenu()->isEnabled(); }));
        return menu;
    }
    // The enum value is itself the index: this one looks among the menu's items, child() among the
    // layer's own children.
    static engine::Node* item(MainLayer* menu, Item which) { return menu->getMainMenu()->getChildren().at(which); }
    static engine::Node* child(MainLayer* menu, Child which) { return menu->getChildren().at(which); }

    // The wait of 0.7 seconds outlasts the opening transition. A failed assertion leaves only this
    // helper, and the calling test goes on.
    static void openPanel(MainLayer* menu)
    {
        tap(item(menu, kSettings));
        advanceSeconds(0.7f);
        ASSERT_TRUE(menu->getIsSettingState());
    }

    // What the settings file holds, read back from disk.
    static bool storedFlag(const char* key)
    {
        // Reading the file instead of asking UserDefault catches a flag that was set but not
        // written out. A missing key reads as false.
        const engine::ValueMap stored =
            engine::FileUtils::getInstance()->getValueMapFromFile(engine::UserDefault::getFilePath());
        const auto found = stored.find(key);
        return found != stored.end() && found->second.asBool();
    }

    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
};

// A world holds 25 levels and worlds count from 0, so the world is (level - 1) / 25 in whole
// numbers: 25 gives 24 / 25 = 0, 26 gives 1, 51 gives 2 and 100 gives 3.
TEST_F(MainMenu, TheStartButtonOpensTheMapOfTheHighestUnlockedLevelsWorld)
{
    int starts = 0;
    // The handler refers to the local counter and is registered once for all rounds, which is why
    // the counter is reset before each tap.
    engine::JavaBridge::registerVoidMethod(engine::JavaBridge::kAppActivity, "statisticsStartGame",
                                           [&starts] { ++starts; });
    const struct {
        int highestLevel;
        int world;
    } cases[] = {{1, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {100, 3}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.highestLevel);
        unlockLevelsUpTo(test.highestLevel);
        ASSERT_EQ(CounterUtility::getInstance()->getMaxUnlockLevel(), test.highestLevel);
        // The previous round ended with the map running, so each round needs a fresh stage for its
        // menu.
        stage = engine::Scene::create();
        engine::Director::getInstance()->replaceScene(stage);
        runFrames(1);
        MainLayer* menu = readyMenu();
        starts = 0;
        // Without this the front entry could be a sound from an earlier round.
        audio()->clearPlayHistory();

        tap(item(menu, kStart));
        runFrames(1);
        auto* map = dynamic_cast<LevelScene*>(runningScene());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getLevelType(), test.world);
        EXPECT_FALSE(map->getIsNeedMove());
        // Coming from the menu there is no level to go on to, which reads as 0.
        EXPECT_EQ(map->getNextLevel(), 0);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(audio()->getPlayHistory().front().file, "button.mp3");
    }
}

TEST_F(MainMenu, EachToggleStoresItsFlagSetsItsVolumeAndShowsItsOffMark)
{
    const struct {
        const char* key;
        Item toggle;
        Child offMark;
        // A pointer to a member function lets one loop check both volumes; it is called on the
        // engine through ->*.
        float (engine::AudioEngine::*volume)() const;
    } cases[] = {
        {"isSoundOpen", kSound, kSoundOffMark, &engine::AudioEngine::getEffectsVolume},
        {"isMusicOpen", kMusic, kMusicOffMark, &engine::AudioEngine::getBackgroundMusicVolume},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        MainLayer* menu = readyMenu();
        openPanel(menu);
        EXPECT_FALSE(child(menu, test.offMark)->isVisible());

        tap(item(menu, test.toggle));
        // The default passed here is true, so a false answer can only come from a stored value.
        EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(test.key, true));
        EXPECT_FALSE(storedFlag(test.key));
        EXPECT_FLOAT_EQ((audio()->*test.volume)(), 0.0f);
        EXPECT_TRUE(child(menu, test.offMark)->isVisible());

        // The second tap has to undo all three effects, and it leaves the flag on for whatever
        // follows.
        tap(item(menu, test.toggle));
        EXPECT_TRUE(storedFlag(test.key));
        EXPECT_FLOAT_EQ((audio()->*test.volume)(), 1.0f);
        EXPECT_FALSE(child(menu, test.offMark)->isVisible());
        menu->removeFromParent();
    }
}

// The click plays at the volume in force before the toggle takes effect: 1 for the tap that turns
// effects off, 0 for the tap that turns them on again.
TEST_F(MainMenu, TheClickSoundsWhenEffectsGoOffAndIsSilentWhenTheyComeOn)
{
    MainLayer* menu = readyMenu();
    openPanel(menu);
    // Drops the click that opened the panel, so the two toggle taps account for the whole history.
    audio()->clearPlayHistory();
    tap(item(menu, kSound));
    tap(item(menu, kSound));
    const std::vector<engine::AudioEngine::PlayedSound>& played = audio()->getPlayHistory();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FLOAT_EQ(played[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.0f);
}

TEST_F(MainMenu, TheSettingsPanelOpensAndClosesInItsTransitionAndASecondTapMeansNothing)
{
    MainLayer* menu = readyMenu();
    // The animation is an extra child while it runs, so this count tells later whether a
    // transition is under way.
    const std::size_t closedChildren = menu->getChildrenCount();
    for (Item panelItem : {kSound, kMusic, kActor}) {
        EXPECT_FALSE(item(menu, panelItem)->isVisible());
    }

    tap(item(menu, kSettings));
    EXPECT_FALSE(item(menu, kSettings)->isVisible());
    EXPECT_EQ(menu->getChildrenCount(), closedChildren + 1);  // the open animation
    advanceSeconds(0.3f);
    // At 0.3 seconds the transition is still running. The unchanged count, and the open panel at
    // 0.3 + 0.4 = 0.7 seconds, show that this tap started nothing.
    tap(item(menu, kSettings));
    EXPECT_EQ(menu->getChildrenCount(), closedChildren + 1);
    advanceSeconds(0.4f);
    EXPECT_TRUE(menu->getIsSettingState());
    EXPECT_EQ(menu->getChildrenCount(), closedChildren);
    for (Item shown : {kSettings, kSound, kMusic, kActor}) {
        EXPECT_TRUE(item(menu, shown)->isVisible());
    }
    // With no stored flags both count as on.
    EXPECT_FALSE(child(menu, kSoundOffMark)->isVisible());
    EXPECT_FALSE(child(menu, kMusicOffMark)->isVisible());

    // Closing hides the four items at once, and the end of the transition brings back the settings
    // button alone.
    tap(item(menu, kSettings));
    for (Item hidden : {kSettings, kSound, kMusic, kActor}) {
        EXPECT_FALSE(item(menu, hidden)->isVisible());
    }
    advanceSeconds(0.7f);
    EXPECT_FALSE(menu->getIsSettingState());
    EXPECT_TRUE(item(menu, kSettings)->isVisible());
    EXPECT_FALSE(item(menu, kSound)->isVisible());
    EXPECT_EQ(menu->getChildrenCount(), closedChildren);
}

TEST_F(MainMenu, AnOffFlagShowsItsMarkOnlyWhileThePanelIsOpen)
{
    // The flag is stored before the menu exists, so the mark has to follow from the stored value
    // and not from a tap.
    engine::UserDefault::getInstance()->setBoolForKey("isMusicOpen", false);
    MainLayer* menu = readyMenu();
    EXPECT_FALSE(child(menu, kMusicOffMark)->isVisible());
    openPanel(menu);
    EXPECT_TRUE(child(menu, kMusicOffMark)->isVisible());
    EXPECT_FALSE(child(menu, kSoundOffMark)->isVisible());
}

TEST_F(MainMenu, TheCustomerServicePictureHoldsTheMenuUntilTheNextTouchIsReleased)
{
    MainLayer* menu = readyMenu();
    openPanel(menu);
    tap(item(menu, kActor));
    engine::Node* picture = menu->getChildByTag(2);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    // The disabled menu is what keeps the buttons behind the picture from answering.
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());

    // A tap on the start button only takes the picture away.
    tap(item(menu, kStart));
    // One frame is enough for a start tap to open the map, so finding the stage still running
    // below shows that the tap did not reach the button.
    runFrames(1);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    EXPECT_EQ(runningScene(), stage);
}

// Here the scene builds the menu itself, unlike the other tests, which show the menu on the
// fixture's stage.
TEST_F(MainMenu, TheSceneAddsTheMenuWithItsMusicAndStopsItWhenReplaced)
{
    engine::Director::getInstance()->replaceScene(MainScene::create());
    runFrames(1);
    engine::Scene* scene = runningScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainLayer*>(scene->getChildren().at(0)), nullptr);
    EXPECT_EQ(audio()->getBackgroundMusicFile(), "menu_pass.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isEffectLoaded("button.mp3"));

    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The music ends as the replaced scene leaves, so frames have to run before the check.
    runFrames(2);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

}  // namespace
