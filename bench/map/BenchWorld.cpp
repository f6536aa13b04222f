#include "BenchWorld.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

BenchWorld::BenchWorld()
{
    const char* chosen = std::getenv("QF_BENCH_DIR");
    const std::filesystem::path base = chosen != nullptr ? chosen : std::filesystem::current_path();
    folder_ = (base / ("qf-map-bench-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder_ + "maps");
    std::filesystem::copy_file(resourceFolder() + "db", folder_ + "db");
    engine::Log::setEchoToStderr(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(folder_);
    files->setResourceRoot(resourceFolder());
    engine::Director::getInstance()->setFrameSize(engine::Size(640.0f, 960.0f));
    WinResolutionUtil::winResolution();
    CounterUtility::getInstance();
}

BenchWorld::~BenchWorld()
{
    engine::Director::getInstance()->reset();
    CounterUtility::destroyInstance();
    std::filesystem::remove_all(folder_);
}

std::string BenchWorld::resourceFolder()
{
    return std::string(QF_BUILD_DIR) + "/assets/";
}
