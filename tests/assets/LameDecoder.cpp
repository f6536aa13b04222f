/*
 * Turns an MP3 into samples by running lame on it and reading back the WAVE file it writes. decode
 * runs the command, takes the whole output into memory and deletes it, and parseWave then walks
 * the chunks to fill the sound. peak works on the samples left there.
 */
#include "LameDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

// The last byte is the highest: 44 AC 00 00 gives 0xAC44, or 44100. The caller makes sure that
// `count` bytes exist at `at`.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int index = count - 1; index >= 0; --index) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + index]);
    }
    return value;
}

// The format and data chunks of a RIFF WAVE file of 16-bit PCM.
bool parseWave(const std::string& bytes, DecodedSound& sound, std::string& error)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a WAVE file";
        return false;
    }
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        // A chunk that claims more than the file holds is cut to what is left; the loop condition
        // keeps this subtraction from wrapping.
        const std::size_t size = std::min<std::size_t>(littleEndian(bytes, at + 4, 4), bytes.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            sound.channels = static_cast<int>(littleEndian(bytes, at + 10, 2));
            sound.rate = static_cast<int>(littleEndian(bytes, at + 12, 4));
            if (littleEndian(bytes, at + 22, 2) != 16) {
                error = "not 16-bit samples";
                return false;
            }
        } else if (id == "data") {
            sound.samples.resize(size / 2);
            std::memcpy(sound.samples.data(), bytes.data() + at + 8, sound.samples.size() * 2);
            return sound.rate > 0;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 14 bytes.
        at += 8 + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

}  // namespace

double DecodedSound::peak() const
{
    int largest = 0;
    for (const std::int16_t sample : samples) {
        // Widened to int first, so that -32768 has an absolute value and gives a peak of 1.
        largest = std::max(largest, std::abs(static_cast<int>(sample)));
    }
    return largest / 32768.0;
}

bool DecodedSound::decode(const std::string& mp3, DecodedSound& sound, std::string& error)
{
    // The process id keeps test processes that run side by side off each other's file.
    const std::filesystem::path wave =
        std::filesystem::temp_directory_path() / ("qf-decoded-" + std::filesystem::path(mp3).stem().string() + "-" +
                                                  std::to_string(::getpid()) + ".wav");
    const std::string command = "lame --quiet --decode '" + mp3 + "' '" + wave.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream file(wave, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::error_code ignored;
    // Removed before the status is looked at, so a failed run leaves no file behind either.
    std::filesystem::remove(wave, ignored);
    if (status != 0) {
        error = "lame --decode " + mp3 + " failed";
        return false;
    }
    return parseWave(bytes, sound, error);
}
