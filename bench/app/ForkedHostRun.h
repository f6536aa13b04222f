#pragma once

#include "HostOptions.h"
#include "RunFigures.h"
#include "RunProbe.h"

// One run of the game's host in a process of its own, forked from the
// benchmark before the engine holds any state, so that every run is a
// program's first start: no picture cached, no singleton left over. The
// probe watches it from inside; the kernel gives its peak memory.
class ForkedHostRun {
public:
    ForkedHostRun() = delete;

    // False, with the reason on stderr, when the run could not be made or
    // did not end cleanly.
    static bool run(const HostOptions& options, const RunProbe::Plan& plan, RunFigures& figures);

private:
    // In the child: the exit code.
    static int runHere(const HostOptions& options, const RunProbe::Plan& plan, int resultPipe);
};
