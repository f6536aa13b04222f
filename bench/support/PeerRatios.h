#pragma once

#include <string>
#include <vector>

// A figure and the benchmark it is measured against in the same run.
struct PeerPair {
    // What the ratio says, as printed.
    std::string label;
    // Full benchmark names, arguments included ("FullBoard/ClearSet/1").
    std::string figure;
    std::string peer;
};

// Runs the benchmarks the command line selects, then prints each pair's
// times and the figure's time over its peer's: the median and the range of
// the ratio over the repetitions (--benchmark_repetitions), each repetition
// of the figure paired with the same repetition of its peer. Pairs with a
// side that did not run are left out. Returns main's exit code.
int runWithPeerRatios(int argc, char** argv, const std::vector<PeerPair>& pairs);
