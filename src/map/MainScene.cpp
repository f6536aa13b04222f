#include "map/MainScene.h"

#include "map/MainLayer.h"
#include "engine/AudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

MainScene* MainScene::create()
{
    return engine::createAndInit<MainScene>();
}

MainScene::~MainScene()
{
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    // The shared client stays: a reply still due (the queue's records, a
    // login after a refusal) is handled by the menu layer its request holds.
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
