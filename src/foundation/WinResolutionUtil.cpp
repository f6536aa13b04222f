/*
 * Chooses how the design space fills the screen and converts positions to it. winResolution has to
 * run first: it sets winType and pixDis, which the position methods read, and until then both are
 * 0 and no centring or edge shift takes place. A layout point normally goes through
 * getPositionFromWin, which centres it, and then, if it belongs to an edge, through
 * getPositionWithRelative.
 */
#include "foundation/WinResolutionUtil.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "foundation/GameConstants.h"

namespace {

constexpr int kTallScreen = 8;
constexpr int kWideScreen = 7;
// Half of the 40 units by which the layout is wider than the design space.
constexpr float kLayoutOverhang = 20.0f;

// Pictures are made for two pixels per design unit.
constexpr float kContentScale = 2.0f;

const char* const kPictureFolders[] = {"balls/", "fonts/", "game/", "gift/",  "guide/", "level/",
                                       "loading/", "main/", "pause/", "shop/", "prop/"};

}  // namespace

void WinResolutionUtil::winResolution()
{
    engine::Director* director = engine::Director::getInstance();
    director->setProjection(engine::Projection::TwoD);
    director->setDepthTest(false);
    const float width = director->getFrameSize().width;
    const float height = director->getFrameSize().height;
    isIpad = false;
    typePathStr = "iphone-hd/";
    director->setContentScaleFactor(kContentScale);
    if (width / height <= 0.6666667f) {
        winType = kTallScreen;
        // A frame of 1000 by 2000 shows 320 by 640 design units, so pixDis is (640 - 480) / 2 =
        // 80.
        pixDis = (kDesignWidth * height / width - kDesignHeight) / 2.0f;
        director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);
    } else {
        winType = kWideScreen;
        // A frame of 1200 by 1600 shows 360 by 480 design units, so pixDis is (360 - 320) / 2 =
        // 20.
        pixDis = (kDesignHeight * width / height - kDesignWidth) / 2.0f;
        director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedHeight);
    }
    engine::log("frame size width : %f, height : %f, pixDis: %f", width, height, pixDis);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    createDirectory(files->getWritablePath() + "maps/");
    // The writable folder comes first, so a downloaded map is found before an
    // asset of the same name.
    std::vector<std::string> paths = {files->getWritablePath(), "soundMp3/", typePathStr, "aniFile/",
                                      "jsonFile/", "maps/"};
    for (const char* folder : kPictureFolders) {
        paths.push_back(typePathStr + folder);
    }
    files->setSearchPaths(paths);
}

bool WinResolutionUtil::createDirectory(const std::string& path)
{
    // mkdir drops the mode bits set in the mask, so 0777 needs it cleared. The mask belongs to the
    // whole process and is therefore restored on success and failure alike.
    const mode_t previousMask = umask(0);
    const bool isMade = mkdir(path.c_str(), 0777) == 0;
    // Saved at once, since a later call may overwrite errno.
    const int error = errno;
    umask(previousMask);
    if (isMade) {
        return true;
    }
    // EEXIST is also the answer when a plain file has that name, so the path must prove to be a
    // directory.
    struct stat status {};
    return error == EEXIST && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

engine::Vec2 WinResolutionUtil::getPositionFromWin(const engine::Vec2& layoutPoint)
{
    engine::Vec2 point(layoutPoint.x / kLayoutScale - kLayoutOverhang, layoutPoint.y / kLayoutScale);
    if (winType == kWideScreen) {
        point.x += pixDis;
    } else if (winType == kTallScreen) {
        point.y += pixDis;
    }
    return point;
}

engine::Vec2 WinResolutionUtil::getPositionScaled(const engine::Vec2& layoutPoint)
{
    return engine::Vec2(layoutPoint.x / kLayoutScale, layoutPoint.y / kLayoutScale);
}

float WinResolutionUtil::getfScaled(float layoutLength)
{
    return layoutLength / kLayoutScale;
}

engine::Vec2 WinResolutionUtil::getPositionWithRelative(const engine::Vec2& designPoint, int flags)
{
    // The point is expected to be centred already. With pixDis 80, the layout's top edge comes
    // from getPositionFromWin as 480 + 80 = 560, and kAnchorTop lifts it to 640, the top of the
    // screen. Flags for the axis that is not stretched have no effect.
    engine::Vec2 point = designPoint;
    if (winType == kTallScreen) {
        if ((flags & kAnchorTop) != 0) {
            point.y += pixDis;
        }
        if ((flags & kAnchorBottom) != 0) {
            point.y -= pixDis;
        }
    }
    if (winType == kWideScreen) {
        if ((flags & kAnchorLeft) != 0) {
            point.x -= pixDis;
        }
        if ((flags & kAnchorRight) != 0) {
            point.x += pixDis;
        }
    }
    return point;
}
