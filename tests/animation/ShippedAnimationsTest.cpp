/*
 * Plays each animation file of the generated resource tree and fails on any assertion line or
 * missing picture in the log. The resource root and search paths are set first, then the sprite
 * sheets are loaded, and only then the animations, which look up their frames by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

namespace fs = std::filesystem;

namespace {

const std::string kTree = std::string(QF_BUILD_DIR) + "/assets/";

// The game's search paths under its resource tree.
std::vector<std::string> gameSearchPaths()
{
    std::vector<std::string> paths = {"soundMp3/", "iphone-hd/", "aniFile/", "jsonFile/"};
    for (const char* folder : {"balls/", "fonts/", "game/", "gift/", "guide/", "level/", "loading/", "main/",
                               "pause/", "shop/", "prop/"}) {
        paths.push_back(std::string("iphone-hd/") + folder);
    }
    return paths;
}

// Compares the extension exactly, with its dot, and throws if the folder does not exist. The order
// of a directory walk is unspecified, so the paths are sorted to keep runs comparable.
std::vector<fs::path> filesUnder(const std::string& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

using ShippedAnimations = AnimationFixture;

TEST_F(ShippedAnimations, EveryFileLoadsAndPlaysWithoutAnAssertion)
{
    if (!fs::is_directory(kTree + "aniFile")) {
        GTEST_SKIP() << "no generated resource tree at " << kTree;
    }
    engine::FileUtils::getInstance()->setResourceRoot(kTree);
    engine::FileUtils::getInstance()->setSearchPaths(gameSearchPaths());
    // Every sheet the screens load before they play their animations.
    for (const fs::path& sheet : filesUnder(kTree + "iphone-hd", ".plist")) {
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.string())) << sheet;
    }
    const std::vector<fs::path> files = filesUnder(kTree + "aniFile", ".json");
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        // Emptied for each file, so that a line found below belongs to the file named in the
        // trace.
        log.clear();
        const std::unique_ptr<AAObject> animation = loadFixture(file.filename().string());
        ASSERT_NE(animation->getRootNode(), nullptr);
        EXPECT_GT(animation->getAAtimeLineCount(), 0);
        bool finished = false;
        animation->setFinishHandler([&finished](AAObject*) { finished = true; });
        animation->runDefaultAction();
        // Long enough for the longest of them, looped ones included.
        for (int frame = 0; frame < frameAt(12.0) && !finished; ++frame) {
            runFrames(1);
        }
        // An animation may still be running after 12 s, which is no failure. It is stopped and its
        // root taken out of the scene before the next file is loaded.
        animation->stopDefaultAction();
        animation->getRootNode()->removeFromParentAndCleanup(true);
        EXPECT_TRUE(assertionLines().empty()) << log.text();
        EXPECT_FALSE(log.contains("no sprite frame or picture")) << log.text();
    }
}
