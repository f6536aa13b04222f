/*
 * Runs ImageLoader::loadImage() against a small resource tree and checks which pictures end up in
 * the shared texture cache. The tree mixes good lists with an empty, a broken and an absent one,
 * so the load has to carry on past each of them. FileUtils and the cache are process-wide, so the
 * test sets them up before the load and resets them afterwards.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/ImageLoader.h"
#include "SaveFolder.h"
#include "foundation/WinResolutionUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace {

const std::string kPicture = std::string(QF_TEST_DATA_DIR) + "/data/example.png";

TEST(ImageLoader, PreloadsEveryPictureOfTheSixListsAndSkipsMissingOnes)
{
    SaveFolder root;  // a scratch folder for the resource tree
    const std::string lists = root.file("jsonFile/");
    std::filesystem::create_directories(lists);
    std::filesystem::create_directories(root.file("iphone-hd/gift/"));
    std::filesystem::create_directories(root.file("iphone-hd/level/enter/"));
    // Found only through the gift folder, which is not among the search paths set below;
    // loadImage() has to add it.
    std::filesystem::copy_file(kPicture, root.file("iphone-hd/gift/gift_bg.png"));
    std::filesystem::copy_file(kPicture, root.file("iphone-hd/level/enter/enter_bg.png"));
    std::filesystem::copy_file(kPicture, root.file("iphone-hd/shop.png"));
    std::ofstream(lists + "shop_img.json") << R"({"fileName": ["shop.png", "missing.png"]})";
    std::ofstream(lists + "gift_img.json") << R"({"fileName": ["gift_bg.png"]})";
    std::ofstream(lists + "enter_img.json") << R"({"fileName": ["enter_bg.png", "shop.png"]})";
    std::ofstream(lists + "game_balls.json") << R"({"fileName": []})";
    std::ofstream(lists + "game.json") << "not json";
    // "fail_file.json" is absent.

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(root.path());
    files->setSearchPaths({"jsonFile/", "iphone-hd/"});
    WinResolutionUtil::typePathStr = "iphone-hd/";
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Textures left by other tests would spoil the exact count.
    cache->removeAllTextures();

    ImageLoader::getInstance()->loadImage();

    // Four names can be loaded from the lists, but "shop.png" stands in two of them and is cached
    // once; "missing.png" adds nothing.
    EXPECT_EQ(cache->getTextureCount(), 3u);
    EXPECT_NE(cache->getTextureForKey("gift_bg.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("enter_bg.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("shop.png"), nullptr);
    const std::vector<std::string> paths = files->getSearchPaths();
    // An ASSERT, because the indexing below would run out of range on a shorter list.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[2], "iphone-hd/level/enter/");
    EXPECT_EQ(paths[3], "iphone-hd/gift/");
    EXPECT_EQ(ImageLoader::getInstance(), ImageLoader::getInstance());

    cache->removeAllTextures();
    files->setSearchPaths({});
    files->setResourceRoot("");
}

}  // namespace
