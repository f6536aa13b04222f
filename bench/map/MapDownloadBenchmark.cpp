// The start-up exchange's map download: a map list of the 100 shipped maps,
// each checked by the board's own reader and written into the maps folder,
// beside writing the same bytes unchecked in the same folder and run. The
// whole list is handled inside one reply handler on the main thread, so it
// should stay a small part of the start-up.
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include "BenchWorld.h"
#include "map/DownloadedMaps.h"
#include "engine/FileUtils.h"

namespace {

constexpr int kShippedMaps = 100;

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

Json::Value shippedMapList()
{
    Json::Value list(Json::arrayValue);
    for (int level = 1; level <= kShippedMaps; ++level) {
        Json::Value entry(Json::objectValue);
        entry["small_level"] = level;
        entry["map_data"] = hexOf(readFile(BenchWorld::resourceFolder() + "maps/" + std::to_string(level)));
        list.append(entry);
    }
    return list;
}

void BM_MapListCheckedAndWritten(benchmark::State& state)
{
    const BenchWorld world;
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
    const BenchWorld world;
    std::string maps[kShippedMaps];
    for (int level = 1; level <= kShippedMaps; ++level) {
        maps[level - 1] = readFile(BenchWorld::resourceFolder() + "maps/" + std::to_string(level));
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
