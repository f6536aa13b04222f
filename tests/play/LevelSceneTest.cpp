/*
 * Runs whole level scenes, from the loading screen to the result, and checks what the scene does
 * between its layers: music, pausing, winning, failing and guide steps. Most tests enter a level
 * with a board, let the opening pass, fire or call a scene method, and advance simulated time to
 * either side of a known delay. Ending a level has two stages: the field marks it as ended at
 * once, and the result screen follows after 2 s for a win or 1.5 s for a fail. Save, hearts, audio
 * and the request queue are singletons, so tests that loop over cases reset them or compare with a
 * value taken beforehand.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FoundationWorld.h"
#include "PlayWorld.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "map/LoadingLayer.h"
#include "overlays/GameBuyWeaponLayer.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "overlays/NewGuide.h"
#include "play/Ball.h"
#include "play/Bullet.h"
#include "play/GameBallLayer.h"
#include "play/GameBackgroundLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameEffectsLayer.h"
#include "play/GameScene.h"

namespace {

using playtest::fullBoard;
using playtest::PlayTest;
using playtest::PlayWorld;

// One shot straight up from the gun frees the friend, at cell (4, 11), so a test can win with a
// single launch.
const std::vector<std::string> kFriendOnly = playtest::friendOnlyBoard();

// Looks for the pair of selector and target, so the same selector running on another node does not
// count.
bool isScheduled(engine::ScheduleSelector selector, const engine::Ref* target)
{
    return engine::Director::getInstance()->getScheduler()->isScheduled(selector, target);
}

// Counts queued records that grant this number of hearts. The whole JSON text is compared once the
// ids are removed, so key order and the closing line break matter: two hearts must read
// {"action":1,"count":2,"type":4}. A queue without data counts as 0.
int heartRecordsOf(int hearts)
{
    int records = 0;
    for (const Json::Value& record : HttpGameData::getInstance()->getQueueRoot().get("data", Json::Value())) {
        records += GameJson::write(FoundationWorld::withoutIds(record)) ==
                   "{\"action\":1,\"count\":" + std::to_string(hearts) + ",\"type\":4}\n";
    }
    return records;
}

class LevelSceneTest : public PlayTest {
protected:
    // Replaces scene_, so a test can enter one level after another. The optional function edits
    // the level's record, for example to set the stars already won.
    GameScene* enter(const std::vector<std::string>& board, int level,
                     const std::function<void(CellData&)>& adjust = nullptr)
    {
        scene_ = PlayWorld::enterLevel(board, level, adjust);
        return scene_;
    }
    // Game time from the level's start until the field has ended the level; false after `most` seconds.
    bool runUntilEnded(float most)
    {
        for (int frame = 0; frame < static_cast<int>(most * 60.0f); ++frame) {
            if (scene_->ballLayer->hasLevelEnded) {
                return true;
            }
            PlayWorld::runFrames(1);
        }
        // Read once more after the loop, so that a level ending on the very last frame still
        // counts.
        return scene_->ballLayer->hasLevelEnded;
    }
};

TEST_F(LevelSceneTest, Loading_IsFollowedByTheSixLayersInOrderAndPlay)
{
    // Built by hand instead of through enter(), because the state while the loading screen is up
    // has to be seen as well.
    GameScene* scene = GameScene::create();
    PlayWorld::setRealLevel(kFriendOnly, 2);
    engine::Director::getInstance()->replaceScene(scene);
    PlayWorld::runFrames(1);
    EXPECT_NE(scene->getChildByTag(LoadingLayer::kTag), nullptr);
    EXPECT_EQ(scene->ballLayer, nullptr) << "no layer before the loading screen calls back";

    // Loading takes a number of frames that the test does not fix; 60 is the limit.
    for (int frame = 0; frame < 60 && scene->ballLayer == nullptr; ++frame) {
        PlayWorld::runFrames(1);
    }
    EXPECT_EQ(scene->getChildByTag(LoadingLayer::kTag), nullptr);
    // The order of this list is the expected one: the index is both the layer's drawing order and
    // its distance from kBackgroundTag, so the effects layer at index 3 has order 3 and tag
    // kBackgroundTag + 3. A layer put in between shifts those after it.
    const std::vector<engine::Node*> layers = {scene->backgroundLayer, scene->ballLayer,   scene->bulletLayer,
                                               scene->effectsLayer,    scene->maskLayer, scene->pauseOverlayLayer};
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        ASSERT_NE(layers[static_cast<std::size_t>(index)], nullptr);
        EXPECT_EQ(layers[static_cast<std::size_t>(index)]->getLocalZOrder(), index);
        EXPECT_EQ(scene->getChildByTag(GameScene::kBackgroundTag + index), layers[static_cast<std::size_t>(index)]);
    }
    EXPECT_FALSE(scene->pauseOverlayLayer->isVisible());
    EXPECT_EQ(scene->maskLayer->gameScene, scene);
    EXPECT_EQ(scene->pauseOverlayLayer->gameScene, scene);
    EXPECT_EQ(scene->getMaxUnlockLevel(), CounterUtility::getInstance()->getMaxUnlockLevel());
}

TEST_F(LevelSceneTest, Leaving_StopsTheMusicAndUnloadsAllButTheWinsTwoEffects)
{
    ASSERT_NE(enter(kFriendOnly, 2), nullptr);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    // Checked while the level runs, so that an effect found unloaded later was really unloaded by
    // leaving.
    for (const char* effect : {"boss_beat.mp3", "game_cheer.mp3", "win3.mp3", "win.mp3", "win_beijing.mp3"}) {
        EXPECT_TRUE(audio->isEffectLoaded(effect)) << effect;
    }
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The old scene goes away with the change, so the fixture must not keep a pointer to it.
    scene_ = nullptr;
    PlayWorld::runFrames(2);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicFile(), "BG01.mp3") << "stopped with its data kept";
    for (const char* effect : {"boss_beat.mp3", "game_cheer.mp3", "win3.mp3"}) {
        EXPECT_FALSE(audio->isEffectLoaded(effect)) << effect;
    }
    EXPECT_TRUE(audio->isEffectLoaded("win.mp3"));
    EXPECT_TRUE(audio->isEffectLoaded("win_beijing.mp3"));
}

TEST_F(LevelSceneTest, Music_ChangesEveryTwentyLevelsAndABossLevelHasItsOwn)
{
    // Levels 19 and 20 lie on the two sides of a change. Level 99, in the fifth span of twenty, is
    // back at the first track, so the tracks repeat.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "BG01.mp3"}, {19, "BG01.mp3"}, {20, "BG02.mp3"}, {40, "BG03.mp3"}, {99, "BG01.mp3"}};
    for (const auto& [level, music] : cases) {
        SCOPED_TRACE(level);
        // A record without boss blood leaves the choice of music to the level number.
        ASSERT_NE(enter(kFriendOnly, level, [](CellData& record) { record.bossBlood = 0; }), nullptr);
        EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicFile(), music);
    }
    // The same board is entered at levels 20 and 25 and gets the ordinary track at one and the
    // boss track at the other, so the board alone does not decide.
    ASSERT_NE(enter({"Ai0 Dp0 Ai0", "  Ai0 Ai0 Nd0", "Nd0 Nd0 Nd0"}, 20), nullptr);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicFile(), "BG02.mp3");
    ASSERT_NE(enter({"Ai0 Dp0 Ai0", "  Ai0 Ai0 Nd0", "Nd0 Nd0 Nd0"}, 25), nullptr);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicFile(), "BG_Boss_0.mp3");
}

// The lowest row starts below the dead line, so the first scroll step after
// the first load fails the level.
TEST_F(LevelSceneTest, Fail_StopsPlayGreysRowByRowAndShowsTheFailScreenAfterOneAndAHalfSeconds)
{
    ASSERT_NE(enter(fullBoard(16, 9, "No2"), 3), nullptr);
    ASSERT_TRUE(runUntilEnded(3.0f));
    GameBallLayer* field = scene_->ballLayer;
    GameBulletLayer* launcher = scene_->bulletLayer;
    // The scroll, the screen check and the combo countdown must all stop, or the field would go on
    // changing behind the grey rows.
    EXPECT_FALSE(isScheduled(static_cast<engine::ScheduleSelector>(&GameBallLayer::mapMove), field));
    EXPECT_FALSE(isScheduled(static_cast<engine::ScheduleSelector>(&GameBallLayer::updateScreen), field));
    EXPECT_FALSE(isScheduled(static_cast<engine::ScheduleSelector>(&GameBallLayer::comboMinus), field));
    EXPECT_EQ(launcher->touchListener, nullptr);
    EXPECT_EQ(launcher->currentBullet, nullptr);
    EXPECT_EQ(launcher->nextBullet, nullptr);
    EXPECT_FALSE(scene_->maskLayer->pauseItem->isEnabled());
    EXPECT_TRUE(scene_->maskLayer->pauseItem->isVisible()) << "disabled, left in sight";

    std::vector<Ball*> firstOfRow;
    for (int row = 0; row < 16; ++row) {
        firstOfRow.push_back(dynamic_cast<Ball*>(field->logicMap->getNodeAt(makeMapCoordinate(0, row))->ball));
        // Rows leave the field with the report, and getParent() is still asked of their balls
        // after that, so the test holds its own references until the loop of releases below.
        firstOfRow.back()->retain();
    }
    // The grey tint takes 0.1 s once a row's turn has come, 0.11 s a row.
    PlayWorld::runSeconds(0.2f);
    // Row n turns at n times 0.11 s. At 0.2 s rows 0 and 1 have begun, and row 3, due at 0.33 s,
    // has not. A red value below 255 means that the tint has started.
    EXPECT_LT(firstOfRow[0]->getDisplayedColor().r, 255);
    EXPECT_LT(firstOfRow[1]->getDisplayedColor().r, 255);
    EXPECT_EQ(firstOfRow[3]->getDisplayedColor().r, 255);
    PlayWorld::runSeconds(1.1f);
    // 1.3 s after the end: row 11 began at 1.21 s.
    EXPECT_LT(firstOfRow[11]->getDisplayedColor().r, 255);
    EXPECT_EQ(firstOfRow[13]->getDisplayedColor().r, 255) << "row 13 turns at 1.43 s";
    EXPECT_NE(firstOfRow[14]->getParent(), nullptr);
    EXPECT_FALSE(scene_->pauseOverlayLayer->isVisible());

    // This brings the total to 1.55 s, just past the report at 1.5 s. Row 14 would turn at 1.54 s,
    // after the report, so the rows from 14 on are removed with it instead.
    PlayWorld::runSeconds(0.25f);
    EXPECT_EQ(firstOfRow[14]->getParent(), nullptr) << "rows 14 and up go with the report";
    EXPECT_TRUE(scene_->pauseOverlayLayer->isVisible());
    EXPECT_TRUE(scene_->pauseOverlayLayer->isFailScreen);
    EXPECT_EQ(field->getChildrenCount(), 0u);
    for (Ball* ball : firstOfRow) {
        ball->release();
    }

    // The level failed before its opening ended, whose end opens no input now.
    EXPECT_EQ(launcher->touchListener, nullptr);
    // Continuing must check for an ended level; otherwise it would hide the fail screen and enable
    // the pause button again.
    scene_->gameContinue();
    EXPECT_TRUE(scene_->pauseOverlayLayer->isVisible()) << "an ended level does not continue";
    EXPECT_FALSE(scene_->maskLayer->pauseItem->isEnabled());
}

TEST_F(LevelSceneTest, PauseAndContinue_HoldThePlayLayersAndOnlyDisableThePauseButton)
{
    ASSERT_NE(enter(kFriendOnly, 2), nullptr);
    PlayWorld::runSeconds(2.5f);
    ASSERT_TRUE(scene_->maskLayer->pauseItem->isEnabled());
    scene_->gamePause();
    EXPECT_TRUE(scene_->ballLayer->isPaused());
    EXPECT_TRUE(scene_->bulletLayer->isPaused());
    EXPECT_TRUE(scene_->effectsLayer->isPaused());
    EXPECT_TRUE(scene_->maskLayer->isPaused());
    EXPECT_TRUE(scene_->pauseOverlayLayer->isVisible());
    EXPECT_FALSE(scene_->maskLayer->pauseItem->isEnabled());
    EXPECT_TRUE(scene_->maskLayer->pauseItem->isVisible());

    const float y = scene_->ballLayer->getPositionY();
    PlayWorld::runSeconds(1.0f);
    // Exact equality is meant: a single scroll step during the pause would change the height.
    EXPECT_EQ(scene_->ballLayer->getPositionY(), y) << "no scroll while paused";
    scene_->gameContinue();
    EXPECT_FALSE(scene_->ballLayer->isPaused());
    EXPECT_FALSE(scene_->pauseOverlayLayer->isVisible());
    EXPECT_TRUE(scene_->maskLayer->pauseItem->isEnabled());
    PlayWorld::runSeconds(0.1f);
    // The field scrolls downward, so a lower value shows that the scroll has resumed.
    EXPECT_LT(scene_->ballLayer->getPositionY(), y);
}

// The winning shot is in flight when play is held; the win must come once
// the hold is let go, whichever overlay held it.
struct HoldCase {
    const char* name;
    // Stops play with the shot in the air; letGo must undo exactly this hold, through the same
    // overlay's own way out.
    std::function<void(GameScene&)> hold;
    std::function<void(GameScene&)> letGo;
};

// Finds the panel by its type among the scene's direct children, and gives null if none is open.
GameBuyWeaponLayer* purchasePanelOf(GameScene& scene)
{
    for (engine::Node* child : scene.getChildren()) {
        if (auto* panel = dynamic_cast<GameBuyWeaponLayer*>(child)) {
            return panel;
        }
    }
    return nullptr;
}

TEST_F(LevelSceneTest, WinDuringAHold_ComesOnceTheHoldIsLetGo)
{
    const std::vector<HoldCase> cases = {
        {"pause menu", [](GameScene& scene) { scene.maskLayer->cbPause(nullptr); },
         [](GameScene&) { GamePauseLayer::getInstance()->cbBackToGame(nullptr); }},
        {"item panel of an empty stock", [](GameScene& scene) { scene.maskLayer->cbBoom(nullptr); },
         [](GameScene& scene) {
             GameBuyWeaponLayer* panel = purchasePanelOf(scene);
             // A failed assertion leaves just this lambda, which is enough to keep close() from
             // being called on null.
             ASSERT_NE(panel, nullptr);
             panel->close(nullptr);
         }},
        {"guide ending on a talk", [](GameScene& scene) { scene.gamePause(); },
         [](GameScene& scene) {
             auto* talk = new NewGuide();
             // Hands the reference to the autorelease pool, so the step outlives the call to
             // finishGuide and needs no release here.
             talk->autorelease();
             talk->setType(static_cast<NewGuideType>(1));
             // The last step is the one that continues play; this is what lets go of the hold.
             talk->setIsLast(true);
             scene.finishGuide(talk);
         }},
    };
    for (const HoldCase& holdCase : cases) {
        SCOPED_TRACE(holdCase.name);
        // Each case wins level 2 and so opens level 3. Without a new save, the check of the next
        // level's lock would pass on the strength of the case before.
        PlayWorld::resetSave();
        ASSERT_NE(enter(kFriendOnly, 2), nullptr);
        // With no bombs in stock, the bomb button opens the purchase panel, which is the hold
        // wanted in the second case.
        CounterUtility::getInstance()->setGameBoom(0);
        PlayWorld::runSeconds(2.5f);
        GameBulletLayer* launcher = scene_->bulletLayer;
        launcher->aimPoint = launcher->currentBullet->getPosition() + engine::Vec2(0.0f, 100.0f);
        launcher->onTouchEnded(nullptr, nullptr);
        // Two frames put the shot in flight before the hold begins.
        PlayWorld::runFrames(2);
        holdCase.hold(*scene_);
        ASSERT_TRUE(scene_->ballLayer->isPaused());
        ASSERT_TRUE(runUntilEnded(3.0f)) << "the shot flies on and frees the friend";
        // Longer than the win's 2 s delay, so a delay that ran on during the hold would have ended
        // by now.
        PlayWorld::runSeconds(3.0f);
        ASSERT_EQ(scene_->pauseOverlayLayer->isFailScreen, false);

        holdCase.letGo(*scene_);
        PlayWorld::runSeconds(0.5f);
        EXPECT_FALSE(scene_->ballLayer->isPaused());
        EXPECT_FALSE(scene_->maskLayer->pauseItem->isEnabled()) << "an ended level keeps its pause button off";
        // 2.5 s since the hold was let go, enough for the full 2 s delay even if it starts again
        // from there.
        PlayWorld::runSeconds(2.0f);
        EXPECT_TRUE(scene_->pauseOverlayLayer->isVisible()) << "the win screen";
        EXPECT_GT(scene_->pauseOverlayLayer->getChildrenCount(), 0u);
        EXPECT_FALSE(scene_->pauseOverlayLayer->isFailScreen);
        const engine::RefPtr<CellData> next = CounterUtility::getInstance()->getCellInfoOf(3);
        EXPECT_FALSE(next->locked) << "the win is saved";
    }
}

// Whatever else tries to end a level already won, its result comes once.
TEST_F(LevelSceneTest, WonLevel_ASecondWinOrAFailChangesNothing)
{
    // The plain win has to stay first, since the other cases are measured against its result
    // screen.
    const std::vector<std::pair<const char*, std::function<void(GameBallLayer&)>>> cases = {
        {"nothing more", [](GameBallLayer&) {}},
        {"the friend freed again", [](GameBallLayer& field) { field.friendBall->gameWin(); }},
        {"the field failing", [](GameBallLayer& field) { field.fail(); }},
    };
    // Zero stands for not measured yet; the first case fills it in.
    std::size_t resultNodesOfOneWin = 0;
    for (const auto& [name, endAgain] : cases) {
        SCOPED_TRACE(name);
        ASSERT_NE(enter(kFriendOnly, 2), nullptr);
        PlayWorld::runSeconds(2.5f);
        GameBulletLayer* launcher = scene_->bulletLayer;
        launcher->aimPoint = launcher->currentBullet->getPosition() + engine::Vec2(0.0f, 100.0f);
        launcher->onTouchEnded(nullptr, nullptr);
        ASSERT_TRUE(runUntilEnded(3.0f));
        // Comes right after the level has ended and before its win screen, the time in which a
        // second result could slip in.
        endAgain(*scene_->ballLayer);
        // Covers both the win's 2 s and a fail's 1.5 s, so a wrongly accepted second ending would
        // show.
        PlayWorld::runSeconds(4.0f);

        EXPECT_TRUE(scene_->pauseOverlayLayer->isVisible());
        EXPECT_FALSE(scene_->pauseOverlayLayer->isFailScreen);
        if (resultNodesOfOneWin == 0) {
            resultNodesOfOneWin = scene_->pauseOverlayLayer->getChildrenCount();
        }
        // A second result built on top of the first would add nodes, even though the screen would
        // look much the same.
        EXPECT_EQ(scene_->pauseOverlayLayer->getChildrenCount(), resultNodesOfOneWin) << "one win screen";
    }
}

TEST_F(LevelSceneTest, Danger_TheHudsRedLineShowsAndItsHintRepeatsEveryFiveSeconds)
{
    ASSERT_NE(enter(fullBoard(2, 9, "No3"), 2), nullptr);
    GameBallLayer* field = scene_->ballLayer;
    GameMaskLayer* hud = scene_->maskLayer;
    // Places the lowest row at height 250 in the window, above the danger line, by taking the
    // row's own height in the layer from 250: a row at 300 needs the field at -50. There the
    // opening can pass without danger or a fail.
    field->setPositionY(250.0f - field->getLayerPositionOf(field->lowestNode->coordinate).y);
    PlayWorld::runSeconds(2.5f);
    ASSERT_FALSE(field->hasLevelEnded);
    // The lowest row just under the danger line (182 on a 480-unit window).
    field->setPositionY(150.0f - field->getLayerPositionOf(field->lowestNode->coordinate).y);
    // The position was changed directly, so the field needs a few frames to notice it and tell the
    // HUD.
    PlayWorld::runSeconds(0.1f);
    ASSERT_TRUE(field->isDanger);
    EXPECT_TRUE(hud->dangerLineAnimation->getRootNode()->isVisible());
    const auto hint = static_cast<engine::ScheduleSelector>(&GameMaskLayer::updateRemindWeapon);
    EXPECT_TRUE(isScheduled(hint, hud));

    // Back above the line, the red line and the hint's timer must both go, not just the flag.
    field->setPositionY(250.0f - field->getLayerPositionOf(field->lowestNode->coordinate).y);
    PlayWorld::runSeconds(0.1f);
    EXPECT_FALSE(field->isDanger);
    EXPECT_FALSE(hud->dangerLineAnimation->getRootNode()->isVisible());
    EXPECT_FALSE(isScheduled(hint, hud));
}

// before is the number of stars already saved, now the number this win earns, and hearts the grant
// expected for the difference.
struct StarsCase {
    int before;
    int now;
    int hearts;
};

TEST_F(LevelSceneTest, Win_GrantsHeartsForNewStarsAndCountsThemOnce)
{
    // The first star brings no heart, the second 1 and the third 2, counted for stars not won
    // before: 0 to 3 gives 0 + 1 + 2 = 3, 2 to 3 gives 2, and winning again with the same stars
    // gives 0.
    const std::vector<StarsCase> cases = {{0, 1, 0}, {0, 2, 1}, {1, 2, 1}, {2, 3, 2}, {0, 3, 3},
                                          {1, 3, 3}, {2, 2, 0}, {3, 3, 0}, {1, 1, 0}};
    for (const StarsCase& stars : cases) {
        SCOPED_TRACE(std::to_string(stars.before) + " -> " + std::to_string(stars.now));
        const engine::RefPtr<CellData> probe = CounterUtility::getInstance()->getCellInfoOf(2);
        // Indexed by stars, so scoreOf[2] is the score that earns two; 0 stands for no star.
        const std::vector<int> scoreOf = {0, probe->aScore, probe->bScore, probe->cScore};
        ASSERT_NE(enter(kFriendOnly, 2,
                        [&](CellData& record) {
                            record.currentStar = stars.before;
                            record.bestScore = scoreOf[static_cast<std::size_t>(stars.before)];
                        }),
                  nullptr);
        CounterUtility* save = CounterUtility::getInstance();
        // Known starting values for the sums below: from 1 star to 3 the total must go from 10 to
        // 12. The 99 is a marker that has to survive a win without hearts.
        save->setStarAllCount(10);
        save->setGiveHearts(99);
        HeartSystemUtil::getInstance()->setCurHearts(1);
        // Records of earlier cases may still be in the queue, so the check is for one more than
        // before.
        const int recordsBefore = heartRecordsOf(stars.hearts);
        // No shot is fired here; the score and the full clear are set by hand just before
        // gameWin() reads the round.
        save->roundScore = scoreOf[static_cast<std::size_t>(stars.now)];
        save->clearPercent = 100;

        scene_->gameWin();
        EXPECT_EQ(save->currentRoundInfo->currentStar, stars.now);
        EXPECT_EQ(save->getStarAllCount(), 10 + stars.now - stars.before);
        EXPECT_EQ(save->getGiveHearts(), stars.hearts > 0 ? stars.hearts : 99);
        EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 1 + stars.hearts);
        if (stars.hearts > 0) {
            EXPECT_EQ(heartRecordsOf(stars.hearts), recordsBefore + 1);
        }
        const engine::RefPtr<CellData> next = save->getCellInfoOf(3);
        EXPECT_FALSE(next->locked) << "every win opens the next level";
        EXPECT_TRUE(scene_->pauseOverlayLayer->isVisible());
        EXPECT_FALSE(scene_->pauseOverlayLayer->isFailScreen);
    }
}

class GuideHostTest : public LevelSceneTest {
protected:
    // Builds a guide step as the scene receives it at finishGuide. In these tests type 2 points at
    // cells and type 3 at an item of the HUD, found by its tag; the result is autoreleased, so
    // callers keep no reference.
    static NewGuide* step(int type, int tag, std::vector<MapCoordinate> points, bool isLast, int index = 0)
    {
        auto* guide = new NewGuide();
        guide->autorelease();
        guide->setType(static_cast<NewGuideType>(type));
        guide->setTag(tag);
        guide->points = std::move(points);
        guide->setIsLast(isLast);
        guide->setIndex(index);
        return guide;
    }
};

TEST_F(GuideHostTest, TouchRects_TheItemBackOrTheBallOrABubbleSizedBoxOnTheCell)
{
    ASSERT_NE(enter(kFriendOnly, 2), nullptr);
    const std::vector<engine::Rect> item = scene_->getGuideTouchRectByTag(GameMaskLayer::kColorBackTag);
    ASSERT_EQ(item.size(), 1u);
    const engine::Rect back = scene_->maskLayer->getChildByTag(GameMaskLayer::kColorBackTag)->getBoundingBox();
    // The rectangle is that of the item's background in the HUD, taken over without conversion.
    EXPECT_EQ(item[0].origin, back.origin);
    EXPECT_EQ(item[0].size, back.size);

    GameBallLayer* field = scene_->ballLayer;
    // One cell with a ball and one without, as the two take their size from different places.
    const MapCoordinate friendCell = makeMapCoordinate(4, 11);
    const MapCoordinate emptyCell = makeMapCoordinate(2, 5);
    const std::vector<engine::Rect> cells = scene_->getGuideTouchRectByMapCoordinate(step(2, 0, {friendCell, emptyCell}, false));
    ASSERT_EQ(cells.size(), 2u);
    const engine::Rect ball = field->friendBall->getBoundingBox();
    // The ball's box is in the field's own space, which scrolls, so its origin has to be converted
    // to the window; the size stays the same.
    EXPECT_EQ(cells[0].origin, field->convertToWindowSpaceFromLayerSpace(ball.origin));
    EXPECT_EQ(cells[0].size, ball.size);
    // An empty cell has no picture to measure, so it gets a box of a bubble's size centred on the
    // cell.
    const engine::Size bubble = engine::Sprite::create("example.png")->getContentSize();
    const engine::Vec2 centre = field->getWindowPositionOf(emptyCell);
    EXPECT_FLOAT_EQ(cells[1].getMidX(), centre.x);
    EXPECT_FLOAT_EQ(cells[1].getMidY(), centre.y);
    EXPECT_EQ(cells[1].size, bubble);
}

TEST_F(GuideHostTest, LevelEight_AMissingResultNodeGivesOneEmptyRectangle)
{
    ASSERT_NE(enter(kFriendOnly, 8), nullptr);
    const std::vector<engine::Rect> rects = scene_->getGuideTouchRectByTag(14);
    // One rectangle of zero size rather than an empty list, so a caller that takes the first
    // element still finds one.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].size, engine::Size());
}

TEST_F(GuideHostTest, ItemStep_GivesTheItemAndUsesItForFreeAndTheLastStepContinues)
{
    ASSERT_NE(enter(fullBoard(2, 9, "No3"), 5), nullptr);
    PlayWorld::holdScroll(scene_->ballLayer);
    PlayWorld::runSeconds(2.5f);
    CounterUtility* save = CounterUtility::getInstance();
    // Starting from 0, giving one and using one ends at 0 again, so the loaded colour is what
    // proves the use.
    save->setGameColor(0);
    scene_->maskLayer->freeItemFlag[1] = 1;
    // A copy of the queue taken before the step, for the comparison that shows nothing was added.
    const Json::Value queued = HttpGameData::getInstance()->getQueueRoot().get("data", Json::Value());
    // Play is held first, as a guide does, so that the last step has something to continue.
    scene_->gamePause();

    scene_->finishGuide(step(3, GameMaskLayer::kColorBackTag, {}, true));
    EXPECT_EQ(save->getGameColor(), 0) << "one given, one used";
    EXPECT_EQ(scene_->bulletLayer->currentBullet->logicNode->color, 7);
    EXPECT_EQ(scene_->maskLayer->freeItemFlag[1], 0);
    EXPECT_EQ(HttpGameData::getInstance()->getQueueRoot().get("data", Json::Value()), queued)
        << "the guide's free use sends no change record";
    EXPECT_FALSE(scene_->pauseOverlayLayer->isVisible()) << "the last step continues play";
}

TEST_F(GuideHostTest, ItemStep_WithoutALoadedShotKeepsTheItemGiven)
{
    ASSERT_NE(enter(fullBoard(2, 9, "No3"), 5), nullptr);
    ASSERT_EQ(scene_->bulletLayer->currentBullet, nullptr) << "the gun loads 1 s in";
    CounterUtility* save = CounterUtility::getInstance();
    save->setGameBoom(0);
    // The item is given before its use is tried. With no shot to change, the use fails and the
    // stock stays at 0 + 1 = 1 instead of losing the item.
    scene_->finishGuide(step(3, GameMaskLayer::kBoomBackTag, {}, false));
    EXPECT_EQ(save->getGameBoom(), 1);
    EXPECT_EQ(scene_->bulletLayer->currentBullet, nullptr);
}

TEST_F(GuideHostTest, HandStep_AimsAtTheCellAndFires)
{
    ASSERT_NE(enter(fullBoard(2, 9, "No3"), 2), nullptr);
    // The cell's rectangle is read first and the guide aims afterwards; a scroll in between would
    // change the direction.
    PlayWorld::holdScroll(scene_->ballLayer);
    PlayWorld::runSeconds(2.5f);
    const MapCoordinate target = makeMapCoordinate(6, 1);
    const engine::Rect cell = scene_->getGuideTouchRectByMapCoordinate(step(2, 0, {target}, false)).front();
    GameBulletLayer* launcher = scene_->bulletLayer;
    // Worked out before the launch, from the centre of the same rectangle, with the launcher's own
    // method, so a target near the side limits would be clamped alike on both sides of the
    // comparison.
    const engine::Vec2 toward = launcher->computDirection(engine::Vec2(cell.getMidX(), cell.getMidY()));
    scene_->finishGuide(step(2, 0, {target}, false));
    ASSERT_NE(launcher->currentBullet, nullptr);
    EXPECT_TRUE(launcher->currentBullet->isMoving);
    EXPECT_NEAR(launcher->currentBullet->velocity.x, toward.x, 1e-5f);
    EXPECT_NEAR(launcher->currentBullet->velocity.y, toward.y, 1e-5f);
}

}  // namespace
