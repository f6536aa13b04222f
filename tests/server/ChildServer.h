#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// qf-game-server run as a program, the way scripts run it: its stdout is read
// for the "listening on PORT" line, its stderr kept in a file.
class ChildServer {
public:
    // environment: extra NAME=VALUE entries; the key variable is never
    // inherited from the test's own environment.
    ChildServer(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                const std::string& errorFile);
    ~ChildServer();
    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    // The announced port, or -1 when the program ended or stayed silent for 10 s.
    int port() const { return port_; }
    // The peak resident memory of the program so far (VmHWM), in KiB; -1 when unknown.
    long peakMemoryKiB() const;
    // Sends SIGTERM and reaps; the exit status, or -1 when it did not exit normally.
    int terminate();
    // Reaps a program that ends by itself.
    int waitForExit();
    std::string errorOutput() const;

private:
    void readAnnouncedPort();

    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = -1;
    std::string errorFile_;
};
