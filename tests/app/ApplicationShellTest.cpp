#include "FoundationWorld.h"

#include <array>
#include <fstream>
#include <memory>
#include <utility>

#include "foundation/CounterUtility.h"
#include "foundation/DiskFullNotice.h"
#include "app/GameApplication.h"
#include "foundation/GameJson.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalSchedule.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "map/MainLayer.h"
#include "map/MainScene.h"
#include "play/GameScene.h"
#include "OpenSslOracle.h"
#include "QfKeys.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"

namespace {

class ApplicationShell : public FoundationWorld {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the resource root and frame size have to be in place
        // before launch() builds the view and loads the menu.
        FoundationWorld::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(std::string(QF_BUILD_DIR) + "/assets/");
        engine::Director::getInstance()->setFrameSize(engine::Size(640.0f, 960.0f));
    }
    void TearDown() override
    {
        // Destroying the application still writes the heart state, so it has to happen before the
        // base fixture is torn down.
        application.reset();
        FoundationWorld::TearDown();
    }

    // Writes both flags together and flushes them, so the application finds them in storage
    // whether it is launching or coming back to the foreground.
    static void storeSoundFlags(bool music, bool sound)
    {
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        settings->setBoolForKey("isMusicOpen", music);
        settings->setBoolForKey("isSoundOpen", sound);
        settings->flush();
    }

    // The ASSERT requires a void function. On failure it returns from this helper only, without
    // running the frame, and the calling test carries on.
    void launch()
    {
        application = std::make_unique<GameApplication>();
        // The context attributes are set before launching, since launching creates the view.
        application->initGLContextAttrs();
        ASSERT_TRUE(application->applicationDidFinishLaunching());
        // One frame lets the director make the menu the running scene, which the tests look up
        // straight afterwards.
        runFrames(1);
    }

    // A running level as far as the shell sees it: the HUD and the pause
    // layer, play running (pause button shown, pause menu hidden).
    void enterLevel()
    {
        engine::Scene* level = engine::Scene::create();
        hud = GameMaskLayer::create();
        pauseLayer = GamePauseLayer::create();
        // The scene takes ownership of both layers here. The fixture keeps plain pointers, valid
        // only while this level stays alive.
        level->addChild(hud, 4, 155);
        level->addChild(pauseLayer, 5, 156);
        engine::Director::getInstance()->replaceScene(level);
        runFrames(1);
        // An enabled pause button marks play as running, and going to the background acts on that
        // state.
        hud->setPauseButton(true);
        // The menu's music stopped with its scene; a level plays its own.
        audio()->playBackgroundMusic("BG01.mp3", true);
    }

    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

    std::unique_ptr<GameApplication> application;
    GameMaskLayer* hud = nullptr;
    GamePauseLayer* pauseLayer = nullptr;
};

}  // namespace

TEST_F(ApplicationShell, Launch_TheStoredSoundFlagsSetBothVolumes)
{
    // Row order matters: the first row needs storage without any flags, and each later row
    // overwrites both of them. Flags that are missing count as on, hence 1.0 for both volumes in
    // that row.
    const struct {
        const char* name;
        bool stored;
        bool music;
        bool sound;
        float expectedMusic;
        float expectedEffects;
    } cases[] = {
        {"no flags stored", false, false, false, 1.0f, 1.0f},
        {"both off", true, false, false, 0.0f, 0.0f},
        {"music only", true, true, false, 1.0f, 0.0f},
        {"effects only", true, false, true, 0.0f, 1.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.stored) {
            storeSoundFlags(test.music, test.sound);
        }
        launch();
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), test.expectedMusic);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), test.expectedEffects);
        // The application goes before the director is reset, so that the next row launches again
        // from an empty director.
        application.reset();
        engine::Director::getInstance()->reset();
    }
}

TEST_F(ApplicationShell, Launch_RunsTheMainMenuAndStartsThePurchaseSchedule)
{
    launch();
    engine::Director* director = engine::Director::getInstance();
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getViewName(), "Quillfire");
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getDesignResolutionSize().width, 320.0f);
    // The maps folder lies in the test's writable folder, so it is launching that has created it.
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(folder_->file("maps/")));

    auto* menu = dynamic_cast<MainScene*>(director->getRunningScene());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainLayer*>(menu->getChildren().at(0)), nullptr);
    EXPECT_EQ(audio()->getBackgroundMusicFile(), "menu_pass.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // The last entry of the play history is the menu music, and it has to loop.
    EXPECT_TRUE(audio()->getPlayHistory().back().loop);
    EXPECT_TRUE(audio()->isEffectLoaded("button.mp3"));

    ASSERT_NE(GameUtil::globalSchedule, nullptr);
    // A scheduled entry is identified by selector and target together, so this also proves that
    // the schedule in GameUtil is the one being ticked.
    EXPECT_TRUE(director->getScheduler()->isScheduled(
        static_cast<engine::ScheduleSelector>(&GlobalSchedule::globalUpdata), GameUtil::globalSchedule));
    const engine::GLContextAttrs attributes = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attributes.depthBits, 24);
    EXPECT_EQ(attributes.stencilBits, 8);
}

TEST_F(ApplicationShell, Construction_LoadsTheConfirmationQueue)
{
    // The queue file holds raw encrypted bytes, while encode() returns hex, so the text is
    // converted back before writing. The stream is a temporary: it closes at the end of this
    // statement, before the application is constructed and reads the file.
    std::ofstream(folder_->file(HttpGameData::kFileName), std::ios::binary)
        << OpenSslOracle::fromHex(
               OpenSslOracle::encode("{\"data\":[{\"action\":0,\"count\":3,\"type\":4}]}\n", QfKeys::confirmQueueKey()));
    // There is no launch() here, which shows that the constructor alone loads the queue.
    application = std::make_unique<GameApplication>();
    EXPECT_EQ(queuedRecords(), "[{\"action\":0,\"count\":3,\"type\":4}]\n");
}

TEST_F(ApplicationShell, Background_DuringPlayOpensThePauseMenuAndTheReturnLeavesItOpen)
{
    launch();
    enterLevel();
    engine::Director* director = engine::Director::getInstance();

    application->applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    EXPECT_TRUE(pauseLayer->isVisible());
    // The disabled button records that the menu is already open. The second trip to the background
    // below relies on it to leave the menu alone.
    EXPECT_FALSE(hud->pauseItem->isEnabled());

    application->applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(audio()->isBackgroundMusicPaused());
    // Engine and music resume, but the player has to close the menu to go on playing.
    EXPECT_TRUE(pauseLayer->isVisible());

    // Away again with the menu open: it stays open.
    application->applicationDidEnterBackground();
    application->applicationWillEnterForeground();
    EXPECT_TRUE(pauseLayer->isVisible());
}

// Guards against handling the background event as a plain press of the pause button. With the
// layer already visible a press closes it, as the last step shows, and held play would start
// running.
TEST_F(ApplicationShell, Background_NeverResumesPlayThatIsHeldWithThePauseButtonShown)
{
    launch();
    enterLevel();
    // Play held by the guide: the pause layer shown while the pause button is enabled.
    pauseLayer->pauseLayer();
    application->applicationDidEnterBackground();
    EXPECT_TRUE(pauseLayer->isVisible());
    application->applicationWillEnterForeground();
    EXPECT_TRUE(pauseLayer->isVisible());

    // The button itself still closes the menu.
    hud->cbPause(hud->pauseItem);
    EXPECT_FALSE(pauseLayer->isVisible());
}

TEST_F(ApplicationShell, BackgroundAndForeground_SaveTheHeartsAndGrantWhatFellDue)
{
    launch();
    HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
    // Ten hearts, with 100 seconds to go until the next one.
    hearts->setCurHearts(10);
    hearts->setCurTime(100);
    application->applicationDidEnterBackground();
    // Going to the background stores the moment of leaving and the seconds still to wait; the
    // return works out the hearts due from these two.
    EXPECT_EQ(CounterUtility::getInstance()->getLastTime(), static_cast<int>(kStartSeconds));
    EXPECT_EQ(CounterUtility::getInstance()->getHeartTime(), 100);

    // The first heart falls due after 100 seconds and the second 360 later, giving 10 + 2 = 12.
    // The remaining 5 seconds count towards the third, leaving 360 - 5 = 355.
    engine::Clock::advance(100 + 360 + 5);
    application->applicationWillEnterForeground();
    EXPECT_EQ(hearts->getCurHearts(), 12);
    EXPECT_EQ(hearts->getCurTime(), 355);
    // Both hearts are reported in a single record with count 2, not in one record each.
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":2,\"type\":4}]\n");
}

TEST_F(ApplicationShell, Foreground_AppliesTheEffectsFlagAgainButNotTheMusicFlag)
{
    launch();
    application->applicationDidEnterBackground();
    // Both flags are switched off while the application is away, yet only the effects volume
    // follows on return.
    storeSoundFlags(false, false);
    application->applicationWillEnterForeground();
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(ApplicationShell, Shutdown_WritesTheHeartStateAndFreesTheServices)
{
    launch();
    HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
    hearts->setCurHearts(11);
    hearts->setCurTime(50);
    application.reset();
    EXPECT_EQ(GameUtil::globalSchedule, nullptr);
    // Nothing was queued during this run, and shutting down does not create a queue file for an
    // empty queue.
    EXPECT_FALSE(folder_->exists(HttpGameData::kFileName));

    const CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentHeart(), 11);
    EXPECT_EQ(save->getHeartTime(), 50);
    EXPECT_EQ(save->getLastTime(), static_cast<int>(kStartSeconds));
}

// `--level` starts a level as the entry dialog does: the stored items go in
// with it, and the level's start, which reads the save again, keeps them.
TEST_F(ApplicationShell, StartLevel_CarriesTheStoredItemsIntoTheLevel)
{
    launch();
    CounterUtility* save = CounterUtility::getInstance();
    // The stocks of an earlier level are still in the save.
    const std::array<std::pair<const char*, int>, 6> stored = {
        {{"CurrentBoom", 3}, {"CurrentColor", 2}, {"CurrentMock", 1}, {"GameBoom", 0}, {"GameColor", 0},
         {"GameMock", 0}}};
    // The Game entries start at 0, so finding 3, 2 and 1 there later proves that the Current
    // stocks were carried over. Three different counts would also expose a mix-up between items.
    for (const auto& [key, count] : stored) {
        save->setvalue(count, key);
    }
    save->setCurrentBoom(3);
    save->setCurrentColor(2);
    save->setCurrentMock(1);

    ASSERT_TRUE(application->startLevel(2));
    for (int frame = 0; frame < 60 && engine::Director::getInstance()->getRunningScene() == nullptr; ++frame) {
        runFrames(1);
    }
    // Reading the save again is part of the level's start, so the counts are compared only after
    // these frames, once maskLayer shows that the start has happened.
    runFrames(60);
    const auto* level = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->maskLayer, nullptr) << "the level has started";
    EXPECT_EQ(save->getGameBoom(), 3);
    EXPECT_EQ(save->getGameColor(), 2);
    EXPECT_EQ(save->getGameMock(), 1);
    // Checks the stored entry as well as the getters above.
    EXPECT_EQ(save->getValueOf("GameBoom"), 3);
}

namespace {

// Counts the labels in a subtree, the node itself included, whose text matches exactly. A node
// that is not a label adds 0 but its children are still searched. The node must not be null.
int labelsReading(const engine::Node* node, const std::string& text)
{
    const auto* label = dynamic_cast<const engine::Label*>(node);
    int count = label != nullptr && label->getString() == text ? 1 : 0;
    for (const engine::Node* child : node->getChildren()) {
        count += labelsReading(child, text);
    }
    return count;
}

}  // namespace

TEST_F(ApplicationShell, DiskFull_TheNoticeShowsOnTheRunningScreenOnceAtATime)
{
    launch();
    // The second report arrives while the first notice is still showing and must not add another
    // label, so the count below is 1 and not 2. No frame runs in between: the notice is on the
    // scene as soon as it is reported.
    DiskFullNotice::report("a billed purchase");
    DiskFullNotice::report("a billed purchase");
    const engine::Scene* screen = engine::Director::getInstance()->getRunningScene();
    EXPECT_EQ(labelsReading(screen, DiskFullNotice::kText), 1);
    EXPECT_TRUE(DiskFullNotice::isShowing());
    EXPECT_TRUE(log_->contains("disk full: a billed purchase could not be stored"));
}
