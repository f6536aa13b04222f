#include <filesystem>
#include <string>
#include <vector>

#include "DiskAudioFile.h"
#include "HostOutputs.h"
#include "PlayThrough.h"

// Level 2 played with SDL's disk audio driver, which writes what the game
// mixes to a file in real time from the first frame on: the level's music,
// the throw of each shot over it, and silence once the pause menu's music
// and sound switches are off, on that start and the next.
namespace {

const std::vector<std::string> kLevel2 = {"--level", "2"};
// The level's music starts once its loading is over (0.2 s).
constexpr double kMusicFrom = 0.4;
// The shots of the scripts; the throw lasts about a quarter of a second.
constexpr double kFirstShot = 3.0;
constexpr double kThrowHeardUntil = 3.25;
// Both switches are off from the second tap in the pause menu (5.0 s),
// whose click is the last sound of the run.
constexpr double kSilentFrom = 5.3;
constexpr double kSwitchesRunSeconds = 7.0;
// The application's time in the background; leaving opens the pause menu,
// whose button click follows the music's pause.
constexpr double kAwayAt = 1.5;
constexpr double kBackAt = 3.0;
constexpr double kAwayRunSeconds = 4.5;
constexpr double kShotRunSeconds = 3.6;
// A placeholder sound peaks well above this; silence is exactly 0.
constexpr double kHeardPeak = 0.05;

const char* const kMusicOffEffectsOn =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>isMusicOpen</key><false/><key>isSoundOpen</key><true/></dict></plist>\n";

}  // namespace

class SoundPlay : public PlayThrough {
protected:
    // One run of level 2 with what it mixed read back.
    DiskAudioFile playHeard(const std::string& run, const std::string& script, double seconds,
                            std::vector<std::string> extra = {})
    {
        const std::string file = folder_.file(run + ".raw");
        extra.insert(extra.end(), kLevel2.begin(), kLevel2.end());
        {
            const DiskAudioFile::Driver driver(file);
            play(run, script, seconds, extra);
        }
        EXPECT_NE(logOf(run).find("quillfire: sound through the audio driver \"disk\""), std::string::npos)
            << logOf(run);
        const DiskAudioFile mixed(file);
        EXPECT_GE(mixed.seconds(), seconds - 0.5) << run << ": the device wrote the whole run";
        return mixed;
    }

    static bool isHeard(const DiskAudioFile& mixed, double from, double to)
    {
        return mixed.peakBetween(from, to) > kHeardPeak;
    }
};

TEST_F(SoundPlay, WithTheMusicOff_TheThrowIsHeardOverSilence)
{
    std::filesystem::create_directories(writableOf("effects"));
    folder_.write("effects/UserDefault.plist", kMusicOffEffectsOn);
    const DiskAudioFile mixed = playHeard("effects", "shot-up.txt", kShotRunSeconds);

    EXPECT_FALSE(isHeard(mixed, 0.0, kFirstShot - 0.1)) << "no music, and no effect before the shot";
    EXPECT_TRUE(isHeard(mixed, kFirstShot, kThrowHeardUntil)) << "the throw";
    EXPECT_FALSE(isHeard(mixed, kThrowHeardUntil + 0.2, kShotRunSeconds)) << "and nothing after it";
}

TEST_F(SoundPlay, SwitchesTurnedOffInThePauseMenu_SilenceAtOnceAndOnTheNextStart)
{
    const DiskAudioFile mixed = playHeard("switches", "sound-switches.txt", kSwitchesRunSeconds);

    for (double at = kMusicFrom; at < kSilentFrom - 1.0; at += 0.5) {
        EXPECT_TRUE(isHeard(mixed, at, at + 0.5)) << "the level's music goes on at " << at << " s";
    }
    EXPECT_GT(mixed.peakBetween(kFirstShot, kThrowHeardUntil), mixed.peakBetween(kFirstShot - 1.0, kFirstShot))
        << "the throw is mixed over the music";
    EXPECT_FALSE(isHeard(mixed, kSilentFrom, kSwitchesRunSeconds)) << "silent with both off, the second shot too";

    const DiskAudioFile next = playHeard("switches", "shot-up.txt", kShotRunSeconds);
    EXPECT_FALSE(isHeard(next, 0.0, kShotRunSeconds)) << "the switches stay off on the next start";
}

TEST_F(SoundPlay, InTheBackground_TheMusicPausesAndResumesOnReturn)
{
    const DiskAudioFile mixed = playHeard(
        "away", "", kAwayRunSeconds,
        {"--background-at", std::to_string(kAwayAt), "--foreground-at", std::to_string(kBackAt)});

    EXPECT_TRUE(isHeard(mixed, kMusicFrom, kAwayAt)) << "the music before";
    EXPECT_FALSE(isHeard(mixed, kAwayAt + 0.3, kBackAt)) << "nothing while away";
    EXPECT_TRUE(isHeard(mixed, kBackAt + 0.1, kAwayRunSeconds)) << "the music again on return";
}
