#include "DiskAudioFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

DiskAudioFile::Driver::Driver(const std::string& path)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

DiskAudioFile::Driver::~Driver()
{
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

DiskAudioFile::DiskAudioFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    exists_ = file.is_open();
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    samples_.resize(bytes.size() / sizeof(std::int16_t));
    if (!samples_.empty()) {
        std::memcpy(samples_.data(), bytes.data(), samples_.size() * sizeof(std::int16_t));
    }
}

double DiskAudioFile::peakBetween(double from, double to) const
{
    const auto indexAt = [this](double seconds) {
        const auto frame = static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
        return std::min(samples_.size(), frame * kChannels);
    };
    int largest = 0;
    for (std::size_t index = indexAt(from); index < indexAt(to); ++index) {
        largest = std::max(largest, std::abs(static_cast<int>(samples_[index])));
    }
    return largest / 32768.0;
}
