/*
 * Points SDL's sound at a file through environment variables, then loads that file whole and
 * measures loudness over time. SDL reads the variables when it opens audio, so a Driver has to
 * exist before that. Loading takes one snapshot: sound written afterwards is not seen. Queries
 * turn seconds into an index with indexAt and walk the interleaved samples.
 */
#include "DiskAudioFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

DiskAudioFile::Driver::Driver(const std::string& path, Pace pace)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    if (pace == Pace::asFastAsItMixes) {
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
}

DiskAudioFile::Driver::~Driver()
{
    // Removed, not put back to earlier values, so the first of two overlapping Drivers to go ends
    // the redirection for both.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
}

DiskAudioFile::DiskAudioFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    exists_ = file.is_open();
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An odd last byte is dropped: 7 bytes make 3 samples.
    samples_.resize(bytes.size() / sizeof(std::int16_t));
    if (!samples_.empty()) {
        std::memcpy(samples_.data(), bytes.data(), samples_.size() * sizeof(std::int16_t));
    }
}

std::size_t DiskAudioFile::indexAt(double seconds) const
{
    // Times before 0 count as 0, and a part frame is cut off: 0.5 s is frame 22050, index 44100.
    const auto frame = static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
    return std::min(samples_.size(), frame * kChannels);
}

// In either channel of the frame that starts at `index`.
bool DiskAudioFile::louderThan(double level, std::size_t index) const
{
    for (std::size_t sample = index; sample < index + kChannels && sample < samples_.size(); ++sample) {
        // Strictly louder: at level 0.5 a sample of 16384 still counts as quiet.
        if (std::abs(static_cast<int>(samples_[sample])) > level * 32768.0) {
            return true;
        }
    }
    return false;
}

double DiskAudioFile::peakBetween(double from, double to) const
{
    int largest = 0;
    for (std::size_t index = indexAt(from); index < indexAt(to); ++index) {
        largest = std::max(largest, std::abs(static_cast<int>(samples_[index])));
    }
    return largest / 32768.0;
}

double DiskAudioFile::firstLouderThan(double level, double from) const
{
    for (std::size_t index = indexAt(from); index < samples_.size(); index += kChannels) {
        if (louderThan(level, index)) {
            return static_cast<double>(index / kChannels) / kRate;
        }
    }
    return seconds();
}

double DiskAudioFile::longestQuietBetween(double level, double from, double to) const
{
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t index = indexAt(from); index < indexAt(to); index += kChannels) {
        // Counts frames, not samples; time past the end of the file adds nothing to a run.
        run = louderThan(level, index) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / kRate;
}
