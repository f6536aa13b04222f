#pragma once

#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

// The built `quillfire` program, run as a child process with its standard
// error caught in a file.
class HostProcess {
public:
    explicit HostProcess(const std::vector<std::string>& arguments);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Waits for the end; the exit code, or -1 when the program did not exit normally.
    int wait();
    void interrupt(int signal = SIGINT) const;
    std::string standardError() const;

    // Runs to the end; the exit code.
    static int run(const std::vector<std::string>& arguments, std::string* standardError = nullptr);

private:
    pid_t pid_ = -1;
    std::string errorFile_;
    int exitCode_ = -1;
};
