// quillfire: the game on this machine. See README.md, "Running the game".
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "GameHost.h"
#include "HostOptions.h"

namespace {

void stopOnSignal(int)
{
    GameHost::requestStop();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(arguments, options, error)) {
        std::fprintf(stderr, "quillfire: %s\n%s", error.c_str(), HostOptions::usage().c_str());
        return 2;
    }
    if (options.showHelp) {
        std::printf("%s", HostOptions::usage().c_str());
        return 0;
    }
    // A closed terminal (SIGHUP) saves as Ctrl-C does.
    for (const int stopSignal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(stopSignal, stopOnSignal);
    }
    GameHost host(options, QF_ASSETS_DIR);
    return host.run();
}
