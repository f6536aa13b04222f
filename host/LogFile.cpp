#include "LogFile.h"

#include "engine/Log.h"

LogFile::~LogFile()
{
    if (sinkId_ != 0) {
        engine::Log::removeSink(sinkId_);
    }
}

bool LogFile::open(const std::string& path)
{
    file_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*file_) {
        file_.reset();
        return false;
    }
    std::ofstream* file = file_.get();
    // Flushed line by line: an interrupted run still leaves its log behind.
    sinkId_ = engine::Log::addSink([file](const std::string& line) { *file << line << std::endl; });
    return true;
}
