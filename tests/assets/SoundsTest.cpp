#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "AssetManifest.h"
#include "AssetPaths.h"
#include "DiskAudioFile.h"
#include "LameDecoder.h"
#include "TempFolder.h"
#include "engine/MixerOutput.h"

namespace {

// What the game plays as background music (looped, but for the win screen's);
// every other sound is an effect.
const std::set<std::string> kMusic = {"menu_pass.mp3", "BG01.mp3", "BG02.mp3", "BG03.mp3",
                                      "BG04.mp3",      "BG_Boss_0.mp3", "BG_HT.mp3", "BG_YMX.mp3",
                                      "BG_SM.mp3",     "BG_SD.mp3", "win_beijing.mp3"};
const std::string kPlayedOnce = "win_beijing.mp3";

// An effect answers a touch or a hit: over before the next thing happens.
constexpr double kLongestEffectSeconds = 2.0;
// A loop short enough to stay small, long enough not to drone.
constexpr double kShortestMusicSeconds = 4.0;
constexpr double kLongestMusicSeconds = 12.0;
// Clearly heard at full volume: about -14 dB of full scale.
constexpr double kQuietestPeak = 0.2;
// Below full scale, with room for the encoder's ripple.
constexpr double kLoudestPeak = 0.98;

// Quieter than any note's tail within a loop: what a gap is made of.
constexpr double kSilentLevel = 0.002;
// A gap a listener hears is tens of milliseconds; a note's fade-out meeting
// the next one's fade-in is a few.
constexpr double kLongestQuietSeconds = 0.005;
// What is judged on either side of where the track goes round.
constexpr double kAroundTheSeamSeconds = 0.25;
// The track starts a buffer or so after it is asked for: mixing goes on this
// much longer than the judging needs.
constexpr double kMixedBeyondSeconds = 0.5;
// The disk driver mixes far faster than real time; this only stops a stuck
// device from holding the test.
constexpr std::chrono::seconds kLongestWait{30};

struct PlayedRound {
    DiskAudioFile mixed;
    // When the track began in what was mixed.
    double startedAt;
};

// The track looped through the game's own output, SDL_mixer on SDL's disk
// driver, until it has gone round once and on past its seam.
PlayedRound playRound(const std::string& track, double trackSeconds, const std::string& mixedFile)
{
    std::string error;
    std::unique_ptr<engine::MixerOutput> output = engine::MixerOutput::open(error);
    EXPECT_NE(output, nullptr) << error;
    if (output == nullptr) {
        return {DiskAudioFile(mixedFile), 0.0};
    }
    const double playedAt = output->mixedSeconds();
    output->playMusic(track, true, 1.0f);
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (output->mixedSeconds() < playedAt + trackSeconds + kAroundTheSeamSeconds + kMixedBeyondSeconds &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    output.reset();
    DiskAudioFile mixed(mixedFile);
    const double startedAt = mixed.firstLouderThan(kSilentLevel, playedAt);
    return {std::move(mixed), startedAt};
}

}  // namespace

TEST(AssetSounds, EachIsAnMp3OfItsOwnThatAnotherDecoderPlays)
{
    AssetManifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load(assetSource("manifest.txt"), error)) << error;
    ASSERT_FALSE(manifest.sounds().empty());
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const AssetManifest::Sound& entry : manifest.sounds()) {
        const std::filesystem::path path = std::filesystem::path(generatedTree()) / entry.folder / entry.name;
        EXPECT_EQ(path.extension(), ".mp3") << path;
        DecodedSound sound;
        ASSERT_TRUE(DecodedSound::decode(path.string(), sound, error)) << path << ": " << error;
        EXPECT_EQ(sound.channels, 1) << entry.name;
        EXPECT_GT(sound.peak(), kQuietestPeak) << entry.name << " is too quiet to hear";
        EXPECT_LT(sound.peak(), kLoudestPeak) << entry.name << " clips";
        if (kMusic.count(entry.name) != 0) {
            EXPECT_GE(sound.seconds(), kShortestMusicSeconds) << entry.name;
            EXPECT_LE(sound.seconds(), kLongestMusicSeconds) << entry.name;
        } else {
            EXPECT_LE(sound.seconds(), kLongestEffectSeconds) << entry.name;
        }
        const auto [first, isNew] = seen.emplace(sound.samples, entry.name);
        EXPECT_TRUE(isNew) << entry.name << " sounds the same as " << first->second;
    }
    for (const std::string& music : kMusic) {
        EXPECT_TRUE(std::any_of(manifest.sounds().begin(), manifest.sounds().end(),
                                [&music](const AssetManifest::Sound& entry) { return entry.name == music; }))
            << music << " is not in the manifest";
    }
}

TEST(AssetSounds, MusicLoopsGoRoundWithoutAGap)
{
    AssetManifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load(assetSource("manifest.txt"), error)) << error;
    const TempFolder output("music-seams");
    const std::string mixedFile = output.file("mixed.raw");
    const DiskAudioFile::Driver driver(mixedFile, DiskAudioFile::Driver::Pace::asFastAsItMixes);
    for (const AssetManifest::Sound& entry : manifest.sounds()) {
        if (kMusic.count(entry.name) == 0 || entry.name == kPlayedOnce) {
            continue;
        }
        const std::string path = (std::filesystem::path(generatedTree()) / entry.folder / entry.name).string();
        DecodedSound sound;
        ASSERT_TRUE(DecodedSound::decode(path, sound, error)) << path << ": " << error;
        const PlayedRound played = playRound(path, sound.seconds(), mixedFile);
        const double seam = played.startedAt + sound.seconds();
        ASSERT_GE(played.mixed.seconds(), seam + kAroundTheSeamSeconds) << entry.name << " was not mixed past its seam";
        EXPECT_LE(played.mixed.longestQuietBetween(kSilentLevel, seam - kAroundTheSeamSeconds,
                                                   seam + kAroundTheSeamSeconds),
                  kLongestQuietSeconds)
            << entry.name << " falls silent as it goes round";
    }
}
