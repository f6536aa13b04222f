#include "engine/AudioEngine.h"

#include <algorithm>
#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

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
        player.reset(new AudioEngine());
    }
    return player.get();
}

void AudioEngine::end()
{
    instance().reset();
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
    if (!soundFileExists("playBackgroundMusic", file)) {
        return;
    }
    musicFile_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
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
    if (releaseData) {
        musicFile_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    if (musicPlaying_) {
        musicPaused_ = true;
    }
}

void AudioEngine::resumeBackgroundMusic()
{
    musicPaused_ = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return musicPlaying_ && !musicPaused_;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& file)
{
    if (soundFileExists("preloadEffect", file)) {
        loadedEffects_.insert(file);
    }
}

void AudioEngine::unloadEffect(const std::string& file)
{
    loadedEffects_.erase(file);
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
    sound.volume = clampVolume(effectsVolume_ * gain);
    sound.pitch = pitch;
    sound.pan = pan;
    sound.gain = gain;
    sound.id = nextEffectId_++;
    record(sound);
    playingEffects_.erase(std::remove_if(playingEffects_.begin(), playingEffects_.end(), &AudioEngine::hasFinished),
                          playingEffects_.end());
    playingEffects_.push_back({sound.id, loop, Director::getInstance()->getTotalTime()});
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
    return !effect.loop && Director::getInstance()->getTotalTime() != effect.startedAt;
}

void AudioEngine::record(const PlayedSound& sound)
{
    if (history_.size() == kPlayHistoryLength) {
        history_.erase(history_.begin());
    }
    history_.push_back(sound);
}

void AudioEngine::stopAllEffects()
{
    playingEffects_.clear();
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
}

}  // namespace engine
