/*
 * Forks a child that plays the host under a probe and sends its RunFigures back through a pipe as
 * raw bytes, which works because both sides are the same program; the struct must therefore stay
 * free of pointers. The parent reads them, reaps the child and adds the peak memory reported by
 * wait4. The caller's figures change only when all of that succeeded.
 */
#include "ForkedHostRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "GameHost.h"

bool ForkedHostRun::run(const HostOptions& options, const RunProbe::Plan& plan, RunFigures& figures)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("forked host run: pipe");
        return false;
    }
    // Output still buffered would be copied into the child and could appear twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // No exit handler of the benchmark's may run in the copy of it.
        _exit(runHere(options, plan, pipeEnds[1]));
    }
    // While the parent held this end open, a child that died without writing would leave the read
    // below waiting forever.
    close(pipeEnds[1]);
    RunFigures received;
    const ssize_t got = child > 0 ? read(pipeEnds[0], &received, sizeof received) : -1;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        std::perror("forked host run: fork or wait");
        return false;
    }
    if (got != static_cast<ssize_t>(sizeof received) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "forked host run: the run ended with status %d and %zd bytes of figures\n", status, got);
        return false;
    }
    figures = received;
    // Kilobytes on Linux.
    figures.peakMemoryMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
}

int ForkedHostRun::runHere(const HostOptions& options, const RunProbe::Plan& plan, int resultPipe)
{
    RunProbe probe(plan);
    if (!probe.attach(options.frameSize)) {
        return 1;
    }
    GameHost host(options, QF_ASSETS_DIR);
    const int code = host.run();
    const RunFigures& figures = probe.getFigures();
    const bool isSent = write(resultPipe, &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    return code == 0 && isSent ? 0 : 1;
}
