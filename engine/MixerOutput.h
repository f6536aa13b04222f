#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Where the engine's sounds are heard: SDL_mixer on an audio device, the one
// the environment's SDL_AUDIODRIVER names or else SDL's own choice. Effects
// stay decoded from their first play (or load) until unloaded or closed;
// music streams from its file. Paths are full paths. Volumes are 0 to 1.
// Main thread only: SDL mixes on a thread of its own.
class MixerOutput {
public:
    // What SDL opens and what the tests read back (SDL's `disk` driver
    // writes exactly this): 16-bit signed stereo at 44.1 kHz.
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // Null, with the reason in `error`, when no audio device opens.
    static std::unique_ptr<MixerOutput> open(std::string& error);
    // Stops every sound and closes the device.
    ~MixerOutput();
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // The driver SDL plays through ("pulseaudio", "alsa", "disk", ...).
    static std::string driverName();
    // The sound mixed since the device opened, in seconds: the device's own
    // clock, which runs at its pace, loaded machine or not.
    double mixedSeconds() const;

    void playMusic(const std::string& path, bool loop, float volume);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);

    bool loadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // pan: -1 (left) to 1 (right). False when the file does not decode or
    // every mixing channel is busy: the effect is not heard. The same effect
    // started again before the device has mixed more sound would only add
    // to itself sample for sample (a ring of cleared bubbles pops at once):
    // it is heard once, and this returns true.
    bool playEffect(const std::string& path, bool loop, float volume, float pan);
    void stopAllEffects();

private:
    struct LoadedEffect {
        Mix_Chunk* chunk = nullptr;
        // bytesMixed_ at its latest start.
        std::uint64_t startedAt = UINT64_MAX;
    };

    MixerOutput() = default;
    LoadedEffect* effectFor(const std::string& path);
    // On SDL's mixing thread, after each buffer.
    static void countMixed(void* output, std::uint8_t* buffer, int bytes);

    Mix_Music* music_ = nullptr;
    std::map<std::string, LoadedEffect> effects_;
    std::atomic<std::uint64_t> bytesMixed_{0};
};

}  // namespace engine
