#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What SDL's `disk` audio driver wrote to SDL_DISKAUDIOFILE: the device's
// mix from the moment it opened, 16-bit signed little-endian stereo at
// 44.1 kHz, as the engine's output asks for it.
class DiskAudioFile {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Points SDL at the disk driver writing `path`, for the process and the
    // programs it starts, until destroyed.
    class Driver {
    public:
        // realTime: the driver writes at the pace a sound card would play.
        // asFastAsItMixes: it writes each buffer as soon as it is mixed, so a
        // test hears a long track in a moment.
        enum class Pace { realTime, asFastAsItMixes };

        explicit Driver(const std::string& path, Pace pace = Pace::realTime);
        ~Driver();
        Driver(const Driver&) = delete;
        Driver& operator=(const Driver&) = delete;
    };

    explicit DiskAudioFile(const std::string& path);

    bool exists() const { return exists_; }
    double seconds() const { return static_cast<double>(samples_.size()) / kChannels / kRate; }
    // The loudest sample from `from` to `to` seconds, 0 to 1 of full scale;
    // 0 for any part past the end.
    double peakBetween(double from, double to) const;
    // The moment, in seconds from `from` on, of the first sample louder than
    // `level` (0 to 1 of full scale); seconds() when there is none.
    double firstLouderThan(double level, double from) const;
    // The longest run of samples no louder than `level` from `from` to `to`
    // seconds, in seconds.
    double longestQuietBetween(double level, double from, double to) const;

private:
    // The first sample of the frame at `seconds`.
    std::size_t indexAt(double seconds) const;
    bool louderThan(double level, std::size_t index) const;

    bool exists_ = false;
    std::vector<std::int16_t> samples_;
};
