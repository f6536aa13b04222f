/*
 * Builds and tears down the world a play test runs in, so that each test meets the same screen,
 * clock, counters and scene. One-time setup sits in a static Services object made on the first
 * prepare(), while resetStage() and clearStage() undo what one test could leave for the next. A
 * level takes two parts: a map file in the writable folder, and a CellData record naming it that
 * becomes CounterUtility's current round. Both must be in place before the layers are created.
 * Tests either assemble the layers through startField() or let a scene load itself through
 * enterLevel() or enterShippedLevel().
 */
#include "PlayWorld.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "BoardTestSupport.h"
#include "TempFolder.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MainThread.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/CellData.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "map/LoadingLayer.h"
#include "play/GameBackgroundLayer.h"
#include "play/GameBallLayer.h"
#include "play/GameEffectsLayer.h"
#include "play/GameScene.h"

namespace playtest {

namespace {

constexpr std::int64_t kPinnedSeconds = 1700000000;
// setLevel() and setRealLevel() both write to this one name, so a new board replaces the last one.
const char* const kMapName = "play-test.map";
const char* const kSheets[] = {"balls.plist",   "goldballs.plist", "bossballs.plist", "boomeffect.plist",
                               "gameui.plist",  "friend.plist",    "bossplist.plist"};

class Services {
public:
    Services()
    {
        const std::string assets = std::string(QF_BUILD_DIR) + "/assets/";
        std::error_code error;
        // The error_code overload reports a failed copy without throwing, so without a database
        // the constructor ends early, with isReady_ still false and the engine's paths untouched.
        std::filesystem::copy_file(assets + "db", folder_.file("db"), error);
        if (error) {
            std::fprintf(stderr, "play tests: no generated level database in %s\n", assets.c_str());
            return;
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(folder_.path());
        files->setResourceRoot(assets);
        fitScreen();
        // The sheets are bare file names, so the resource root has to be set before this line; &&
        // skips them when there is no tuning.
        isReady_ = ConfigUtility::getInstence() != nullptr && loadSheets();
    }
    // A destructor's body runs before its members are destroyed, so CounterUtility goes while
    // folder_ still exists.
    ~Services() { CounterUtility::destroyInstance(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    bool isReady() const { return isReady_; }

    // Needed again before each test, because a test may leave another frame size behind, as the
    // scroll tests do with 640 x 1136.
    static void fitScreen()
    {
        engine::Director::getInstance()->setFrameSize(engine::Size(640.0f, 960.0f));
        WinResolutionUtil::winResolution();
    }

    static bool loadSheets()
    {
        for (const char* sheet : kSheets) {
            if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) {
                std::fprintf(stderr, "play tests: no sprite sheet %s\n", sheet);
                return false;
            }
        }
        return true;
    }

private:
    TempFolder folder_{"play-tests"};
    bool isReady_ = false;
};

const Services& services()
{
    // Built by the first call and kept until the process exits. A failed setup is not retried: the
    // constructor has still returned normally, so later prepare() calls give the same false.
    static const Services instance;
    return instance;
}

}  // namespace

bool PlayWorld::prepare()
{
    return services().isReady();
}

GameScene* PlayWorld::resetStage()
{
    // This has to come first: clearStage() also puts the clock back on system time and would undo
    // the pin set below.
    clearStage();
    Services::fitScreen();
    engine::Clock::setFixedTime(kPinnedSeconds);
    engine::AudioEngine::getInstance()->clearPlayHistory();
    CounterUtility::getInstance()->roundInfoclear();
    GameScene* scene = GameScene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // A frame of zero seconds lets the director take up the new scene without game time passing.
    engine::Director::getInstance()->mainLoop(0.0f);
    // The tests build the layers they need themselves, on the sheets the
    // scene's entrance let go.
    scene->removeChildByTag(LoadingLayer::kTag, true);
    Services::loadSheets();
    return scene;
}

void PlayWorld::clearStage()
{
    engine::MainThread::clear();
    engine::Director::getInstance()->reset();
    // The running round is held by CounterUtility, not by the scene, so emptying the stage alone
    // would let it reach the next test.
    CounterUtility::getInstance()->setCurrentRoundInfo(nullptr);
    engine::Clock::useSystemTime();
}

void PlayWorld::resetSave()
{
    // Progress lives both in this instance and on disk, so both go; with the error_code overload a
    // failed removal does not throw.
    CounterUtility::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove(engine::FileUtils::getInstance()->getWritablePath() + "usr", ignored);
}

void PlayWorld::setLevel(const std::vector<std::string>& rowsTopDown, int levelNum)
{
    const std::vector<unsigned char> bytes = boardtest::mapPicture(rowsTopDown);
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "maps/" + kMapName;
    // The stream is a temporary, closed at the end of this statement, so the map is on disk before
    // the record naming it becomes current. Opening it truncates the file, so a smaller board
    // leaves no tail of a larger one.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    // Unlike the database record in setRealLevel(), this one is new: apart from the two fields set
    // here it holds CellData's initial values.
    auto record = engine::RefPtr<CellData>::adopt(new CellData());
    record->levelNum = levelNum;
    record->mapName = kMapName;
    CounterUtility::getInstance()->setCurrentRoundInfo(std::move(record));
}

GameBallLayer* PlayWorld::startField(GameScene* scene, const std::vector<std::string>& rowsTopDown, int levelNum,
                                     HudView* hud, const std::function<void(CellData&)>& adjust)
{
    setLevel(rowsTopDown, levelNum);
    if (adjust) {
        adjust(*CounterUtility::getInstance()->currentRoundInfo);
    }
    scene->backgroundLayer = GameBackgroundLayer::create();
    scene->ballLayer = GameBallLayer::create();
    scene->effectsLayer = GameEffectsLayer::create();
    scene->effectsLayer->gameScene = scene;
    scene->addChild(scene->backgroundLayer, 0, 151);
    scene->addChild(scene->ballLayer, 1, 152);
    scene->addChild(scene->effectsLayer, 3, 154);
    // Started last, once all three layers exist, are on the scene and the effects layer knows its
    // scene.
    scene->ballLayer->startWithScene(scene, scene->effectsLayer, hud, scene->backgroundLayer);
    return scene->ballLayer;
}

void PlayWorld::setRealLevel(const std::vector<std::string>& rowsTopDown, int levelNum,
                             const std::function<void(CellData&)>& adjust)
{
    const std::vector<unsigned char> bytes = boardtest::mapPicture(rowsTopDown);
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "maps/" + kMapName;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    CounterUtility* save = CounterUtility::getInstance();
    engine::RefPtr<CellData> record = save->getCellInfoOf(levelNum);
    // Replaces the name of the level's own map, which would otherwise be played instead of this
    // board. It is set before adjust runs, so adjust can still override it.
    record->mapName = kMapName;
    if (adjust) {
        adjust(*record);
    }
    save->setCurrentRoundInfo(std::move(record));
}

namespace {

GameScene* enterRunningLevel()
{
    GameScene* scene = GameScene::create();
    engine::Director::getInstance()->replaceScene(scene);
    // The limit of 120 frames at 1/60 s is 2 s of game time; the loop ends at the first frame that
    // brings the ball layer.
    for (int frame = 0; frame < 120 && scene->ballLayer == nullptr; ++frame) {
        PlayWorld::runFrames(1);
    }
    // ASSERT_NE would need a void function, so the failure is recorded here and the caller gets
    // null.
    EXPECT_NE(scene->ballLayer, nullptr) << "the level's loading never ended";
    return scene->ballLayer != nullptr ? scene : nullptr;
}

}  // namespace

GameScene* PlayWorld::enterLevel(const std::vector<std::string>& rowsTopDown, int levelNum,
                                 const std::function<void(CellData&)>& adjust)
{
    setRealLevel(rowsTopDown, levelNum, adjust);
    return enterRunningLevel();
}

GameScene* PlayWorld::enterShippedLevel(int levelNum)
{
    CounterUtility* save = CounterUtility::getInstance();
    engine::RefPtr<CellData> record = save->getCellInfoOf(levelNum);
    const std::string maps = engine::FileUtils::getInstance()->getWritablePath() + "maps/";
    std::error_code error;
    // Overwriting lets the same level be entered more than once, when its map already lies in the
    // folder.
    std::filesystem::copy_file(std::string(QF_BUILD_DIR) + "/assets/maps/" + record->mapName, maps + record->mapName,
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << "no shipped map " << record->mapName;
    save->setCurrentRoundInfo(std::move(record));
    return enterRunningLevel();
}

std::vector<std::string> fullBoard(int rows, int cols, const std::string& token)
{
    std::string row;
    for (int column = 0; column < cols; ++column) {
        row += token + ' ';
    }
    return std::vector<std::string>(static_cast<std::size_t>(rows), row);
}

void PlayWorld::holdScroll(GameBallLayer* field)
{
    // The speed is tiny rather than zero, since zero is what an expired override leaves behind. At
    // this rate 10 s move the field 0.00001 units.
    field->speedOverride = 1.0e-6f;
    field->speedOverrideTime = 1.0e9f;
}

std::vector<std::string> friendOnlyBoard()
{
    std::vector<std::string> board = fullBoard(12, 9, "Nd0");
    board.front() = "Nd0 Nd0 Nd0 Nd0 Ky0 Nd0 Nd0 Nd0 Nd0";
    return board;
}

void PlayWorld::runFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        engine::Director::getInstance()->mainLoop(kFrame);
    }
}

void PlayWorld::runSeconds(float seconds)
{
    // Rounds to the nearest frame, so a quotient just under a whole number loses none: 0.5 s gives
    // 30 frames, 0.01 s gives 1 and 0.005 s gives 0.
    runFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

}  // namespace playtest
