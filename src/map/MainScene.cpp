#include "map/MainScene.h"

#include "map/MainLayer.h"
#include "engine/AudioEngine.h"
#include "engine/HttpClient.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

MainScene* MainScene::create()
{
    return engine::createAndInit<MainScene>();
}

MainScene::~MainScene()
{
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    // Replies of the start-up exchange still due would reach a menu that is
    // gone; the next request makes a new client.
    engine::HttpClient::destroyInstance();
}

void MainScene::onEnter()
{
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    Scene::onEnter();
    addChild(MainLayer::create());
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preloadEffect("button.mp3");
    audio->playBackgroundMusic("menu_pass.mp3", true);
}
