// The start-up exchange's map download: a map list of the 100 shipped maps,
// each checked by the board's own reader and written into the maps folder,
// beside writing the same bytes unchecked in the same folder and run. The
// whole list is handled inside one reply handler on the main thread, so it
// should stay a small part of the start-up.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>
#include <json/value.h>
#include <unistd.h>

#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "map/DownloadedMaps.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr int kShippedMaps = 100;

std::string resourceFolder()
{
    return std::string(QF_BUILD_DIR) + "/assets/";
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string hexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        hex.push_back(digits[(static_cast<unsigned char>(byte) >> 4) & 0xf]);
        hex.push_back(digits[static_cast<unsigned char>(byte) & 0xf]);
    }
    return hex;
}

// A writable folder on the disk the game writes to, with the shipped level
// database, freed when the benchmark ends.
class BenchFolder {
public:
    BenchFolder()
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
        // The game's search paths, where the board's tuning finds its measuring picture.
        engine::Director::getInstance()->setFrameSize(engine::Size(640.0f, 960.0f));
        WinResolutionUtil::winResolution();
        CounterUtility::getInstance();
    }
    ~BenchFolder()
    {
        CounterUtility::destroyInstance();
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

Json::Value shippedMapList()
{
    Json::Value list(Json::arrayValue);
    for (int level = 1; level <= kShippedMaps; ++level) {
        Json::Value entry(Json::objectValue);
        entry["small_level"] = level;
        entry["map_data"] = hexOf(readFile(resourceFolder() + "maps/" + std::to_string(level)));
        list.append(entry);
    }
    return list;
}

void BM_MapListCheckedAndWritten(benchmark::State& state)
{
    const BenchFolder folder;
    const Json::Value list = shippedMapList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DownloadedMaps::writeAll(list));
    }
    state.SetItemsProcessed(state.iterations() * kShippedMaps);
}
BENCHMARK(BM_MapListCheckedAndWritten)->Unit(benchmark::kMillisecond);

// The peer: the same bytes written the same way, with no check.
void BM_MapListWrittenUnchecked(benchmark::State& state)
{
    const BenchFolder folder;
    std::string maps[kShippedMaps];
    for (int level = 1; level <= kShippedMaps; ++level) {
        maps[level - 1] = readFile(resourceFolder() + "maps/" + std::to_string(level));
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (auto _ : state) {
        for (int level = 1; level <= kShippedMaps; ++level) {
            benchmark::DoNotOptimize(files->writeDataToFile(maps[level - 1], DownloadedMaps::pathOf(level)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kShippedMaps);
}
BENCHMARK(BM_MapListWrittenUnchecked)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
