/*
 * Puts the engine's shared singletons into a known empty state around each test and steps the
 * director by hand, so that timing is exact to the frame. SetUp saves the resource root and search
 * paths before replacing them, and TearDown puts them back. The loaders place an animation's root
 * on the running scene but leave starting it to the test; runFrames then moves everything on that
 * scene.
 */
#include "AnimationFixture.h"

#include <cmath>
#include <sstream>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MainThread.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

void resetEngine()
{
    engine::MainThread::clear();
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AudioEngine::end();
}

}  // namespace

int frameAt(double seconds)
{
    // Rounding, not truncation, keeps a product that lands just below a whole number on its frame:
    // 0.75 s is frame 45.
    return static_cast<int>(std::lround(seconds * 60.0));
}

void AnimationFixture::SetUp()
{
    resetEngine();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Read before the two setters below; later, these would hold the test's own values.
    savedRoot_ = files->getResourceRoot();
    savedSearchPaths_ = files->getSearchPaths();
    files->setResourceRoot(std::string(QF_TEST_DATA_DIR) + "/data/");
    files->setSearchPaths({});
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    // This zero-length frame does not pass through runFrames, so frame_ stays 0 and the first
    // counted frame is 1.
    engine::Director::getInstance()->mainLoop(0.0f);
}

void AnimationFixture::TearDown()
{
    resetEngine();
    engine::FileUtils::getInstance()->setResourceRoot(savedRoot_);
    engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
}

std::unique_ptr<AAObject> AnimationFixture::loadFixture(const std::string& name, float speed)
{
    auto animation = std::make_unique<AAObject>();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    // A failed load is recorded but does not end the test, so the root may still be null below.
    EXPECT_TRUE(animation->initWithContentsOfFileAndSheetFileSoundFolderDelegate(path.c_str(), "", nullptr, speed))
        << name;
    if (animation->getRootNode() != nullptr) {
        scene_->addChild(animation->getRootNode());
    }
    return animation;
}

std::unique_ptr<AAObject> AnimationFixture::loadText(const std::string& text, float speed)
{
    auto animation = std::make_unique<AAObject>();
    EXPECT_TRUE(animation->initWithStrAndSheetFileSoundFolderDelegate(text.c_str(), "", nullptr, speed));
    if (animation->getRootNode() != nullptr) {
        scene_->addChild(animation->getRootNode());
    }
    return animation;
}

void AnimationFixture::runFrames(int count)
{
    for (int index = 0; index < count; ++index) {
        // Raised before the loop runs, so callbacks fired inside it read the number of their own
        // frame.
        ++frame_;
        engine::Director::getInstance()->mainLoop(kFrame);
    }
}

std::vector<std::string> AnimationFixture::playedSounds()
{
    std::vector<std::string> names;
    for (const engine::AudioEngine::PlayedSound& sound : engine::AudioEngine::getInstance()->getPlayHistory()) {
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
        // name.
        names.push_back(sound.file.substr(sound.file.find_last_of('/') + 1));
    }
    return names;
}

std::vector<std::string> AnimationFixture::assertionLines() const
{
    std::vector<std::string> lines;
    std::istringstream text(log.text());
    std::string line;
    while (std::getline(text, line)) {
        if (line.find("assertion failed: ") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

Json::Value parseJson(const std::string& text)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors << "\n" << text;
    return value;
}
