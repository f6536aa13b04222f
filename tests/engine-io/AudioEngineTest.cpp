/*
 * Checks the audio player's bookkeeping with no output opened: what the play history records,
 * which effects count as playing and what state the music is in. Each test plays files from a
 * folder of its own and reads the result back from the player, or from the captured log when a
 * file is missing. The tests count on an empty history and full volumes at their start. Finished
 * effects are removed by the director's main loop, so the test of a long run drives that loop
 * itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SoundFolder.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"

using engine::AudioEngine;

namespace {

// Sound files exist under a resource root of the test's own.
class EngineAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three bytes are enough: the tests need these names to be found, and none of them listens
        // to the sound.
        for (const char* name : {"button.mp3", "menu_pass.mp3", "game_line.mp3"}) {
            std::ofstream(sounds.file(name)) << "ID3";
        }
    }

    // Gives the volumes in the order the sounds were started, each as it was recorded at that
    // moment.
    static std::vector<float> playedVolumes()
    {
        std::vector<float> volumes;
        for (const AudioEngine::PlayedSound& sound : AudioEngine::getInstance()->getPlayHistory()) {
            volumes.push_back(sound.volume);
        }
        return volumes;
    }

    const SoundFolder sounds;
};

}  // namespace

TEST_F(EngineAudio, AnEffectPlaysAtTheVolumeInForceWhenItStarts)
{
    AudioEngine* audio = AudioEngine::getInstance();
    // The sound toggle: the click of "off" is heard, the click of "on" is not.
    audio->playEffect("button.mp3");
    // The first click stays recorded at 1.0 although the volume drops right after it, and the
    // second is recorded at 0.0 instead of being left out.
    audio->setEffectsVolume(0.0f);
    audio->playEffect("button.mp3");
    audio->setEffectsVolume(1.0f);
    // The last argument is the effect's own gain, multiplied by the effects volume: 1.0 * 0.5 =
    // 0.5 here, and 0.5 * 0.5 = 0.25 for the next one.
    audio->playEffect("button.mp3", false, 1.0f, 0.0f, 0.5f);
    audio->setEffectsVolume(0.5f);
    audio->playEffect("button.mp3", false, 1.0f, 0.0f, 0.5f);

    EXPECT_EQ(playedVolumes(), (std::vector<float>{1.0f, 0.0f, 0.5f, 0.25f}));
}

TEST_F(EngineAudio, AnEffectRecordsHowItWasPlayedAndGetsItsOwnId)
{
    AudioEngine* audio = AudioEngine::getInstance();
    const unsigned first = audio->playEffect("game_line.mp3", true, 1.5f, -0.5f, 1.0f);
    const unsigned second = audio->playEffect("button.mp3");

    // An id of 0 means that nothing was played, as for a missing file, so a real effect must never
    // get it.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    const AudioEngine::PlayedSound& sound = audio->getPlayHistory().at(0);
    EXPECT_FALSE(sound.isMusic);
    EXPECT_EQ(sound.file, "game_line.mp3");
    EXPECT_TRUE(sound.loop);
    EXPECT_FLOAT_EQ(sound.pitch, 1.5f);
    EXPECT_FLOAT_EQ(sound.pan, -0.5f);
    EXPECT_EQ(sound.id, first);
    EXPECT_EQ(audio->getPlayingEffectCount(), 2u);

    // This has to end the looping effect as well, which would not finish by itself.
    audio->stopAllEffects();
    EXPECT_EQ(audio->getPlayingEffectCount(), 0u);
}

TEST_F(EngineAudio, FinishedEffectsLeaveThePlayListsOverALongRun)
{
    AudioEngine* audio = AudioEngine::getInstance();
    engine::Director* director = engine::Director::getInstance();
    const unsigned looping = audio->playEffect("game_line.mp3", true);
    // Starts 10,000 short effects, two a frame. Each pass of the main loop must take the finished
    // ones off, or the lists would grow by that many.
    for (int frame = 0; frame < 5000; ++frame) {
        audio->playEffect("button.mp3");
        audio->playEffect("menu_pass.mp3");
        director->mainLoop(1.0f / 60.0f);
    }
    // Started after the last pass of the loop, so it still counts beside the looping effect. The
    // next pass removes it and leaves a count of 1.
    const unsigned last = audio->playEffect("button.mp3");

    // The looping effect plays until it is stopped, and the one just started.
    EXPECT_EQ(audio->getPlayingEffectCount(), 2u);
    director->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(audio->getPlayingEffectCount(), 1u);
    const std::vector<AudioEngine::PlayedSound>& history = audio->getPlayHistory();
    EXPECT_LE(history.size(), AudioEngine::kPlayHistoryLength);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back().id, last);
    // The looping effect is still playing, yet its entry has gone: the history drops its oldest
    // entries by length, whatever is still being played.
    EXPECT_NE(history.front().id, looping) << "the oldest sounds are forgotten";
    director->reset();
}

TEST_F(EngineAudio, MusicPausesResumesAndStopsKeepingOrFreeingItsTrack)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0.0f);
    audio->playBackgroundMusic("menu_pass.mp3", true);
    // The history is a vector, so this reference is good only until another sound is recorded. It
    // is read here, before the steps below play the track again.
    const AudioEngine::PlayedSound& started = audio->getPlayHistory().at(0);
    EXPECT_TRUE(started.isMusic);
    EXPECT_TRUE(started.loop);
    EXPECT_FLOAT_EQ(started.volume, 0.0f);

    // The rows are one sequence, and each starts from the state the row before it left. Stopping
    // without freeing keeps the track's name, and a pause after that must not report a paused
    // track, since nothing was playing.
    const struct {
        const char* step;
        void (*apply)(AudioEngine*);
        bool playing;
        bool paused;
        std::string track;
    } steps[] = {
        {"pause", [](AudioEngine* a) { a->pauseBackgroundMusic(); }, false, true, "menu_pass.mp3"},
        {"resume", [](AudioEngine* a) { a->resumeBackgroundMusic(); }, true, false, "menu_pass.mp3"},
        {"stop keeping", [](AudioEngine* a) { a->stopBackgroundMusic(false); }, false, false, "menu_pass.mp3"},
        {"pause while stopped", [](AudioEngine* a) { a->pauseBackgroundMusic(); }, false, false, "menu_pass.mp3"},
        {"play again", [](AudioEngine* a) { a->playBackgroundMusic("menu_pass.mp3", true); }, true, false,
         "menu_pass.mp3"},
        {"stop freeing", [](AudioEngine* a) { a->stopBackgroundMusic(true); }, false, false, ""},
    };
    // The lambdas capture nothing, so they convert to the plain function pointer, and the player
    // is passed in at each step.
    for (const auto& step : steps) {
        step.apply(audio);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), step.playing) << step.step;
        EXPECT_EQ(audio->isBackgroundMusicPaused(), step.paused) << step.step;
        EXPECT_EQ(audio->getBackgroundMusicFile(), step.track) << step.step;
    }
}

TEST_F(EngineAudio, AMissingSoundFileIsALogLineAndPlaysNothing)
{
    AudioEngine* audio = AudioEngine::getInstance();
    engine::LogCapture log;

    EXPECT_EQ(audio->playEffect("nowhere.mp3"), 0u);
    audio->preloadEffect("nowhere.mp3");
    audio->playBackgroundMusic("nowhere.mp3", true);

    // A failed play leaves no entry in the history, so the history lists only sounds that were
    // really started.
    EXPECT_TRUE(audio->getPlayHistory().empty());
    EXPECT_FALSE(audio->isEffectLoaded("nowhere.mp3"));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.text(),
              "playEffect: no sound file \"nowhere.mp3\"\n"
              "preloadEffect: no sound file \"nowhere.mp3\"\n"
              "playBackgroundMusic: no sound file \"nowhere.mp3\"\n");
}

TEST_F(EngineAudio, PreloadAndUnloadByName)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadEffect("button.mp3");
    EXPECT_TRUE(audio->isEffectLoaded("button.mp3"));
    audio->unloadEffect("button.mp3");
    EXPECT_FALSE(audio->isEffectLoaded("button.mp3"));
}

TEST_F(EngineAudio, VolumesStayBetweenZeroAndOneAndEndResetsThePlayer)
{
    AudioEngine* audio = AudioEngine::getInstance();
    // Values outside the range are pulled to its nearest end: 3.0 becomes 1.0 and -1.0 becomes
    // 0.0.
    audio->setEffectsVolume(3.0f);
    audio->setBackgroundMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);

    audio->playBackgroundMusic("menu_pass.mp3", true);
    // After this the music volume reads 1.0 again instead of the 0.0 set above, so the settings go
    // together with the track.
    AudioEngine::end();
    EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
}
