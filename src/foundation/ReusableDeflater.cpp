/*
 * Packs strings with one zlib stream: the constructor sets it up, compress rewinds and refills it
 * for each input, and the destructor frees it if set-up worked.
 */
#include "foundation/ReusableDeflater.h"

ReusableDeflater::ReusableDeflater()
{
    isOpen_ = deflateInit(&stream_, Z_DEFAULT_COMPRESSION) == Z_OK;
}

ReusableDeflater::~ReusableDeflater()
{
    if (isOpen_) {
        deflateEnd(&stream_);
    }
}

bool ReusableDeflater::compress(const std::string& input, std::string& output)
{
    if (!isOpen_ || deflateReset(&stream_) != Z_OK) {
        return false;
    }
    // deflateBound gives the worst-case size, so one Z_FINISH call can end the stream; the spare
    // bytes are cut off afterwards.
    output.resize(deflateBound(&stream_, static_cast<uLong>(input.size())));
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream_.avail_in = static_cast<uInt>(input.size());
    stream_.next_out = reinterpret_cast<Bytef*>(output.data());
    stream_.avail_out = static_cast<uInt>(output.size());
    if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) {
        return false;
    }
    output.resize(stream_.total_out);
    return true;
}
