/*
 * Checks what really reaches the audio device by sending the mixed output to a file and measuring
 * its peaks. Each test has lame encode two tones, then plays them against the clock, mostly as a
 * list of steps that must be heard or silent. The output has to be closed before its file is read,
 * and a step's place in the file follows from its place in the list. The lengths of the tones are
 * chosen against the length of a step, so change them together.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DiskAudioFile.h"
#include "SoundFolder.h"
#include "TempFolder.h"
#include "engine/AudioEngine.h"

using engine::AudioEngine;

namespace {

// Sounds of the test's own, encoded by lame rather than by our asset maker.
constexpr double kShortTrackSeconds = 0.3;
// Longer than one step and shorter than two: started at 0 s, it still sounds in the next step's
// window, 0.6 to 0.8 s, and is over before the third step starts at 1.0 s.
constexpr double kLongEffectSeconds = 0.9;
// Each step of a timeline holds this long; it is judged in the middle of it,
// clear of where the mixer's buffers and a busy machine blur the edges.
constexpr double kStepSeconds = 0.5;
constexpr double kJudgedFrom = 0.1;
constexpr double kJudgedTo = 0.3;
// A tone at half scale reads well above this; silence is exactly 0.
constexpr double kHeardPeak = 0.05;

// Returns void because the ASSERT macros leave the function with a plain return.
void writeTone(const std::string& path, double frequency, double seconds)
{
    // lame reads headerless samples from its standard input, so these options must match what the
    // loop writes: mono, 16 bits, 22,050 a second.
    const std::string command =
        "lame --quiet -r -s 22.05 --bitwidth 16 --signed --little-endian -m m -b 48 - '" + path + "' 2>/dev/null";
    FILE* lame = popen(command.c_str(), "w");
    ASSERT_NE(lame, nullptr);
    const int frames = static_cast<int>(seconds * 22050);
    for (int frame = 0; frame < frames; ++frame) {
        // 16000 of 32767 is the half scale meant above. A tone of 0.3 s takes about 6615 samples.
        const auto sample = static_cast<std::int16_t>(16000.0 * std::sin(2.0 * M_PI * frequency * frame / 22050));
        std::fwrite(&sample, sizeof sample, 1, lame);
    }
    // Closing the pipe waits for lame to end, so the file is whole when this returns. A missing or
    // failing lame shows up here as a status other than 0.
    ASSERT_EQ(pclose(lame), 0) << command;
}

struct Step {
    const char* what;
    std::function<void(AudioEngine*)> apply;
    bool heard;
};

class EngineAudioOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeTone(sounds.file("track.mp3"), 440.0, kShortTrackSeconds);
        writeTone(sounds.file("long.mp3"), 660.0, kLongEffectSeconds);
    }

    // Opens the output, applies one step each kStepSeconds, closes the
    // output and reads back what the device mixed during each step.
    void expectHeard(const std::vector<Step>& steps)
    {
        ASSERT_TRUE(AudioEngine::getInstance()->openOutput());
        // Taken once the output is open, so that the test's clock and the file's start close
        // together.
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t index = 0; index < steps.size(); ++index) {
            // Every step is timed from the one start, so a step that runs late doesn't push back
            // those after it.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(index * kStepSeconds));
            steps[index].apply(AudioEngine::getInstance());
        }
        // Gives the last step its full time too; without this wait the output would close before
        // that step's window.
        std::this_thread::sleep_until(start + std::chrono::duration<double>(steps.size() * kStepSeconds));
        AudioEngine::end();

        const DiskAudioFile mixed(mixedFile());
        for (std::size_t index = 0; index < steps.size(); ++index) {
            // The step at index 3 starts at 1.5 s and is judged from 1.6 to 1.8 s.
            const double at = index * kStepSeconds;
            const double peak = mixed.peakBetween(at + kJudgedFrom, at + kJudgedTo);
            EXPECT_EQ(peak > kHeardPeak, steps[index].heard)
                << steps[index].what << " at " << at << " s: peak " << peak;
        }
    }

    std::string mixedFile() const { return output.file("mixed.raw"); }

    const SoundFolder sounds;
    const TempFolder output;
    // Members are built in the order declared, and mixedFile() reads `output`, so the driver must
    // stay below it. They go in reverse, the driver before the folder it points into.
    const DiskAudioFile::Driver driver{mixedFile()};
};

// For steps that only listen to what the earlier ones left playing.
void nothing(AudioEngine*) {}

}  // namespace

TEST_F(EngineAudioOutput, MusicLoopsPausesResumesStopsAndFollowsItsVolumeAtOnce)
{
    // The track lasts 0.3 s, so anything heard in the second window, 0.6 to 0.8 s, can only come
    // from looping. The last two steps play it once and find that same window silent.
    expectHeard({
        {"a looped track starts", [](AudioEngine* a) { a->playBackgroundMusic("track.mp3", true); }, true},
        {"and goes round past its end", nothing, true},
        {"music volume 0", [](AudioEngine* a) { a->setBackgroundMusicVolume(0.0f); }, false},
        {"music volume 1", [](AudioEngine* a) { a->setBackgroundMusicVolume(1.0f); }, true},
        {"pause", [](AudioEngine* a) { a->pauseBackgroundMusic(); }, false},
        {"resume", [](AudioEngine* a) { a->resumeBackgroundMusic(); }, true},
        {"stop", [](AudioEngine* a) { a->stopBackgroundMusic(); }, false},
        {"a track played once", [](AudioEngine* a) { a->playBackgroundMusic("track.mp3", false); }, true},
        {"has ended", nothing, false},
    });
}

TEST_F(EngineAudioOutput, EffectsPlayAtTheEffectsVolumeInForceAtTheirStart)
{
    expectHeard({
        {"an effect", [](AudioEngine* a) { a->playEffect("long.mp3"); }, true},
        {"keeps its volume as the volume goes to 0", [](AudioEngine* a) { a->setEffectsVolume(0.0f); }, true},
        {"an effect at volume 0", [](AudioEngine* a) { a->playEffect("track.mp3"); }, false},
        {"a looped effect at volume 1",
         [](AudioEngine* a) {
             // The volume must go up first, because an effect takes the volume in force when it
             // starts and would otherwise stay silent.
             a->setEffectsVolume(1.0f);
             a->playEffect("track.mp3", true);
         },
         true},
        {"goes round past its end", nothing, true},
        {"stop all effects", [](AudioEngine* a) { a->stopAllEffects(); }, false},
        {"an effect over silent music",
         [](AudioEngine* a) {
             // Music and effects have separate volumes, so only the short effect is heard here. It
             // has ended by the next window, while the music still runs unheard.
             a->setBackgroundMusicVolume(0.0f);
             a->playBackgroundMusic("long.mp3", true);
             a->playEffect("track.mp3");
         },
         true},
        {"silent music alone", nothing, false},
    });
}

TEST_F(EngineAudioOutput, OutputOpenedLateStartsTheMusicInForce)
{
    // No output is open yet, so this only makes the track the current music. expectHeard() ends
    // the player when it is done, so the second half has to start its music anew.
    AudioEngine::getInstance()->playBackgroundMusic("track.mp3", true);
    expectHeard({{"the looped track from before", nothing, true}});

    AudioEngine::getInstance()->playBackgroundMusic("track.mp3", true);
    AudioEngine::getInstance()->pauseBackgroundMusic();
    expectHeard({
        {"the track paused before", nothing, false},
        {"resumed", [](AudioEngine* a) { a->resumeBackgroundMusic(); }, true},
    });
}

TEST_F(EngineAudioOutput, WithoutOpeningNothingReachesADevice)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("track.mp3", true);
    audio->playEffect("long.mp3");

    EXPECT_FALSE(audio->hasOutput());
    EXPECT_EQ(audio->getPlayHistory().size(), 2u) << "what is played is recorded all the same";
    AudioEngine::end();
    // The driver writes to this file as soon as there is a device, so its absence shows that none
    // was opened.
    EXPECT_FALSE(DiskAudioFile(mixedFile()).exists()) << "no audio device was opened";
}

TEST_F(EngineAudioOutput, TheSameEffectStartedManyTimesAtOnceIsHeardOnce)
{
    ASSERT_TRUE(AudioEngine::getInstance()->openOutput());
    AudioEngine::getInstance()->playEffect("long.mp3");
    // The first effect plays alone to give the peak to compare with. The wait of 0.9 + 0.5 = 1.4 s
    // lets it end and leaves a silence before the six.
    std::this_thread::sleep_for(std::chrono::duration<double>(kLongEffectSeconds + kStepSeconds));
    // A ring of six bubbles cleared in one frame.
    for (int pop = 0; pop < 6; ++pop) {
        AudioEngine::getInstance()->playEffect("long.mp3");
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kLongEffectSeconds));
    AudioEngine::end();

    const DiskAudioFile mixed(mixedFile());
    const double once = mixed.peakBetween(0.0, kLongEffectSeconds);
    const double afterOnce = kLongEffectSeconds + kStepSeconds;
    // Six tones near half scale would add up to almost three times full scale and be cut off at 1,
    // far outside this tolerance.
    EXPECT_NEAR(mixed.peakBetween(afterOnce, afterOnce + kLongEffectSeconds), once, 0.02)
        << "six at once sound as loud as one, not six times as loud and clipped";
}
