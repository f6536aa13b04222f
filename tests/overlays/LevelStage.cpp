/*
 * Builds a level without a window and gives tests the means to drive it. SetUp prepares the level
 * records, resources, screen, server address and video hook; enterLevel then builds a scene from
 * the save and points scene, hud and overlay at it. The field and the gun work on that scene, so
 * they come after enterLevel, while levels and stocks are written to the save and can be set
 * before it. Game time moves through frames that the test runs, and checks read the log, the sound
 * history and the running scene.
 */
#include "LevelStage.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <utility>

#include "board/LogicNode.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/ServerAddress.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "map/LevelScene.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "play/Bullet.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameEffectsLayer.h"
#include "play/GameScene.h"

namespace {

// What the level's loading screen adds before the layers are built.
const char* const kLevelSheets[] = {"shopplist.plist",     "balls.plist",         "goldballs.plist",
                                    "boomeffect.plist",    "bossballs.plist",     "bossover.plist",
                                    "bossplist.plist",     "friend.plist",        "gameui.plist",
                                    "gunnerbird.plist",    "gunnerpig.plist",     "progressplist.plist",
                                    "guideplist.plist",    "failureplist.plist",  "fsbuttons.plist",
                                    "successplist.plist",  "buyweapon.plist"};

}  // namespace

// The base class goes first because the folder used just below is its own. The resource root is
// set before the sheets are loaded, since they are found through it.
void LevelStage::SetUp()
{
    FoundationWorld::SetUp();
    // This stops just the echo; missingLines still reads the log's text through log_.
    engine::Log::setEchoToStderr(false);
    folder_->writeLevelDatabase(numberedLevels(100));
    engine::FileUtils::getInstance()->setResourceRoot(std::string(QF_BUILD_DIR) + "/assets/");
    engine::Director::getInstance()->setFrameSize(engine::Size(640.0f, 960.0f));
    WinResolutionUtil::winResolution();
    // Port 9 (discard) has no listener: a request fails at once.
    engine::ServerAddress::set("http://127.0.0.1:9/services/");
    // Starting a video just raises the counter. A test ends the video itself through
    // GameNativeCallbacks::finishVideo, so it can check the state in between.
    engine::JavaBridge::registerVoidMethod(engine::JavaBridge::kAppActivity, "initUnitVideo",
                                           [this] { ++videosStarted; });
    for (const char* sheet : kLevelSheets) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    // Cleared last, so timesPlayed counts the sounds of the test and none from the setup.
    engine::AudioEngine::getInstance()->clearPlayHistory();
}

// The three pointers do not own their nodes, so they are dropped before the base class takes its
// world down.
void LevelStage::TearDown()
{
    scene = nullptr;
    hud = nullptr;
    overlay = nullptr;
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    FoundationWorld::TearDown();
}

// The star total is in place before the unlocking starts. Level 1 is skipped, so 10 makes nine
// unlock calls and 1 makes none.
void LevelStage::unlockLevelsUpTo(int level)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setStarAllCount(300);
    for (int next = 2; next <= level; ++next) {
        save->unlockLevel(next);
    }
}

// Each call replaces scene, hud and overlay, so a test that enters several levels must read these
// members again and not keep old copies.
void LevelStage::enterLevel(int level, const std::function<void(CellData&)>& adjust)
{
    CounterUtility* save = CounterUtility::getInstance();
    engine::RefPtr<CellData> record = save->getCellInfoOf(level);
    if (adjust) {
        adjust(*record);
    }
    // The adjusted record becomes the current round before any layer is created, so the layers are
    // built for the right level. The local pointer is given away here and must not be used
    // afterwards.
    save->setCurrentRoundInfo(std::move(record));
    scene = GameScene::create();
    scene->setMaxUnlockLevel(save->getMaxUnlockLevel());
    scene->ballLayer = GameBallLayer::create();
    scene->bulletLayer = GameBulletLayer::create();
    scene->effectsLayer = GameEffectsLayer::create();
    // The z-orders run from 1 for the balls to 5 for the overlay, so the HUD lies over the play
    // layers and the overlay over the HUD. Tests place guides at 6 and panels at 7 on top of
    // these.
    scene->addChild(scene->ballLayer, 1, 152);
    scene->addChild(scene->bulletLayer, 2, 153);
    scene->addChild(scene->effectsLayer, 3, 154);
    hud = GameMaskLayer::create();
    hud->gameScene = scene;
    scene->maskLayer = hud;
    scene->addChild(hud, 4, 155);
    overlay = GamePauseLayer::create();
    overlay->gameScene = scene;
    scene->pauseOverlayLayer = overlay;
    scene->addChild(overlay, 5, 156);
    engine::Director* director = engine::Director::getInstance();
    // The first level of a test starts the director; later ones, as in tests that loop over cases,
    // replace the scene already running.
    if (director->getRunningScene() != nullptr) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    // One frame lets the director take up the new scene before the HUD is refreshed and its
    // buttons are turned on.
    runFrames(1);
    hud->update();
    hud->setPauseButton(true);
    hud->setWeaponButton(true);
}

void LevelStage::startField(int level)
{
    const std::string maps = engine::FileUtils::getInstance()->getWritablePath() + "maps/";
    std::filesystem::create_directories(maps);
    // The map file is named by the bare level number, such as maps/10. Overwriting is needed
    // because a test may start the same level several times, and copy_file fails by default when
    // the target exists.
    std::filesystem::copy_file(std::string(QF_BUILD_DIR) + "/assets/maps/" + std::to_string(level),
                               maps + std::to_string(level), std::filesystem::copy_options::overwrite_existing);
    scene->ballLayer->startWithScene(scene, scene->effectsLayer, hud, nullptr);
    scene->bulletLayer->ballLayer = scene->ballLayer;
}

// Each release gives up the reference held here once the next owner has the object: the node after
// the bullet is made from it, the bullet after the layer has it as a child. Releasing earlier
// could free them too soon.
void LevelStage::loadGun(const char* token, int colour)
{
    LogicNode* node = LogicNode::nodeWithTexture(token, colour, nullptr);
    Bullet* shot = Bullet::initBulletWithLogicNode(node, scene->bulletLayer);
    node->release();
    scene->bulletLayer->addChild(shot);
    shot->release();
    scene->bulletLayer->currentBullet = shot;
}

// These are the stocks used during a level, kept apart from the stored ones that getCurrentColor
// and its like return.
void LevelStage::setStocks(int bombs, int colourBalls, int pathMarkers)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setGameBoom(bombs);
    save->setGameColor(colourBalls);
    save->setGameMock(pathMarkers);
}

// Both phases use touch id 0 and no frame runs between them. Whatever an action does over time
// shows after the test has run more frames.
void LevelStage::tap(const engine::Vec2& point)
{
    engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
    touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 0, point);
    touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 0, point);
}

// Rounds to the nearest frame, so a product that falls just short of a whole number, such as
// 95.999 for 1.6 s, does not lose one.
void LevelStage::runSeconds(float seconds)
{
    runFrames(static_cast<int>(std::lround(seconds * 60.0f)));
}

// A line with several of the fragments is listed once. Tests compare the list with an empty one,
// so a failure prints the lines themselves.
std::vector<std::string> LevelStage::missingLines() const
{
    std::vector<std::string> lines;
    std::istringstream text(log_->text());
    for (std::string line; std::getline(text, line);) {
        if (line.find("missing") != std::string::npos || line.find("no file") != std::string::npos ||
            line.find("no picture") != std::string::npos || line.find("no sprite frame") != std::string::npos ||
            line.find("no node") != std::string::npos || line.find("lacks") != std::string::npos ||
            line.find("no glyph") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

void LevelStage::expectMapOpened(int world, bool walks, int level)
{
    const auto* map = dynamic_cast<const LevelScene*>(engine::Director::getInstance()->getRunningScene());
    // The cast gives null for another kind of scene. The assertion then leaves this helper before
    // the pointer is used, but the calling test goes on.
    ASSERT_NE(map, nullptr) << "the level map is not running";
    EXPECT_EQ(map->getLevelType(), world);
    EXPECT_EQ(map->getIsNeedMove(), walks);
    EXPECT_EQ(map->getNextLevel(), level);
}

// Matches part of the path, so a bare name such as "win3.mp3" is enough.
int LevelStage::timesPlayed(const std::string& sound)
{
    int times = 0;
    for (const auto& played : engine::AudioEngine::getInstance()->getPlayHistory()) {
        times += played.file.find(sound) != std::string::npos ? 1 : 0;
    }
    return times;
}
