/*
 * Points the engine's file lookup at a temporary folder for the lifetime of one object, then
 * restores it.
 */
#include "SoundFolder.h"

#include <filesystem>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"

SoundFolder::SoundFolder()
    : savedRoot_(engine::FileUtils::getInstance()->getResourceRoot()),
      savedSearchPaths_(engine::FileUtils::getInstance()->getSearchPaths())
{
    engine::AudioEngine::end();
    std::filesystem::create_directories(folder_.file("soundMp3"));
    engine::FileUtils::getInstance()->setResourceRoot(folder_.path());
    engine::FileUtils::getInstance()->setSearchPaths({"soundMp3/"});
}

SoundFolder::~SoundFolder()
{
    // This body runs before folder_ is destroyed, so the player has ended and the old root is back
    // by then.
    engine::AudioEngine::end();
    engine::FileUtils::getInstance()->setResourceRoot(savedRoot_);
    engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
}
