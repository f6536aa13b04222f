// qf-game-server: the game's server on this machine, for `make run` and for
// tests over loopback HTTP. Runs until SIGINT or SIGTERM.
#include "GameServer.h"
#include "ServerKey.h"
#include "ServerOptions.h"

#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <mutex>

namespace {

void logLine(const std::string& line)
{
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    std::cerr << "qf-game-server: " << line << std::endl;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace gameserver;
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::parse({argv + 1, argv + argc}, error);
    if (!options) {
        logLine(error);
        std::cerr << ServerOptions::usage();
        return 2;
    }
    if (options->showHelp) {
        std::cout << ServerOptions::usage();
        return 0;
    }
    const std::optional<std::string> key = ServerKey::load(options->keyFile, error);
    if (!key) {
        logLine(error);
        return 2;
    }

    // Blocked before any thread starts, so every thread leaves the two signals
    // to the sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    GameServerSettings settings;
    settings.databasePath = options->databasePath;
    settings.mapsFolder = options->mapsFolder;
    settings.key = *key;
    settings.log = &logLine;
    const std::unique_ptr<GameServer> server = GameServer::open(settings);
    if (!server) {
        return 1;
    }
    for (const auto& [endpoint, fault] : options->faults) {
        if (!server->setFault(endpoint, fault)) {
            logLine("--fault: no endpoint " + endpoint);
            return 2;
        }
    }
    const int port = server->start(options->host, options->port);
    if (port < 0) {
        return 1;
    }
    std::cout << "listening on " << port << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    server->stop();
    return 0;
}
