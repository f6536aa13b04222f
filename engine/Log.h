#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The engine log: one printf-style line per call. Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The assertion log: reports a broken expectation and goes on; never aborts.
// Lines start with "assertion failed: ".
void logAssertion(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where lines go besides stderr. A sink must not log itself. The host writes them to its --log file;
// tests capture them with LogCapture.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    static void setEchoToStderr(bool echo);
};

// Collects every line logged while it lives (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const;
    bool contains(const std::string& fragment) const;
    void clear();

private:
    int sinkId_;
    struct Lines;
    std::unique_ptr<Lines> lines_;
};

}  // namespace engine
