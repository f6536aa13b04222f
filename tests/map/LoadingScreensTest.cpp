/*
 * Tests the loading screen, the delayed waiting overlay and the map scene that shows a loading
 * before its map. The fixture writes image lists of a chosen length and puts a loading on the
 * stage whose callback counts in a member, so a test has to write its lists before it starts the
 * loading. Completions then come either from the main thread queue while frames run or straight
 * from the test. The checks compare texture counts, sprite sheets, the progress cover and the
 * number of callbacks after a set stretch of time.
 */
#include "MapWorld.h"

#include <fstream>

#include "foundation/WinResolutionUtil.h"
#include "map/HttpLoading.h"
#include "map/LevelLayer.h"
#include "map/LevelScene.h"
#include "map/LoadingLayer.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

class LoadingScreens : public MapWorld {
protected:
    // An image list in the writable folder, which the search paths try first.
    void writeList(const std::string& file, int names) const
    {
        // Opening truncates an earlier list of the same name, and the stream closes when the
        // method returns, so a loading started afterwards reads the whole new list.
        std::ofstream list(folder_->file(file));
        list << "{\"fileName\": [";
        // The same picture fills each entry because only the number of entries matters: 2 names
        // give {"fileName": ["example.png", "example.png"]} and 0 give an empty array.
        for (int name = 0; name < names; ++name) {
            list << (name == 0 ? "" : ", ") << "\"example.png\"";
        }
        list << "]}";
    }

    // The callback captures the fixture and just counts, so a test can tell a loading that
    // finished twice from one that finished once.
    LoadingLayer* startedLoading(LoadingType type)
    {
        LoadingLayer* loading = LoadingLayer::create();
        stage->addChild(loading, 0, LoadingLayer::kTag);
        loading->startLoading(type, [this] { ++callbacks; }, 0);
        return loading;
    }

    static bool isSheetLoaded(const char* sheet)
    {
        return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet);
    }

    int callbacks = 0;
};

// The total is 10 + 5 + 4 = 19 listed entries plus the three pages, so 22. A repeated name counts
// each time it is listed.
TEST_F(LoadingScreens, AMapLoadRequestsThePagesAndEveryListedTextureAtOnce)
{
    writeList("level_img.json", 10);
    writeList("shop_img.json", 5);
    writeList("gift_img.json", 4);
    // Emptying the queue first makes the pending count below that of this loading alone.
    engine::MainThread::clear();
    LoadingLayer* loading = startedLoading(LoadingTypeLevelMap);
    EXPECT_EQ(loading->getTotalCount(), 22);
    EXPECT_EQ(engine::MainThread::pendingCount(), 22u);

    ASSERT_TRUE(runUntil([this] { return callbacks > 0; }));
    // Running on after the first callback gives a second one time to show up.
    advanceSeconds(0.5f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loading->getLoadedCount(), 22);
    for (const char* page : {"xiaweiyi01.png", "xiaweiyi02.png", "xiaweiyi03.png"}) {
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(page), nullptr) << page;
    }
}

// With 22 textures the slide is divided by 21, so the cover reaches its full width one texture
// before the end: after 7 it has moved a third of the width, after 21 all of it.
TEST_F(LoadingScreens, TheCoverSlidesAStepPerTextureAndTheCallbackFollowsTheLastOnceAfterItsDelay)
{
    writeList("level_img.json", 10);
    writeList("shop_img.json", 5);
    writeList("gift_img.json", 4);
    LoadingLayer* loading = startedLoading(LoadingTypeLevelMap);
    // The test hands the completions over itself.
    engine::MainThread::clear();
    engine::Sprite* cover = loading->getProgressCover();
    ASSERT_NE(cover, nullptr);
    const float startX = WinResolutionUtil::getPositionFromWin(engine::Vec2(383.75f, 158.0f)).x;
    const float width = cover->getContentSize().width;
    ASSERT_GT(width, 0.0f);
    EXPECT_FLOAT_EQ(cover->getPositionX(), startX);

    for (int loaded = 1; loaded <= 21; ++loaded) {
        loading->loadTextureCB(nullptr);
        EXPECT_NEAR(cover->getPositionX(), startX + width * static_cast<float>(loaded) / 21.0f, 1e-3f) << loaded;
    }
    EXPECT_FALSE(isSheetLoaded("levelplist.plist"));
    // The 22nd completion is the one that brings in the sheets, not the 21st, which already ends
    // the slide.
    loading->loadTextureCB(nullptr);
    EXPECT_TRUE(isSheetLoaded("levelplist.plist"));
    EXPECT_TRUE(isSheetLoaded("jinbiplist.plist"));
    // The two advances close in on the delay from both sides: no callback at 0.13 seconds after
    // the last texture, one by 0.16.
    advanceSeconds(0.13f);
    EXPECT_EQ(callbacks, 0);
    advanceSeconds(0.03f);
    EXPECT_EQ(callbacks, 1);

    // A texture reported once too often finishes nothing again.
    loading->loadTextureCB(nullptr);
    advanceSeconds(0.5f);
    EXPECT_EQ(callbacks, 1);
}

// These totals are the edge of the step rule: one texture less one leaves 0 as the divisor, and
// empty lists have no completion that could set off the finish.
TEST_F(LoadingScreens, ALevelLoadOfOneTextureOrOfNoneStillFinishesOnce)
{
    for (const int names : {1, 0}) {
        SCOPED_TRACE(names);
        writeList("game.json", names);
        // The other two lists are written empty so that the total equals names alone.
        writeList("shop_img.json", 0);
        writeList("game_balls.json", 0);
        // Both rounds share one fixture, so the counter has to start again from 0.
        callbacks = 0;
        LoadingLayer* loading = startedLoading(LoadingTypeLevel);
        EXPECT_EQ(loading->getTotalCount(), names);
        ASSERT_TRUE(runUntil([this] { return callbacks > 0; }));
        advanceSeconds(0.5f);
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(isSheetLoaded("gameui.plist"));
        // A progress that is not a number would fail this comparison too.
        EXPECT_LE(loading->getProgressNow(), 1.0f);
        loading->removeFromParent();
    }
}

TEST_F(LoadingScreens, TheWaitingOverlayAppearsOnlyAfterHalfASecondAndGoesWhenRemoved)
{
    engine::Layer* host = engine::Layer::create();
    stage->addChild(host);
    // The pointer is filled in later, when the overlay appears, so the variable has to outlive a
    // waiting request.
    HttpLoading* overlay = nullptr;

    HttpLoading::scheduleOn(host, overlay);
    advanceSeconds(0.45f);
    EXPECT_EQ(overlay, nullptr);
    // 0.45 + 0.07 makes 0.52 seconds, just past the delay.
    advanceSeconds(0.07f);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), host);
    EXPECT_EQ(overlay->getLocalZOrder(), 100);
    auto* dim = dynamic_cast<engine::LayerColor*>(overlay->getChildren().at(0));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 160);
    EXPECT_EQ(overlay->getChildrenCount(), 4u);  // dim, plate and the two animations

    // Removal also resets the caller's pointer to null, so it never dangles here.
    HttpLoading::removeFrom(host, overlay);
    EXPECT_EQ(overlay, nullptr);
    EXPECT_EQ(host->getChildrenCount(), 0u);

    // A reply within half a second: nothing ever shows.
    HttpLoading::scheduleOn(host, overlay);
    advanceSeconds(0.3f);
    HttpLoading::removeFrom(host, overlay);
    // This runs well past the moment the overlay was due, which shows that the removal cancelled
    // the waiting request.
    advanceSeconds(1.0f);
    EXPECT_EQ(overlay, nullptr);
    EXPECT_EQ(host->getChildrenCount(), 0u);
    HttpLoading::removeFrom(host, overlay);
    EXPECT_EQ(overlay, nullptr);
}

TEST_F(LoadingScreens, TwoRequestsOutAtOnceShareOneWaitingOverlayThatOneRemovalTakesAway)
{
    engine::Layer* host = engine::Layer::create();
    stage->addChild(host);
    HttpLoading* overlay = nullptr;

    // At 0.0 the second request comes while the first is still waiting, at 0.6 when the overlay is
    // already up.
    for (float shownFor : {0.0f, 0.6f}) {
        HttpLoading::scheduleOn(host, overlay);
        advanceSeconds(shownFor);
        HttpLoading::scheduleOn(host, overlay);
        advanceSeconds(0.6f);
        EXPECT_EQ(host->getChildrenCount(), 1u) << shownFor;
        // Requests are not counted: a single removal answers both, whether or not the overlay was
        // showing when the second arrived.
        HttpLoading::removeFrom(host, overlay);
        advanceSeconds(1.0f);
        EXPECT_EQ(overlay, nullptr) << shownFor;
        EXPECT_EQ(host->getChildrenCount(), 0u) << shownFor;
    }
}

TEST_F(LoadingScreens, TheMapSceneLoadsThenHandsItsValuesToTheMapAndPreloadsItsEffects)
{
    // Level 30 replayed from its result screen.
    unlockLevelsUpTo(31);
    // The three arguments come back from the map below as its level type, its move flag and its
    // next level.
    engine::Director::getInstance()->replaceScene(LevelScene::create(1, false, 30));
    runFrames(1);
    engine::Scene* scene = runningScene();
    ASSERT_NE(dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag)), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(LevelLayer::getInstance(), nullptr);

    ASSERT_TRUE(runUntil([scene] { return scene->getChildByTag(LoadingLayer::kTag) == nullptr; }));
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    LevelLayer* map = LevelLayer::getInstance();
    // The instance has to be the scene's own child, not just some map.
    ASSERT_EQ(map, scene->getChildren().at(0));
    EXPECT_EQ(map->getLevelType(), 1);
    EXPECT_FALSE(map->getIsNeedMove());
    EXPECT_EQ(map->getNextLevel(), 30);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const char* const effects[] = {"level_shop.mp3", "level_nohearts.mp3", "level_receive.mp3", "level_costHeart.mp3"};
    for (const char* effect : effects) {
        EXPECT_TRUE(audio->isEffectLoaded(effect)) << effect;
    }
    // The loading screen took its own sheet with it; the map's stay.
    EXPECT_FALSE(isSheetLoaded("loadingplist.plist"));
    EXPECT_TRUE(isSheetLoaded("levelplist.plist"));

    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The old scene goes while frames run, and the instance and the four effects have to go with
    // it.
    runFrames(2);
    EXPECT_EQ(LevelLayer::getInstance(), nullptr);
    for (const char* effect : effects) {
        EXPECT_FALSE(audio->isEffectLoaded(effect)) << effect;
    }
}

}  // namespace
