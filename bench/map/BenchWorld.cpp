/*
 * Builds a benchmark's world by filling its own folder first, then pointing the engine's
 * singletons at the resources.
 */
#include "BenchWorld.h"

#include <filesystem>

#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

BenchWorld::BenchWorld() : folder_(0)
{
    std::filesystem::create_directories(folder_.path() + "maps");
    // Throws if the source is missing or the target exists, before any singleton is touched.
    std::filesystem::copy_file(resourceFolder() + "db", folder_.path() + "db");
    engine::FileUtils::getInstance()->setResourceRoot(resourceFolder());
    engine::Director::getInstance()->setFrameSize(engine::Size(640.0f, 960.0f));
    WinResolutionUtil::winResolution();
    CounterUtility::getInstance();
}

BenchWorld::~BenchWorld()
{
    // Members are destroyed after this body, so the reset still has folder_.
    engine::Director::getInstance()->reset();
}

std::string BenchWorld::resourceFolder()
{
    return std::string(QF_BUILD_DIR) + "/assets/";
}
