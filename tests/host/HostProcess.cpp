/*
 * Starts the host program with posix_spawn, its standard error going to a temporary file and its
 * standard output to /dev/null. The file lets a test read the messages after the program has
 * ended, without draining a pipe while it runs. pid_ is the shared state: positive while there is
 * a child to reap, -1 afterwards, when wait returns the stored code and interrupt sends nothing.
 */
#include "HostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

HostProcess::HostProcess(const std::vector<std::string>& arguments)
{
    // mkstemp replaces the X's in place, so the pattern is a writable array and holds the real
    // name afterwards.
    char pattern[] = "/tmp/qf-host-stderr-XXXXXX";
    const int errorDescriptor = mkstemp(pattern);
    if (errorDescriptor < 0) {
        throw std::runtime_error("mkstemp failed");
    }
    errorFile_ = pattern;

    std::vector<std::string> argv{QF_HOST_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // The pointers lead into argv's own strings, so argv must be complete here: growing it later
    // could move them.
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errorDescriptor, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int result = posix_spawn(&pid_, QF_HOST_PROGRAM, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(errorDescriptor);
    if (result != 0) {
        throw std::runtime_error("cannot start " QF_HOST_PROGRAM);
    }
}

HostProcess::~HostProcess()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Reaps the killed child so that no zombie is left.
        wait();
    }
    ::unlink(errorFile_.c_str());
}

int HostProcess::wait()
{
    if (pid_ <= 0) {
        return exitCode_;
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_ = -1;
    return exitCode_;
}

void HostProcess::interrupt(int signal) const
{
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

std::string HostProcess::standardError() const
{
    std::ifstream in(errorFile_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int HostProcess::run(const std::vector<std::string>& arguments, std::string* standardError)
{
    HostProcess host(arguments);
    const int code = host.wait();
    if (standardError) {
        *standardError = host.standardError();
    }
    return code;
}
