/*
 * Keeps the state of music and effects in one player, made on first use, and mirrors it to a mixer
 * output while one is open. State is updated before the output is called, so the same calls work
 * without sound and openOutput can later bring a new output up to date from the fields. A play
 * request first checks that the file exists; sounds that pass also enter a bounded history.
 */
#include "engine/AudioEngine.h"

#include <algorithm>
#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MixerOutput.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& instance()
{
    static std::unique_ptr<AudioEngine> player;
    return player;
}

float clampVolume(float volume)
{
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioEngine* AudioEngine::getInstance()
{
    std::unique_ptr<AudioEngine>& player = instance();
    if (!player) {
        // The constructor is private, so std::make_unique could not reach it.
        player.reset(new AudioEngine());
    }
    return player.get();
}

// The next getInstance makes a fresh player with full volumes, no history and no output, so a
// pointer obtained earlier must not be used after this call.
void AudioEngine::end()
{
    instance().reset();
}

AudioEngine::AudioEngine() = default;

// Defined here because the header only declares MixerOutput, and unique_ptr needs the complete
// type to delete it.
AudioEngine::~AudioEngine() = default;

bool AudioEngine::openOutput()
{
    if (output_ != nullptr) {
        return true;
    }
    std::string error;
    output_ = MixerOutput::open(error);
    if (output_ == nullptr) {
        log("audio: nothing will be heard: %s", error.c_str());
        return false;
    }
    // Catches the new output up with what was requested while there was none. Effects already
    // started are not replayed.
    for (const std::string& file : loadedEffects_) {
        output_->loadEffect(pathOf(file));
    }
    if (musicPlaying_) {
        output_->playMusic(pathOf(musicFile_), musicLoops_, musicVolume_);
        // A track paused before the output opened is started and then paused, so that a later
        // resume has something to continue.
        if (musicPaused_) {
            output_->pauseMusic();
        }
    }
    return true;
}

double AudioEngine::getOutputSeconds() const
{
    return output_ != nullptr ? output_->mixedSeconds() : 0.0;
}

std::string AudioEngine::pathOf(const std::string& file)
{
    return FileUtils::getInstance()->fullPathForFilename(file);
}

bool AudioEngine::soundFileExists(const char* operation, const std::string& file) const
{
    if (FileUtils::getInstance()->isFileExist(file)) {
        return true;
    }
    log("%s: no sound file \"%s\"", operation, file.c_str());
    return false;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    // A missing file returns before any field changes, so the current track goes on.
    if (!soundFileExists("playBackgroundMusic", file)) {
        return;
    }
    musicFile_ = file;
    musicLoops_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (output_ != nullptr) {
        output_->playMusic(pathOf(file), loop, musicVolume_);
    }
    PlayedSound sound;
    sound.isMusic = true;
    sound.file = file;
    sound.loop = loop;
    sound.volume = musicVolume_;
    record(sound);
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    musicPlaying_ = false;
    musicPaused_ = false;
    if (output_ != nullptr) {
        output_->stopMusic();
    }
    // Without releaseData the name stays, and getBackgroundMusicFile still reports the stopped
    // track.
    if (releaseData) {
        musicFile_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    // Ignoring a pause without music keeps the rule that musicPaused_ implies musicPlaying_.
    if (musicPlaying_) {
        musicPaused_ = true;
        if (output_ != nullptr) {
            output_->pauseMusic();
        }
    }
}

void AudioEngine::resumeBackgroundMusic()
{
    musicPaused_ = false;
    if (output_ != nullptr) {
        output_->resumeMusic();
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return musicPlaying_ && !musicPaused_;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    if (output_ != nullptr) {
        output_->setMusicVolume(musicVolume_);
    }
}

void AudioEngine::preloadEffect(const std::string& file)
{
    if (soundFileExists("preloadEffect", file)) {
        loadedEffects_.insert(file);
        if (output_ != nullptr) {
            output_->loadEffect(pathOf(file));
        }
    }
}

void AudioEngine::unloadEffect(const std::string& file)
{
    loadedEffects_.erase(file);
    if (output_ != nullptr) {
        output_->unloadEffect(pathOf(file));
    }
}

bool AudioEngine::isEffectLoaded(const std::string& file) const
{
    return loadedEffects_.count(file) != 0;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    if (!soundFileExists("playEffect", file)) {
        return 0;
    }
    PlayedSound sound;
    sound.file = file;
    sound.loop = loop;
    // The product is clamped, not the gain: effects volume 0.5 with gain 3 gives 1.5 and plays at
    // 1.0, while the history keeps gain 3.
    sound.volume = clampVolume(effectsVolume_ * gain);
    sound.pitch = pitch;
    sound.pan = pan;
    sound.gain = gain;
    sound.id = nextEffectId_++;
    record(sound);
    // Finished one-shots are removed only when another effect starts, so the list can hold stale
    // entries in between; getPlayingEffectCount filters them itself.
    playingEffects_.erase(std::remove_if(playingEffects_.begin(), playingEffects_.end(), &AudioEngine::hasFinished),
                          playingEffects_.end());
    playingEffects_.push_back({sound.id, loop, Director::getInstance()->getTotalTime()});
    if (output_ != nullptr) {
        output_->playEffect(pathOf(file), loop, sound.volume, pan);
    }
    return sound.id;
}

std::size_t AudioEngine::getPlayingEffectCount() const
{
    return static_cast<std::size_t>(std::count_if(playingEffects_.begin(), playingEffects_.end(),
                                                  [](const PlayingEffect& effect) { return !hasFinished(effect); }));
}

// Any game time but the one it started at: the main loop has moved on, or was reset.
bool AudioEngine::hasFinished(const PlayingEffect& effect)
{
    // Exact comparison works because startedAt was read from the same clock: an effect started at
    // 2.0 counts as playing while the time is still 2.0.
    return !effect.loop && Director::getInstance()->getTotalTime() != effect.startedAt;
}

void AudioEngine::record(const PlayedSound& sound)
{
    // The oldest entry goes before the new one is added, so the history stays in playing order and
    // within its limit.
    if (history_.size() == kPlayHistoryLength) {
        history_.erase(history_.begin());
    }
    history_.push_back(sound);
}

void AudioEngine::stopAllEffects()
{
    playingEffects_.clear();
    if (output_ != nullptr) {
        output_->stopAllEffects();
    }
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
}

}  // namespace engine
