#pragma once

#include <fstream>
#include <memory>
#include <string>

// Copies every engine log line into a file while it lives (--log).
class LogFile {
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Starts the file afresh; false when it cannot be written.
    bool open(const std::string& path);

private:
    std::unique_ptr<std::ofstream> file_;
    int sinkId_ = 0;
};
