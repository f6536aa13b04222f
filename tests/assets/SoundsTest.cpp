#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "AssetManifest.h"
#include "AssetPaths.h"
#include "LameDecoder.h"

namespace {

// What the game plays as background music (looped, but for the win screen's);
// every other sound is an effect.
const std::set<std::string> kMusic = {"menu_pass.mp3", "BG01.mp3", "BG02.mp3", "BG03.mp3",
                                      "BG04.mp3",      "BG_Boss_0.mp3", "BG_HT.mp3", "BG_YMX.mp3",
                                      "BG_SM.mp3",     "BG_SD.mp3", "win_beijing.mp3"};

// An effect answers a touch or a hit: over before the next thing happens.
constexpr double kLongestEffectSeconds = 2.0;
// A loop short enough to stay small, long enough not to drone.
constexpr double kShortestMusicSeconds = 4.0;
constexpr double kLongestMusicSeconds = 12.0;
// Clearly heard at full volume: about -14 dB of full scale.
constexpr double kQuietestPeak = 0.2;
// Below full scale, with room for the encoder's ripple.
constexpr double kLoudestPeak = 0.98;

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
