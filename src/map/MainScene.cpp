#include "map/MainScene.h"

#include "map/MainLayer.h"
#include "engine/AudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

MainScene* MainScene::create()
{
    return engine::createAndInit<MainScene>();
}

void MainScene::onEnter()
{
    Scene::onEnter();
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    addChild(MainLayer::create());
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preloadEffect("button.mp3");
    audio->playBackgroundMusic("menu_pass.mp3", true);
}
