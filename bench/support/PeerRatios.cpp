/*
 * Runs the selected benchmarks through a console reporter that also keeps the time of each
 * repetition by benchmark name, then looks up both sides of each pair and prints how they compare.
 * The reporter has to see the whole run before the first pair is printed, since a peer may run
 * after its figure.
 */
#include "PeerRatios.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

namespace {

// Seconds per iteration of each repetition of every benchmark, by name.
class RepetitionTimes : public benchmark::ConsoleReporter {
public:
    // Plain text: the figures are read from logs as often as from a terminal.
    RepetitionTimes() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows such as the mean or deviation also come through here; counted as
            // repetitions they would skew the medians.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                // The accumulated time covers all iterations of the run: 2 s over 1000 iterations
                // is stored as 0.002.
                seconds_[run.benchmark_name()].push_back(run.real_accumulated_time /
                                                         static_cast<double>(run.iterations));
            }
        }
    }

    const std::vector<double>* find(const std::string& name) const
    {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, std::vector<double>> seconds_;
};

// Takes a copy because sorting must not disturb the repetition order that printPair pairs by. The
// list must not be empty. {10, 1, 4, 2} gives (2 + 4) / 2 = 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Picks the largest unit that gives at least 1, with nanoseconds for the rest, and cuts the number
// to six characters: 0.0025 becomes "2.5000 ms".
std::string readable(double seconds)
{
    const struct {
        double scale;
        const char* unit;
    } units[] = {{1.0, "s"}, {1e-3, "ms"}, {1e-6, "us"}};
    for (const auto& [scale, unit] : units) {
        if (seconds >= scale) {
            return std::to_string(seconds / scale).substr(0, 6) + " " + unit;
        }
    }
    return std::to_string(seconds / 1e-9).substr(0, 6) + " ns";
}

// The ratio shown is the median of the ratios, not the ratio of the medians: figures {2, 9} over
// peers {1, 3} give 2 and 3, so 2.5, while the medians shown beside it are 5.5 and 2.
void printPair(const PeerPair& pair, const std::vector<double>& figure, const std::vector<double>& peer)
{
    std::vector<double> ratios;
    for (std::size_t index = 0; index < std::min(figure.size(), peer.size()); ++index) {
        if (peer[index] > 0.0) {
            ratios.push_back(figure[index] / peer[index]);
        }
    }
    // With no ratio there is no lowest or highest to dereference, nor a median to take.
    if (ratios.empty()) {
        return;
    }
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  %-46s %9s / %9s = %6.2fx  [%.2f, %.2f] over %zu\n", pair.label.c_str(),
                readable(median(figure)).c_str(), readable(median(peer)).c_str(), median(ratios), *lowest, *highest,
                ratios.size());
}

}  // namespace

int runWithPeerRatios(int argc, char** argv, const std::vector<PeerPair>& pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RepetitionTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    std::printf("\nEach figure beside its peer (median times; ratio median [range] over repetitions):\n");
    for (const PeerPair& pair : pairs) {
        const std::vector<double>* figure = times.find(pair.figure);
        const std::vector<double>* peer = times.find(pair.peer);
        if (figure != nullptr && peer != nullptr) {
            printPair(pair, *figure, *peer);
        }
    }
    benchmark::Shutdown();
    return 0;
}
