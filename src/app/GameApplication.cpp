/*
 * Carries the game through its life cycle. The constructor prepares the confirmation queue, launch
 * sets up sound, view, first scene and purchase schedule, the background and foreground calls
 * pause and resume the running services, and the destructor saves the hearts and frees what is
 * left. The state lives in shared singletons and in GameUtil::globalSchedule, which launch creates
 * and the destructor releases. A level can also be started directly, by way of the save.
 */
#include "app/GameApplication.h"

#include <utility>

#include "play/GameScene.h"
#include "foundation/CellData.h"

#include "foundation/BilledPurchases.h"
#include "foundation/CounterUtility.h"
#include "foundation/DiskFullNotice.h"
#include "overlays/GameMaskLayer.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalSchedule.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "map/MainScene.h"
#include "shop/PopupParts.h"
#include "shop/ShopLayer.h"
#include "foundation/WinResolutionUtil.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace {

constexpr const char* kWindowTitle = "Quillfire";
constexpr double kFrameInterval = 1.0 / 60.0;

}  // namespace

GameApplication::GameApplication()
{
    HttpGameData* queue = HttpGameData::getInstance();
    // Both replay handlers are set before loadHttpData, so a replay set off by the loading would
    // find them in place.
    queue->setHeartSaleReplay(&ShopLayer::grantReplayedHeartSale);
    // A sign-in or video reward the server made while its answer was lost:
    // granted as that answer would have, with nothing queued for it.
    queue->setGrantReplay(&PopupParts::grantItem);
    queue->loadHttpData();
    DiskFullNotice::setHandler([](const std::function<void()>& onClosed) {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            PopupParts::addTip(scene, DiskFullNotice::kText, onClosed);
        } else {
            // With no running scene there is no tip to close, so the callback runs at once and
            // whoever waits for it can go on.
            onClosed();
        }
    });
}

GameApplication::~GameApplication()
{
    // The heart time is saved before any service goes, since the instance that holds it is
    // destroyed just below.
    HeartSystemUtil::getInstance()->saveTime();
    CounterUtility::destroyInstance();
    HeartSystemUtil::destroyInstance();
    HttpGameData::destroyInstance();
    BilledPurchases::destroyInstance();
    DiskFullNotice::setHandler(nullptr);
    engine::AudioEngine::end();
    if (GameUtil::globalSchedule != nullptr) {
        GameUtil::globalSchedule->release();
        // Cleared as well as released: GlobalMessageDelegate's destructor and
        // GameNativeCallbacks::buyOver test this pointer for null, and a stale one would pass
        // their test.
        GameUtil::globalSchedule = nullptr;
    }
}

void GameApplication::initGLContextAttrs()
{
    engine::GLContextAttrs attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attributes);
}

float GameApplication::volumeOfFlag(const char* key)
{
    // A flag that was never stored reads as true, so sound is on by default. The volume is all or
    // nothing.
    return engine::UserDefault::getInstance()->getBoolForKey(key, true) ? 1.0f : 0.0f;
}

bool GameApplication::applicationDidFinishLaunching()
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(volumeOfFlag("isMusicOpen"));
    audio->setEffectsVolume(volumeOfFlag("isSoundOpen"));
    engine::log("launch: music volume %.0f, effects volume %.0f",
                static_cast<double>(audio->getBackgroundMusicVolume()),
                static_cast<double>(audio->getEffectsVolume()));

    engine::Director* director = engine::Director::getInstance();
    if (director->getOpenGLView() == nullptr) {
        director->setOpenGLView(engine::GLView::create(kWindowTitle));
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    // The resolution is settled before MainScene is created, so the scene is built on the final
    // sizes.
    WinResolutionUtil::winResolution();
    director->runWithScene(MainScene::create());
    BilledPurchases::getInstance()->resumeOwed();

    // A second launch would find the earlier schedule here; its reference is given back before the
    // pointer is overwritten. The reference from new belongs to this pointer until the destructor
    // releases it.
    if (GameUtil::globalSchedule != nullptr) {
        GameUtil::globalSchedule->release();
    }
    GameUtil::globalSchedule = new GlobalSchedule();
    GameUtil::globalSchedule->start();
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
    HeartSystemUtil::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    // Without a level's HUD there is nothing more to pause.
    if (GameMaskLayer* hud = GameMaskLayer::getInstance()) {
        hud->pauseForBackground();
    }
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    HeartSystemUtil::getInstance()->resume();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    // The flag is read again because GameNativeCallbacks::openSound and closeSound only store it;
    // a change made while the game was away takes effect here.
    engine::AudioEngine::getInstance()->setEffectsVolume(volumeOfFlag("isSoundOpen"));
}

bool GameApplication::startLevel(int level)
{
    CounterUtility* save = CounterUtility::getInstance();
    engine::RefPtr<CellData> record = save->getCellInfoOf(level);
    // An empty map name marks a level the database lacks. The return comes before the first
    // setter, so a refused level leaves the stocks and the current round as they were.
    if (record->mapName.empty()) {
        engine::log("level %d: not in the level database", level);
        return false;
    }
    // Stored as the entry dialog stores them: the level's start reads the
    // in-level stocks back from the save.
    save->setGameBoom(save->getCurrentBoom());
    save->setGameColor(save->getCurrentColor());
    save->setGameMock(save->getCurrentMock());
    save->setvalue(save->getGameBoom(), "GameBoom");
    save->setvalue(save->getGameColor(), "GameColor");
    save->setvalue(save->getGameMock(), "GameMock");
    // The round's record is handed over before GameScene is created, so the new scene starts with
    // this level's record. It is moved away here, so any use of it has to come earlier.
    save->setCurrentRoundInfo(std::move(record));
    engine::Director::getInstance()->replaceScene(GameScene::create());
    return true;
}
