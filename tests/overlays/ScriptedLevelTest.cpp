#include <gtest/gtest.h>

#include "LevelStage.h"
#include "engine/MenuItem.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "play/GameScene.h"

namespace {

engine::Vec2 layout(float x, float y)
{
    return WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y));
}

engine::Vec2 bottomLayout(float x, float y)
{
    return WinResolutionUtil::getPositionWithRelative(layout(x, y), WinResolutionUtil::kAnchorBottom);
}

// A level played by touch, the way the board and the scene drive the
// overlays: score rises, the player pauses and resumes, the level ends.
class ScriptedLevel : public LevelStage {
protected:
    void score(int points)
    {
        CounterUtility::getInstance()->roundScore += points;
        hud->updateScore();
        runSeconds(0.6f);
    }
};

TEST_F(ScriptedLevel, ScorePauseResumeAndAWinWhoseNextButtonLeadsToTheNextLevel)
{
    unlockLevelsUpTo(5);
    enterLevel(2);
    score(2500);
    EXPECT_EQ(hud->starMarker[0], nullptr) << "2000 lights the first star";

    tap(bottomLayout(680.25f, 62.5f));
    EXPECT_TRUE(overlay->isVisible());
    runSeconds(0.4f);
    tap(bottomLayout(680.25f, 62.5f));  // the pause layer's own copy of the button
    runSeconds(0.4f);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(hud->pauseItem->isEnabled());

    score(2000);
    score(2000);
    EXPECT_EQ(hud->starMarker[1], nullptr);
    EXPECT_EQ(hud->starMarker[2], nullptr);

    // The scene's win: the record holds this round's score and stars.
    CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    record->lastScore = CounterUtility::getInstance()->roundScore;
    record->currentStar = 3;
    overlay->winLayer();
    overlay->setVisible(true);
    runSeconds(1.0f);
    EXPECT_EQ(overlay->shownStars, 3);
    tap(layout(564.0f, 130.0f));
    runFrames(1);
    expectMapOpened(0, false, 3);
}

TEST_F(ScriptedLevel, AFailWhoseReplayButtonReopensTheLevel)
{
    unlockLevelsUpTo(5);
    enterLevel(5);
    score(1000);
    overlay->failLayer();
    overlay->setVisible(true);
    runSeconds(1.0f);
    tap(layout(382.75f, 229.5f));
    runFrames(1);
    expectMapOpened(0, false, 5);
    EXPECT_EQ(missingLines(), std::vector<std::string>());
}

}  // namespace
