/*
 * Spawns the server program with its stdout on a pipe and its stderr in a file, then blocks until
 * the first output line or a timeout. A pid_ above zero means a child not yet reaped; reaping sets
 * it back to -1, which turns later terminate and wait calls into no-ops.
 */
#include "ChildServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

const char* const keyVariable = "QF_SERVER_DATA_KEY=";

std::vector<std::string> childEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        // The compared text includes the equals sign, so only this exact name is dropped; a key
        // given in extra is still passed on.
        if (std::strncmp(*entry, keyVariable, std::strlen(keyVariable)) != 0) {
            entries.emplace_back(*entry);
        }
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

// The pointers refer into texts, which must stay alive and unchanged until the spawn is done. The
// closing null ends the list, as posix_spawn requires.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

int exitStatusOf(int status)
{
    // A child killed by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ChildServer::ChildServer(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                         const std::string& errorFile)
    : errorFile_(errorFile)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argv = {QF_GAME_SERVER_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = childEnvironment(environment);
    std::vector<char*> argvPointers = pointersTo(argv);
    std::vector<char*> envpPointers = pointersTo(envp);
    if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end left open, a child that dies early would never give end of file,
    // and the read would sit out its timeout.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (pid_ > 0) {
        readAnnouncedPort();
    }
}

ChildServer::~ChildServer()
{
    terminate();
    if (output_ >= 0) {
        close(output_);
    }
}

void ChildServer::readAnnouncedPort()
{
    std::string line;
    char byte = 0;
    pollfd wait{output_, POLLIN, 0};
    // The 10 s limit applies to each byte, not the whole line. Only the first line is examined:
    // "listening on 8080" sets port_ to 8080, anything else leaves -1.
    while (poll(&wait, 1, 10000) == 1 && read(output_, &byte, 1) == 1) {
        if (byte == '\n') {
            const std::string prefix = "listening on ";
            if (line.rfind(prefix, 0) == 0) {
                port_ = std::stoi(line.substr(prefix.size()));
            }
            return;
        }
        line.push_back(byte);
    }
}

int ChildServer::terminate()
{
    if (pid_ <= 0) {
        return -1;
    }
    kill(pid_, SIGTERM);
    return waitForExit();
}

int ChildServer::waitForExit()
{
    if (pid_ <= 0) {
        return -1;
    }
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, 0);
    // Forgetting the pid keeps the destructor from signalling a process that has since been given
    // the same number.
    pid_ = -1;
    return reaped > 0 ? exitStatusOf(status) : -1;
}

std::string ChildServer::errorOutput() const
{
    std::ifstream file(errorFile_);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

long ChildServer::peakMemoryKiB() const
{
    // Works only before the child is reaped, as the path is built from pid_.
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    const std::string field = "VmHWM:";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            // stol skips the leading blanks and stops at the unit, so "VmHWM:   5120 kB" gives
            // 5120.
            return std::stol(line.substr(field.size()));
        }
    }
    return -1;
}
