#include "ZelLibs/CappedInflater.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::size_t kFirstOutput = 4096;

}  // namespace

CappedInflater::CappedInflater(std::size_t cap) : stream_(), cap_(cap)
{
    isOpen_ = inflateInit(&stream_) == Z_OK;
}

CappedInflater::~CappedInflater()
{
    if (isOpen_) {
        inflateEnd(&stream_);
    }
}

bool CappedInflater::feed(const unsigned char* data, std::size_t len)
{
    if (!isOpen_ || hasFailed_) {
        return false;
    }
    while (len > 0 && !isFinished_) {
        // zlib counts input in uInt; hand it over in pieces it can count.
        const std::size_t piece = std::min<std::size_t>(len, UINT_MAX);
        stream_.next_in = const_cast<unsigned char*>(data);
        stream_.avail_in = static_cast<uInt>(piece);
        if (!inflateAvailable()) {
            hasFailed_ = true;
            return false;
        }
        // All of the piece is used up unless the stream ended inside it.
        const std::size_t consumed = piece - stream_.avail_in;
        data += consumed;
        len -= consumed;
    }
    return true;
}

// Runs inflate until the input is used up or the stream ends.
bool CappedInflater::inflateAvailable()
{
    for (;;) {
        // At the cap, one spare byte tells a stream that ends exactly there
        // from one that would go on.
        unsigned char spare = 0;
        const bool isAtCap = produced_ == cap_;
        if (isAtCap) {
            stream_.next_out = &spare;
            stream_.avail_out = 1;
        } else {
            if (produced_ == output_.size()) {
                growOutput();
            }
            const std::size_t room = std::min<std::size_t>(output_.size() - produced_, UINT_MAX);
            stream_.next_out = output_.data() + produced_;
            stream_.avail_out = static_cast<uInt>(room);
        }
        const uInt roomBefore = stream_.avail_out;
        const int status = inflate(&stream_, Z_NO_FLUSH);
        const std::size_t made = roomBefore - stream_.avail_out;
        if (isAtCap && made > 0) {
            isOverCap_ = true;
            return false;
        }
        produced_ += made;
        if (status == Z_STREAM_END) {
            isFinished_ = true;
            return true;
        }
        if (status == Z_BUF_ERROR && stream_.avail_in == 0) {
            return true;  // wants more input
        }
        if (status != Z_OK) {
            return false;
        }
        if (stream_.avail_in == 0 && stream_.avail_out > 0) {
            return true;
        }
    }
}

// Doubles the output, never past the cap. reserve() before resize() keeps the
// vector from rounding its allocation up beyond what was asked.
void CappedInflater::growOutput()
{
    const std::size_t wanted = std::min(cap_, std::max(kFirstOutput, 2 * output_.size()));
    output_.reserve(wanted);
    output_.resize(wanted);
}

std::string CappedInflater::text() const
{
    return std::string(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(produced_));
}
