/*
 * Sets up and takes down the stage the map tests run on, and gives them ways to act on it as a
 * player would. Set-up leaves the game pointed at a closed port; a test that wants answers writes
 * its map files and then starts the server, which goes behind a recording proxy. Time passes in
 * whole frames. The save can move to a small disk and back, with the services restarted each time.
 */
#include "MapWorld.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "LocalGameServer.h"
#include "SmallDisk.h"
#include "foundation/DiskFullNotice.h"
#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/WinResolutionUtil.h"
#include "map/MainLayer.h"
#include "overlays/TipLayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/JavaBridge.h"
#include "engine/Scene.h"
#include "engine/ServerAddress.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

void MapWorld::SetUp()
{
    ChannelWorld::SetUp();
    folder_->writeLevelDatabase(numberedLevels(100));
    // Made here because the stream in putServerMap() creates a file but not a missing folder.
    std::filesystem::create_directory(folder_->file("server-maps"));
    engine::FileUtils::getInstance()->setResourceRoot(std::string(QF_BUILD_DIR) + "/assets/");
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(640.0f, 960.0f));
    WinResolutionUtil::winResolution();
    engine::JavaBridge::registerStringMethod(engine::JavaBridge::kAppActivity, "getDeviceId",
                                             [] { return std::string("map-device-1"); });
    pointAtClosedPort();
    // The caches outlive a test; each starts without another's sheets and pictures.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    stage = engine::Scene::create();
    director->runWithScene(stage);
    runFrames(1);
}

void MapWorld::TearDown()
{
    // The client's kept-alive connections go first, or the server waits them out.
    engine::HttpClient::destroyInstance();
    // The server works on files in folder_, so it closes before the base class is torn down.
    stopServer();
    ChannelWorld::TearDown();
}

void MapWorld::startServer()
{
    // The old server is gone before the new one opens the same state file. What the file holds
    // carries over, so a restarted server still knows its player.
    stopServer();
    server = std::make_unique<LocalGameServer>(folder_->file("server.sqlite"), folder_->file("server-maps"));
    // A failed assertion leaves only this function, with no proxy and the game's address
    // unchanged.
    ASSERT_GT(server->port(), 0);
    proxy = std::make_unique<RecordingProxy>(server->port());
    engine::ServerAddress::set(proxy->baseAddress());
}

void MapWorld::stopServer()
{
    engine::HttpClient::destroyInstance();
    // The proxy forwards to the server, so it stops first. Resetting an empty pointer does
    // nothing, so this may run when no server was started.
    proxy.reset();
    server.reset();
}

void MapWorld::putServerMap(int level, const std::string& bytes) const
{
    // The temporary stream closes at the end of the statement, so the file is whole before a
    // server can start on it. An existing file is overwritten.
    std::ofstream(folder_->file("server-maps/" + std::to_string(level)), std::ios::binary) << bytes;
}

void MapWorld::pointAtClosedPort()
{
    // Port 9 (discard) has no listener on a test machine: refused at once.
    engine::ServerAddress::set("http://127.0.0.1:9/services/");
}

MainLayer* MapWorld::showMainMenu()
{
    MainLayer* menu = MainLayer::create();
    stage->addChild(menu);
    return menu;
}

void MapWorld::advanceSeconds(float seconds)
{
    // Adding 0.5 rounds to the nearest frame where a bare cast would cut off: 0.45 s gives 27
    // frames, and a product of 28.9999 still gives 29.
    runFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void MapWorld::tap(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 1, centre);
    dispatcher->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 1, centre);
}

engine::Scene* MapWorld::runningScene()
{
    return engine::Director::getInstance()->getRunningScene();
}

void MapWorld::unlockLevelsUpTo(int level)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setStarAllCount(300);
    // Level 1 is left as it is: a level of 3 unlocks 2 and 3, and a level of 1 unlocks nothing.
    for (int next = 2; next <= level; ++next) {
        save->unlockLevel(next);
    }
}

void MapWorld::prepareDialogPlayer(const std::vector<const char*>& sheets)
{
    for (const char* sheet : sheets) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    TipLayer::setInstance();
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentGold(1000);
    save->setvalue(1000, "CurrentGold");
    save->setCurrentBoom(1);
    save->setvalue(1, "CurrentBoom");
    save->showNoviceGift = false;
    HeartSystemUtil::getInstance();
}

bool MapWorld::moveSaveOnto(const SmallDisk& disk)
{
    if (!disk.isMounted()) {
        return false;
    }
    // The copy comes before the new path and the restart after it, so that the services start on
    // the copied save. copy_file throws if the disk already holds a db.
    std::filesystem::copy_file(folder_->file("db"), disk.path() + "db");
    engine::FileUtils::getInstance()->setWritablePath(disk.path());
    restartServices();
    prepareDialogPlayer({});
    // The handler holds this fixture, so moveSaveBack() has to clear it before the fixture goes.
    DiskFullNotice::setHandler([this](const std::function<void()>&) { ++diskFullNotices; });
    return true;
}

void MapWorld::moveSaveBack()
{
    DiskFullNotice::setHandler(nullptr);
    restartServices();
    engine::FileUtils::getInstance()->setWritablePath(folder_->path());
}

engine::RefPtr<engine::HttpResponse> MapWorld::replyTo(const char* tag, const std::vector<char>& body)
{
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    // The new object starts with one reference and RefPtr adds its own; releasing the first leaves
    // the pointer as sole owner. The response below is treated alike.
    request->release();
    request->setTag(tag);
    engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(request.get()));
    response->release();
    response->setResponseCode(200);
    response->setResponseData(body);
    return response;
}

std::string readFileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shippedMap(int level)
{
    return readFileBytes(std::string(QF_BUILD_DIR) + "/assets/maps/" + std::to_string(level));
}
