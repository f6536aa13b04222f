#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An MP3 read back by Debian's `lame --decode`, a decoder that is not the
// game's, to 16-bit samples.
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    // Interleaved when there is more than one channel.
    std::vector<std::int16_t> samples;

    double seconds() const { return rate > 0 && channels > 0 ? double(samples.size()) / channels / rate : 0.0; }
    // The largest sample, 0 to 1 of full scale.
    double peak() const;

    // False, with the reason in `error`, when lame does not decode the file.
    static bool decode(const std::string& mp3, DecodedSound& sound, std::string& error);
};
