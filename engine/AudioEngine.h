#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class MixerOutput;

// Background music and sound effects. Every sound played is recorded, with
// its volume, so tests and the host can see it; it is heard only once the
// platform has opened the output (a window, or an audio driver the
// environment names). A missing sound file is a log line. Main thread only.
class AudioEngine {
public:
    // The play history keeps this many of the latest sounds.
    static constexpr std::size_t kPlayHistoryLength = 256;

    // One sound started: music or an effect, with the volume it plays at.
    struct PlayedSound {
        bool isMusic = false;
        std::string file;
        bool loop = false;
        // Music: the music volume at the start. Effect: effects volume times
        // gain at the start; an effect keeps it when the volume changes later.
        float volume = 0.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        // 0 for music.
        unsigned id = 0;
    };

    static AudioEngine* getInstance();
    // Stops everything, closes the output and frees the player (the
    // application's shutdown).
    static void end();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Sounds are heard from here on, through the audio device SDL opens (the
    // driver SDL_AUDIODRIVER names, or SDL's choice): the music in force starts
    // from its beginning, later sounds follow as they are played. Pitch is
    // recorded, not heard. False, with a log line, when no device opens.
    bool openOutput();
    bool hasOutput() const { return output_ != nullptr; }
    // Seconds of sound the output has mixed since it opened, by the device's
    // clock; 0 without output.
    double getOutputSeconds() const;

    void playBackgroundMusic(const std::string& file, bool loop = false);
    // With `releaseData` the track's data is freed too.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    // The file of the current track, "" when none is loaded.
    const std::string& getBackgroundMusicFile() const { return musicFile_; }
    // 0 to 1.
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    bool isEffectLoaded(const std::string& file) const;
    // Returns the effect's id, or 0 when the file is missing.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopAllEffects();
    // Effects started and not stopped or finished. Headless a one-shot effect
    // lasts no game time: it has finished once the main loop has moved on.
    std::size_t getPlayingEffectCount() const;
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // The latest sounds started, at most kPlayHistoryLength, in order.
    const std::vector<PlayedSound>& getPlayHistory() const { return history_; }
    void clearPlayHistory() { history_.clear(); }

private:
    struct PlayingEffect {
        unsigned id;
        bool loop;
        // The main loop's game time at the start.
        double startedAt;
    };

    AudioEngine();
    bool soundFileExists(const char* operation, const std::string& file) const;
    static std::string pathOf(const std::string& file);
    static bool hasFinished(const PlayingEffect& effect);
    void record(const PlayedSound& sound);

    std::string musicFile_;
    bool musicLoops_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::set<std::string> loadedEffects_;
    std::vector<PlayingEffect> playingEffects_;
    unsigned nextEffectId_ = 1;
    std::vector<PlayedSound> history_;
    std::unique_ptr<MixerOutput> output_;
};

}  // namespace engine
