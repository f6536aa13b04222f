/*
 * Tests the border between the game and its Java side in both directions, without a Java machine's
 * activity behind it. For outgoing calls, lambdas registered with JavaBridge take the place of the
 * activity's static methods and note each call in a shared list. For incoming calls,
 * GameNativeCallbacks has to be installed first; the test then triggers engine::NativeCallbacks
 * and looks at flags, gold, queue and log. restartServices() between action and check makes the
 * values come from storage. A few GameUtil helpers, the item prices and the dialog animation, are
 * tested here too.
 */
#include "FoundationWorld.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/CounterUtility.h"
#include "app/GameApplication.h"
#include "app/GameNativeCallbacks.h"
#include "overlays/GamePauseLayer.h"
#include "foundation/GameUtil.h"
#include "foundation/HttpGameData.h"
#include "map/LevelLayer.h"
#include "overlays/TipLayer.h"
#include "engine/Analytics.h"
#include "engine/AudioEngine.h"
#include "engine/JavaBridge.h"
#include "engine/NativeCallbacks.h"
#include "engine/NativeEntry.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"

using engine::JavaBridge;

namespace {

class GameJavaSide : public FoundationWorld {
protected:
    // Every static method the game calls, recording what it was called with.
    void registerActivity()
    {
        const std::string activity = JavaBridge::kAppActivity;
        for (const char* name : {"initUnitVideo", "statisticsGold", "statisticsStartGame", "kestrumPause", "doFinishOrder"}) {
            // The lambda copies the pointer to a string literal, which lives as long as the
            // program, but it also holds the fixture, so it may be called only while the test is
            // alive.
            JavaBridge::registerVoidMethod(activity, name, [this, name] { calls.emplace_back(name); });
        }
        for (const char* name : {"statisticsEnterGame", "statisticsSignIn", "doBilling"}) {
            JavaBridge::registerIntMethod(activity, name, [this, name](int argument) {
                // Name and argument are joined into one entry, for example "statisticsSignIn 3",
                // so a wrong argument fails the comparison just as a wrong method does.
                calls.push_back(std::string(name) + " " + std::to_string(argument));
            });
        }
        JavaBridge::registerStringMethod(activity, "getDeviceId", [this] {
            calls.emplace_back("getDeviceId");
            return std::string("device-7");
        });
    }

    std::vector<std::string> calls;
};

// Keeps a screen alive for a test, then lets it go at once.
template <class Screen>
class LiveScreen {
public:
    // RefPtr takes its own reference first; only then is the pool drained, which gives up the
    // reference left over from create(). In the opposite order the screen would be destroyed
    // before the test could use it.
    explicit LiveScreen(Screen* screen) : screen_(screen) { engine::AutoreleasePool::getInstance().drain(); }
    ~LiveScreen()
    {
        // Gives up this reference, then drains the pool again so that anything put there in the
        // meantime is released now and not in a later case.
        screen_ = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }
    // A copy would hold a second reference and keep the screen alive past the point where the test
    // expects it gone.
    LiveScreen(const LiveScreen&) = delete;
    LiveScreen& operator=(const LiveScreen&) = delete;

private:
    engine::RefPtr<Screen> screen_;
};

}  // namespace

TEST_F(GameJavaSide, EachCallReachesItsStaticMethod)
{
    registerActivity();
    const struct {
        std::function<void()> call;
        const char* expected;
    } cases[] = {
        {GameUtil::playVideo, "initUnitVideo"},
        {GameUtil::statisticsGold, "statisticsGold"},
        {GameUtil::statisticsStartGame, "statisticsStartGame"},
        {[] { GameUtil::statisticsEnterGame(12); }, "statisticsEnterGame 12"},
        {[] { GameUtil::statisticsSignIn(3); }, "statisticsSignIn 3"},
        {[] { GameUtil::buyItem(nullptr, 4); }, "doBilling 4"},
        {GameUtil::setDeviceId, "getDeviceId"},
        {GameUtil::kestrumPause, "kestrumPause"},
        {[] { GameUtil::finishOrder(nullptr); }, "doFinishOrder"},
    };
    for (const auto& test : cases) {
        // Clearing before each call lets the comparison demand exactly one entry, so an extra call
        // fails too.
        calls.clear();
        test.call();
        EXPECT_EQ(calls, std::vector<std::string>{test.expected});
    }
}

TEST_F(GameJavaSide, AMethodTheActivityLacksIsSkipped)
{
    // Nothing is registered in this test. Each call has to return normally, and the device id
    // stays empty.
    GameUtil::playVideo();
    GameUtil::statisticsEnterGame(1);
    GameUtil::buyItem(nullptr, 2);
    GameUtil::setDeviceId();
    EXPECT_EQ(CounterUtility::getInstance()->getDeviceId(), "");
}

TEST_F(GameJavaSide, TheDeviceIdIsAskedForOnceAndStored)
{
    registerActivity();
    GameUtil::setDeviceId();
    GameUtil::setDeviceId();
    EXPECT_EQ(calls, std::vector<std::string>{"getDeviceId"});
    // The second request was answered without asking Java again; after the restart the id has to
    // come from storage.
    restartServices();
    EXPECT_EQ(CounterUtility::getInstance()->getDeviceId(), "device-7");
}

TEST_F(GameJavaSide, SoundCallbacksStoreBothFlagsAndLeaveTheVolumes)
{
    GameNativeCallbacks::install();
    // Half volume is neither on nor off, so a callback that touched the volume in either direction
    // would be noticed at the end.
    engine::AudioEngine::getInstance()->setEffectsVolume(0.5f);
    engine::NativeCallbacks::closeSound();
    // Dropping the instance forces the flags to be read from storage again. The defaults passed
    // below are the opposite of the expected values, so a flag that was never written fails the
    // check.
    engine::UserDefault::destroyInstance();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isSoundOpen", true));
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isMusicOpen", true));
    engine::NativeCallbacks::openSound();
    engine::UserDefault::destroyInstance();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("isSoundOpen", false));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("isMusicOpen", false));
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.5f);
}

TEST_F(GameJavaSide, AFinishedVideoPaysTheFirstWaitingScreenAndSettlesThePromptsOffer)
{
    // The three booleans say who is waiting when the video ends. A null expectedLine means that no
    // screen may log a reward at all.
    struct Case {
        const char* name;
        bool levelMap;
        bool tipMark;
        bool pauseLayer;
        const char* expectedLine;
        int expectedGold;
    };
    // The rows fix the order of precedence: level map, then the prompt's mark, then the pause
    // layer. In the first row all three wait, and only the level map is paid: the gold stays
    // unchanged although the mark is cleared.
    const Case cases[] = {
        {"the level map first, even with the prompt's mark set", true, true, true, "LevelLayer: rewarded video", 0},
        {"the prompt's gold before the level's reward", false, true, true, nullptr, 300},
        {"the level's reward", false, false, true, "GamePauseLayer: rewarded video", 0},
        {"nobody waiting", false, false, false, nullptr, 0},
    };
    GameNativeCallbacks::install();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        restartServices();
        log_->clear();
        // Gold is compared as a difference, because the 300 paid in the second row is still in the
        // save when the later rows run.
        const int goldBefore = CounterUtility::getInstance()->getCurrentGold();
        // Held through pointers because a row may do without them; those created stay alive until
        // the end of the pass, beyond finishVideo().
        std::unique_ptr<LiveScreen<LevelLayer>> levelMap;
        std::unique_ptr<LiveScreen<GamePauseLayer>> pauseLayer;
        if (test.levelMap) {
            levelMap = std::make_unique<LiveScreen<LevelLayer>>(LevelLayer::create(0, false, 0));
        }
        if (test.pauseLayer) {
            pauseLayer = std::make_unique<LiveScreen<GamePauseLayer>>(GamePauseLayer::create());
        }
        if (test.tipMark) {
            // The prompt's reference is given up at the end of this block, yet getInstance() still
            // reports it afterwards. The offer is thus settled by a mark that outlasts the
            // wrapper.
            LiveScreen<TipLayer> prompt(TipLayer::create("Tip", "", [] {}));
        }
        ASSERT_EQ(TipLayer::getInstance() != nullptr, test.tipMark);

        engine::NativeCallbacks::finishVideo();
        // The mark is cleared whoever was paid, so the next video cannot pay for the same offer.
        EXPECT_EQ(TipLayer::getInstance(), nullptr);
        if (test.expectedLine != nullptr) {
            EXPECT_TRUE(log_->contains(test.expectedLine));
        }
        EXPECT_FALSE(test.expectedLine == nullptr && log_->contains("rewarded video"));
        restartServices();
        EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold() - goldBefore, test.expectedGold);
        // The prompt's 300 gold is also queued as one record; without a payment the queue has no
        // list, which is written as null.
        const char* expectedRecords =
            test.expectedGold > 0 ? "[{\"action\":1,\"count\":300,\"type\":0}]\n" : "null\n";
        HttpGameData::getInstance()->loadHttpData();
        EXPECT_EQ(queuedRecords(), expectedRecords);
        // Removes the queue file, or the record of this row would be loaded again in the next one.
        std::remove(folder_->file(HttpGameData::kFileName).c_str());
    }
}

TEST_F(GameJavaSide, DefaultItemPrices)
{
    // Gold and hearts have a default price of 0; the other four have a price of their own.
    const std::pair<ShopNewItemType, int> cases[] = {
        {ShopNewItemTypeGold, 0},  {ShopNewItemTypeBoom, 300},  {ShopNewItemTypeColor, 300},
        {ShopNewItemTypeMock, 300}, {ShopNewItemTypeHeart, 0}, {ShopNewItemTypeThreeStar, 400},
    };
    for (const auto& [type, price] : cases) {
        EXPECT_EQ(GameUtil::getItemPrice(type), price) << type;
    }
}

TEST_F(GameJavaSide, ThePopInOvershootsAndSettlesInFourTenthsOfASecond)
{
    // The dialog has to hang in a running scene for its actions to advance with the frames.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    runFrames(1);
    engine::Node* dialog = engine::Node::create();
    engine::Director::getInstance()->getRunningScene()->addChild(dialog);
    int calls = 0;
    GameUtil::runLayerScaleAction(dialog, [&calls] { ++calls; });
    // The small starting scale is set by the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(dialog->getScale(), 0.1f);
    const struct {
        int frames;
        float scale;
    } checkpoints[] = {{12, 1.15f}, {6, 0.98f}, {6, 1.0f}};
    // The frames add up: 12, 6 and 6 make 24, which at 60 a second is 0.2 + 0.1 + 0.1 = 0.4
    // seconds. The scale rises past 1, dips just below it and then settles.
    for (const auto& checkpoint : checkpoints) {
        runFrames(checkpoint.frames);
        EXPECT_NEAR(dialog->getScale(), checkpoint.scale, 0.01f);
    }
    // Two spare frames let the closing callback run; it must have run once, not once per stage.
    runFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(GameJavaSide, TheNativeEntryMakesTheApplicationAndHandsOverTheCallbacks)
{
    // The entry function hands over ownership, so the application is deleted at the end of the
    // test.
    const std::unique_ptr<engine::Application> application(createGameApplication(JavaBridge::getJavaVM()));
    EXPECT_NE(dynamic_cast<GameApplication*>(application.get()), nullptr);
    EXPECT_TRUE(engine::Analytics::isStarted());
    // install() is not called in this test. The stored flag changes only because the native entry
    // has connected the callbacks.
    engine::NativeCallbacks::closeSound();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isSoundOpen", true));
}
