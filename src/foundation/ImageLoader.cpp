/*
 * Warms the shared texture cache from six JSON lists of picture names, after adding two folders to
 * the file search paths.
 */
#include "foundation/ImageLoader.h"

#include <string>

#include "foundation/GameUtil.h"
#include "foundation/WinResolutionUtil.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

namespace {

const char* const kImageLists[] = {"shop_img.json",   "gift_img.json", "enter_img.json",
                                   "game_balls.json", "game.json",     "fail_file.json"};

}  // namespace

ImageLoader* ImageLoader::getInstance()
{
    // Built on the first call and owned here, so callers must not delete it.
    static ImageLoader loader;
    return &loader;
}

void ImageLoader::loadImage()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Both paths come before the loop because names reach the cache exactly as listed, with no
    // folder added; typePathStr must be set by now.
    files->addSearchPath(WinResolutionUtil::typePathStr + "level/enter/");
    files->addSearchPath(WinResolutionUtil::typePathStr + "gift/");
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* list : kImageLists) {
        // A picture that cannot be read is skipped (the cache logs it).
        for (const std::string& name : GameUtil::getFilesNameList(list)) {
            cache->addImage(name);
        }
    }
}
