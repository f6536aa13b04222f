#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <zlib.h>

// Inflates one zlib stream, fed in pieces, into at most `cap` bytes: neither
// the output nor any buffer for it grows past the cap, however much the
// stream would expand. Bytes after the end of the stream are ignored.
class CappedInflater {
public:
    explicit CappedInflater(std::size_t cap);
    ~CappedInflater();
    CappedInflater(const CappedInflater&) = delete;
    CappedInflater& operator=(const CappedInflater&) = delete;

    // False once the stream is damaged or its output would pass the cap.
    bool feed(const unsigned char* data, std::size_t len);
    bool isFinished() const { return isFinished_; }
    bool isOverCap() const { return isOverCap_; }
    // The inflated bytes; complete once isFinished.
    std::string text() const;

private:
    bool inflateAvailable();
    void growOutput();

    z_stream stream_;
    bool isOpen_;
    bool isFinished_ = false;
    bool hasFailed_ = false;
    bool isOverCap_ = false;
    std::size_t cap_;
    std::size_t produced_ = 0;
    std::vector<unsigned char> output_;
};
