// Arbitrary bytes as an animation file: loaded, built, played a few frames on
// the headless stage, stopped and freed. Nothing may crash, throw, hang or
// trip a sanitizer, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPlayed = 20;

engine::Scene* stage()
{
    static engine::Scene* const scene = [] {
        engine::Log::setEchoToStderr(false);
        engine::Scene* created = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(created);
        engine::Director::getInstance()->mainLoop(0.0f);
        return created;
    }();
    return scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Scene* scene = stage();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        AAObject animation;
        if (animation.initWithStrAndSheetFileSoundFolderDelegate(text.c_str(), "", nullptr, 1.0f)) {
            scene->addChild(animation.getRootNode());
            animation.setFinishHandler([](AAObject* self) { self->runDefaultAction(); });
            animation.runDefaultAction();
            animation.getNodeByTag(0);
            animation.getNodeByName("no name");
            for (int frame = 0; frame < kFramesPlayed; ++frame) {
                engine::Director::getInstance()->mainLoop(kFrame);
            }
            animation.stopDefaultAction();
            animation.getRootNode()->removeFromParentAndCleanup(true);
        }
    }
    engine::Director::getInstance()->mainLoop(0.0f);
    engine::AudioEngine::getInstance()->clearPlayHistory();
    return 0;
}
