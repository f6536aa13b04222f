/*
 * Formats each message into one line and hands it, under a single lock, to stderr and the
 * registered sinks. LogCapture is such a sink, storing lines behind a lock of its own.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echoToStderr = true;
};

// Built on first use, so logging also works during static initialisation.
LogState& state()
{
    static LogState instance;
    return instance;
}

std::string formatLine(const char* prefix, const char* format, va_list arguments)
{
    // The first pass only measures and uses up its argument list, so it works on a copy.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(prefix);
    if (length > 0) {
        // One byte more for the terminator, cut off again below: "abc" needs 4 bytes and ends with
        // 3.
        std::string body(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(body.data(), body.size(), format, arguments);
        body.resize(static_cast<size_t>(length));
        line += body;
    }
    return line;
}

void emit(const std::string& line)
{
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    if (log.echoToStderr) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // Sinks run in order of id with the lock held. A sink that logs, or adds or removes a sink,
    // would lock the same mutex twice.
    for (const auto& [id, sink] : log.sinks) {
        sink(line);
    }
}

}  // namespace

void log(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine("", format, arguments);
    va_end(arguments);
    emit(line);
}

void logAssertion(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine("assertion failed: ", format, arguments);
    va_end(arguments);
    emit(line);
}

int Log::addSink(Sink sink)
{
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    const int id = log.nextId++;
    log.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id)
{
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    // Taking the lock waits for a line being emitted, so the sink is no longer running when this
    // returns.
    log.sinks.erase(id);
}

void Log::setEchoToStderr(bool echo)
{
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.echoToStderr = echo;
}

struct LogCapture::Lines {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : lines_(std::make_unique<Lines>())
{
    Lines* lines = lines_.get();
    // The sink holds a plain pointer to Lines, so it must be removed before lines_ is destroyed;
    // the destructor's body does that.
    sinkId_ = Log::addSink([lines](const std::string& line) {
        std::lock_guard<std::mutex> lock(lines->mutex);
        lines->lines.push_back(line);
    });
}

LogCapture::~LogCapture()
{
    Log::removeSink(sinkId_);
}

std::string LogCapture::text() const
{
    std::lock_guard<std::mutex> lock(lines_->mutex);
    std::string all;
    for (const std::string& line : lines_->lines) {
        all += line;
        all += '\n';
    }
    return all;
}

bool LogCapture::contains(const std::string& fragment) const
{
    // Searches the joined text, so a fragment may span lines with '\n' between them.
    return text().find(fragment) != std::string::npos;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(lines_->mutex);
    lines_->lines.clear();
}

}  // namespace engine
