#pragma once

#include <string>

#include <zlib.h>

// zlib's `compress` at the default level with one stream kept across calls.
// The output is byte for byte what `compress` gives (a reset stream starts
// exactly as a new one), without allocating and faulting in its 256 KiB of
// state on every call, which made each save value cost 0.1 ms.
// One object per thread.
class ReusableDeflater {
public:
    ReusableDeflater();
    ~ReusableDeflater();
    ReusableDeflater(const ReusableDeflater&) = delete;
    ReusableDeflater& operator=(const ReusableDeflater&) = delete;

    // False when zlib could not set up or finish the stream.
    bool compress(const std::string& input, std::string& output);

private:
    z_stream stream_{};
    bool isOpen_ = false;
};
