// The files of a first start (the level database and some 250 level maps)
// written into a fresh folder each with its own sync, beside the same files
// written as one batch with a single sync: the ratio is what the batch saves.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "PeerRatios.h"
#include "engine/FileBatch.h"
#include "engine/FileUtils.h"

namespace {

constexpr int kFiles = 250;
// About a level map's size.
const std::string kContent(640, 'm');

std::string freshFolder()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qf-file-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

void BM_WriteFiles_EachSynced(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = freshFolder();
        state.ResumeTiming();
        for (int index = 0; index < kFiles; ++index) {
            engine::FileUtils::getInstance()->writeDataToFile(kContent, folder + std::to_string(index));
        }
    }
}
BENCHMARK(BM_WriteFiles_EachSynced)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_WriteFiles_OneBatch(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = freshFolder();
        state.ResumeTiming();
        engine::FileBatch batch;
        for (int index = 0; index < kFiles; ++index) {
            batch.write(kContent, folder + std::to_string(index));
        }
        batch.commit();
    }
}
BENCHMARK(BM_WriteFiles_OneBatch)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const int code = runWithPeerRatios(argc, argv,
                                       {{"250 files, one batch / each synced", "BM_WriteFiles_OneBatch/iterations:5",
                                         "BM_WriteFiles_EachSynced/iterations:5"}});
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "qf-file-bench");
    return code;
}
