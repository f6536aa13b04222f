// The cell searches a shot runs on a full board of 9 columns and 40 rows,
// beside a plain flood fill over an array of colours as the baseline: the
// ratio is what the node model costs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "PeerRatios.h"
#include "foundation/ConfigUtility.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "engine/FileUtils.h"

namespace {

constexpr int kRows = 40;
constexpr int kCols = 9;

// The save the board touches lives in a folder of its own for the run.
class BenchServices {
public:
    BenchServices() : folder_(1)
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(QF_BUILD_DIR) + "/assets");
        files->setSearchPaths({"iphone-hd/balls"});
        isReady_ = !folder_.path().empty() && ConfigUtility::getInstence() != nullptr;
    }

    bool isReady() const { return isReady_; }

private:
    BenchFolder folder_;
    bool isReady_ = false;
};

bool servicesReady()
{
    static const BenchServices services;
    return services.isReady();
}

// Colours 0 to 4 from a fixed linear congruential sequence, or one colour
// throughout.
std::vector<int> boardColours(bool isOneColour)
{
    std::vector<int> colours;
    std::uint32_t state = 12345;
    for (int i = 0; i < kRows * kCols; ++i) {
        state = state * 1103515245u + 12345u;
        colours.push_back(isOneColour ? 2 : static_cast<int>((state >> 16) % 5));
    }
    return colours;
}

LogicMap* makeFullBoard(const std::vector<int>& colours)
{
    std::vector<unsigned char> bytes;
    for (const int value : {kRows, kCols}) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    }
    for (const int colour : colours) {
        bytes.insert(bytes.end(), {'N', 'o', static_cast<unsigned char>('0' + colour)});
    }
    return new LogicMap(bytes, false, "bench");
}

class FullBoard : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override
    {
        if (!servicesReady()) {
            state.SkipWithError("no tuning: build the resource tree first");
            return;
        }
        map = makeFullBoard(boardColours(state.range(0) != 0));
    }
    void TearDown(benchmark::State&) override
    {
        if (map) {
            map->release();
            map = nullptr;
        }
    }

    LogicMap* map = nullptr;
};

// range(0): 0 mixed colours, 1 a single colour (the clear takes the board).
BENCHMARK_DEFINE_F(FullBoard, ClearSet)(benchmark::State& state)
{
    int start = 0;
    for (auto _ : state) {
        // The cells a shot lands in: the bottom rows.
        const MapCoordinate cell = makeMapCoordinate(start % kCols, (start / kCols) % 4);
        benchmark::DoNotOptimize(map->getClearSetOf(cell));
        ++start;
    }
}
BENCHMARK_REGISTER_F(FullBoard, ClearSet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every ball is held: the search marks the whole board.
BENCHMARK_DEFINE_F(FullBoard, DropSet)(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->getDropSetWithSafeLine(3 + 2));
    }
}
BENCHMARK_REGISTER_F(FullBoard, DropSet)->Arg(0)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(FullBoard, BoomSet)(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->getBoomSetOf(makeMapCoordinate(4, 2), 3));
    }
}
BENCHMARK_REGISTER_F(FullBoard, BoomSet)->Arg(0)->Unit(benchmark::kMicrosecond);

// The baseline: a breadth-first flood fill of one colour over a plain array
// with the same neighbours, as a search with no node model would do it.
void PlainFloodFillBaseline(benchmark::State& state)
{
    const std::vector<int> colours = boardColours(state.range(0) != 0);
    int start = 0;
    for (auto _ : state) {
        std::array<bool, kRows * kCols> seen{};
        std::vector<int> queue;
        const int first = (start % kCols) + ((start / kCols) % 4) * kCols;
        queue.push_back(first);
        seen[static_cast<std::size_t>(first)] = true;
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const int x = queue[next] % kCols;
            const int y = queue[next] / kCols;
            const int shift = y % 2;
            const int around[6][2] = {{x - 1 + shift, y + 1}, {x + shift, y + 1}, {x - 1, y},
                                      {x + 1, y},             {x - 1 + shift, y - 1}, {x + shift, y - 1}};
            for (const auto& [nx, ny] : around) {
                const int index = nx + ny * kCols;
                if (nx >= 0 && nx < kCols && ny >= 0 && ny < kRows && !seen[static_cast<std::size_t>(index)] &&
                    colours[static_cast<std::size_t>(index)] == colours[static_cast<std::size_t>(first)]) {
                    seen[static_cast<std::size_t>(index)] = true;
                    queue.push_back(index);
                }
            }
        }
        benchmark::DoNotOptimize(queue);
        ++start;
    }
}
BENCHMARK(PlainFloodFillBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWithPeerRatios(
        argc, argv,
        {{"clear set, mixed colours / flood fill", "FullBoard/ClearSet/0", "PlainFloodFillBaseline/0"},
         {"clear set, one colour / flood fill", "FullBoard/ClearSet/1", "PlainFloodFillBaseline/1"}});
}
