/*
 * Plays one music stream and many effects through SDL_mixer. open brings up the audio subsystem,
 * the MP3 decoder and the device in that order, undoing the earlier steps when a later one fails,
 * and the destructor closes them in reverse. effectFor decodes an effect on first use and keeps
 * its chunk in effects_. A hook on the mixing thread adds to the atomic bytesMixed_, which
 * mixedSeconds reads as a clock and playEffect uses to notice repeated starts.
 */
#include "engine/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

// A bubble field's clear plays one pop per ball at once; more channels than
// SDL_mixer's 8 keep a large clear from cutting the others short.
constexpr int kMixingChannels = 32;
// About 23 ms at 44.1 kHz: short enough that an effect sounds with its frame.
constexpr int kBufferFrames = 1024;

// Scales 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 gives 64. The clamp matters below zero too,
// where SDL_mixer would only report the current volume.
int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// playEffect passes 1 - pan for the left and 1 + pan for the right and relies on the clamp. A pan
// of 0.5 gives 128 on the left, and on the right 1.5 is cut to 1, giving 255.
Uint8 panLevel(float level)
{
    return static_cast<Uint8>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    // The result is a mask of the decoders that are loaded, so the MP3 bit itself is tested.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        error = std::string("no MP3 decoder: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The final 0 allows no change of format: SDL converts for the device if needed, and the byte
    // rate mixedSeconds assumes holds.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16LSB, kChannels, kBufferFrames, nullptr, 0) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixingChannels);
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<MixerOutput> made(new MixerOutput());
    Mix_SetPostMix(&MixerOutput::countMixed, made.get());
    return made;
}

MixerOutput::~MixerOutput()
{
    // Comes first, so the mixing thread stops calling into this object before it is taken apart.
    Mix_SetPostMix(nullptr, nullptr);
    stopMusic();
    Mix_HaltChannel(-1);
    for (const auto& loaded : effects_) {
        Mix_FreeChunk(loaded.second.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerOutput::driverName()
{
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

void MixerOutput::countMixed(void* output, std::uint8_t* /*buffer*/, int bytes)
{
    static_cast<MixerOutput*>(output)->bytesMixed_ += static_cast<std::uint64_t>(bytes);
}

double MixerOutput::mixedSeconds() const
{
    // 44100 frames of 2 channels of 2 bytes make 176400 bytes a second, so a buffer of 1024
    // frames, 4096 bytes, adds about 0.023 s.
    constexpr double kBytesPerSecond = kFrequency * kChannels * sizeof(std::int16_t);
    return static_cast<double>(bytesMixed_.load()) / kBytesPerSecond;
}

void MixerOutput::playMusic(const std::string& path, bool loop, float volume)
{
    // The earlier stream goes first, so a file that does not decode leaves silence, not the old
    // music.
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (music_ == nullptr) {
        log("playBackgroundMusic: cannot decode \"%s\": %s", path.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(volume));
    // A single play is 1 here, while Mix_PlayChannel counts the extra repeats and takes 0 for it.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("playBackgroundMusic: cannot play \"%s\": %s", path.c_str(), Mix_GetError());
    }
}

void MixerOutput::stopMusic()
{
    if (music_ != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
}

void MixerOutput::pauseMusic()
{
    Mix_PauseMusic();
}

void MixerOutput::resumeMusic()
{
    Mix_ResumeMusic();
}

void MixerOutput::setMusicVolume(float volume)
{
    Mix_VolumeMusic(mixerVolume(volume));
}

MixerOutput::LoadedEffect* MixerOutput::effectFor(const std::string& path)
{
    const auto loaded = effects_.find(path);
    if (loaded != effects_.end()) {
        return &loaded->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        log("playEffect: cannot decode \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // Only a decoded chunk gets an entry, so a failed path is tried again next time. Adding to a
    // std::map leaves pointers to its other entries valid.
    LoadedEffect& effect = effects_[path];
    effect.chunk = chunk;
    return &effect;
}

bool MixerOutput::loadEffect(const std::string& path)
{
    return effectFor(path) != nullptr;
}

void MixerOutput::unloadEffect(const std::string& path)
{
    const auto loaded = effects_.find(path);
    if (loaded != effects_.end()) {
        // SDL_mixer halts the channels still playing it first.
        Mix_FreeChunk(loaded->second.chunk);
        effects_.erase(loaded);
    }
}

bool MixerOutput::playEffect(const std::string& path, bool loop, float volume, float pan)
{
    LoadedEffect* effect = effectFor(path);
    if (effect == nullptr) {
        return false;
    }
    const std::uint64_t now = bytesMixed_.load();
    // If the count is 8192 at both of two starts, the second is dropped along with its volume and
    // pan. The initial UINT64_MAX lets the first start through.
    if (effect->startedAt == now) {
        return true;
    }
    const int channel = Mix_GroupAvailable(-1);
    // startedAt is still unchanged here, so another try at the same count is not mistaken for a
    // repeat.
    if (channel < 0) {
        return false;
    }
    // Set on the idle channel before it starts, so no sample plays at the last
    // effect's volume or pan. Both at 255 is the centre, which SDL_mixer
    // takes as no panning at all.
    Mix_Volume(channel, mixerVolume(volume));
    Mix_SetPanning(channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
    effect->startedAt = now;
    return Mix_PlayChannel(channel, effect->chunk, loop ? -1 : 0) == channel;
}

void MixerOutput::stopAllEffects()
{
    Mix_HaltChannel(-1);
}

}  // namespace engine
