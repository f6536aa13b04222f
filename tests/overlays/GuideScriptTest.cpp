/*
 * Checks how a guide script's JSON becomes a list of steps, without starting the guide. Test
 * scripts are written under a name made of an appear letter and a level number, then read by
 * creating an overlay for that pair. The last test turns to the shipped scripts and holds their
 * steps to what the overlay and its hosts can act on.
 */
#include <gtest/gtest.h>

#include "OverlayStage.h"
#include "overlays/NewGuideLayer.h"

namespace {

class GuideScript : public OverlayStage {
protected:
    // Creating the overlay is enough to have the script read. The returned list belongs to that
    // overlay, and the next call puts another overlay in its place.
    const engine::Vector<NewGuide*>& stepsOf(int level, NewGuideAppearType appear)
    {
        overlay_ = NewGuideLayer::create(level, appear);
        EXPECT_NE(overlay_, nullptr);
        return overlay_->getGuideVector();
    }

    NewGuideLayer* overlay_ = nullptr;
};

TEST_F(GuideScript, ReadsEveryMemberAndMarksTheLastStep)
{
    writeFile("guideDataG90", R"({
        // comments are allowed
        "guideData": [
            {"type": 4, "dialog": "瞄准这里", "location": 0.25, "tag": 7,
             "point": [{"x": 3, "y": 12}, {"x": 0, "y": 2}, {"x": 3, "y": 12}]},
            {"type": 1}
        ]})");
    const engine::Vector<NewGuide*>& steps = stepsOf(90, NewGuideAppearTypeLevel);
    ASSERT_EQ(steps.size(), 2u);

    const NewGuide* first = steps.at(0);
    EXPECT_EQ(first->getType(), NewGuideTypeDialogHandOnCells);
    EXPECT_EQ(first->getDialogStr(), "瞄准这里");
    EXPECT_DOUBLE_EQ(first->getLocation(), 0.25);
    EXPECT_EQ(first->getTag(), 7);
    EXPECT_EQ(first->getIndex(), 0);
    EXPECT_FALSE(first->getIsLast());
    // The points are neither sorted nor made unique: (3, 12) stands twice in the script and twice
    // here.
    const std::vector<MapCoordinate> inFileOrder = {{3, 12}, {0, 2}, {3, 12}};
    EXPECT_EQ(first->points, inFileOrder);

    const NewGuide* second = steps.at(1);
    EXPECT_EQ(second->getType(), NewGuideTypeDialog);
    EXPECT_EQ(second->getIndex(), 1);
    EXPECT_TRUE(second->getIsLast());
    // The second step gives nothing but its type, so the values from here on are the defaults for
    // missing members.
    EXPECT_TRUE(second->points.empty());
    EXPECT_EQ(second->getDialogStr(), "");
    EXPECT_DOUBLE_EQ(second->getLocation(), 0.0);
    EXPECT_EQ(second->getTag(), 0);
}

TEST_F(GuideScript, MembersOfAnotherKindReadAsMissing)
{
    writeFile("guideDataL91", R"({"guideData": [
        {"type": "4", "dialog": 12, "location": "high", "tag": 1.5, "point": {"x": 1, "y": 1}}]})");
    const engine::Vector<NewGuide*>& steps = stepsOf(91, NewGuideAppearTypeLevelMap);
    // A member of the wrong kind costs only its own value; the step itself still counts. No value
    // is converted: "4" does not become type 4, and the tag 1.5 becomes 0, not 1.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.at(0)->getType(), 0);
    EXPECT_EQ(steps.at(0)->getDialogStr(), "");
    EXPECT_DOUBLE_EQ(steps.at(0)->getLocation(), 0.0);
    EXPECT_EQ(steps.at(0)->getTag(), 0);
    EXPECT_TRUE(steps.at(0)->points.empty());
    EXPECT_TRUE(steps.at(0)->getIsLast());
}

TEST_F(GuideScript, ScriptsThatDoNotHoldAStepListGiveNoSteps)
{
    const std::vector<std::string> texts = {"", "not json", R"({"steps": []})", R"({"guideData": 3})",
                                            R"({"guideData": []})", "[1, 2]"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A level of its own for every text, 92 to 97, so that no case can read the file of an
        // earlier one. Level 99 is never written.
        const int level = 92 + static_cast<int>(i);
        writeFile("guideDataG" + std::to_string(level), texts[i]);
        EXPECT_TRUE(stepsOf(level, NewGuideAppearTypeLevel).empty()) << texts[i];
    }
    EXPECT_TRUE(stepsOf(99, NewGuideAppearTypeLevel).empty()) << "no file at all";
}

TEST_F(GuideScript, TheAppearTypeNamesTheScriptsLetter)
{
    // Both files are for level 80 and differ in their number of steps, so the sizes 1 and 2 tell
    // which of them was read.
    writeFile("guideDataL80", R"({"guideData": [{"type": 1}]})");
    writeFile("guideDataG80", R"({"guideData": [{"type": 1}, {"type": 1}]})");
    EXPECT_EQ(stepsOf(80, NewGuideAppearTypeLevelMap).size(), 1u);
    EXPECT_EQ(stepsOf(80, NewGuideAppearTypeLevel).size(), 2u);
}

// Every script the game asks for is shipped with steps the hosts can act on.
TEST_F(GuideScript, EveryRequestedScriptIsShippedWithTargetsItsHostHas)
{
    struct Shipped {
        int level;
        NewGuideAppearType appear;
        // A lower bound, so a script may grow without a change here.
        std::size_t atLeast;
    };
    const std::vector<Shipped> scripts = {
        {1, NewGuideAppearTypeLevelMap, 3}, {1, NewGuideAppearTypeLevel, 3}, {3, NewGuideAppearTypeLevel, 1},
        {5, NewGuideAppearTypeLevel, 1},    {6, NewGuideAppearTypeLevel, 1}, {7, NewGuideAppearTypeLevel, 6},
        {8, NewGuideAppearTypeLevel, 1},
    };
    for (const Shipped& script : scripts) {
        const engine::Vector<NewGuide*>& steps = stepsOf(script.level, script.appear);
        SCOPED_TRACE("script " + std::to_string(script.level) + " appear " + std::to_string(script.appear));
        // A script that is too short ends the whole test, while the checks on single steps below
        // report and go on.
        ASSERT_GE(steps.size(), script.atLeast);
        for (const NewGuide* step : steps) {
            // The overlay passes over a step of an unknown type without a word, so a mistyped
            // number in a shipped script would show up here and not as an error in play.
            EXPECT_GE(step->getType(), NewGuideTypeDialog);
            EXPECT_LE(step->getType(), NewGuideTypeDialogHandOnTag);
            // The same tag number means different things to different hosts, so its valid range
            // depends on the appear type and the level.
            const bool onTag = step->getType() == NewGuideTypeHandOnTag || step->getType() == NewGuideTypeDialogHandOnTag;
            const bool onCells =
                step->getType() == NewGuideTypeHandOnCells || step->getType() == NewGuideTypeDialogHandOnCells;
            if (onTag && script.appear == NewGuideAppearTypeLevelMap) {
                EXPECT_GE(step->getTag(), 1) << "a level button";
            } else if (onTag && script.level == 8) {
                EXPECT_TRUE(step->getTag() == 14 || step->getTag() == 17) << "a result-screen node";
            } else if (onTag) {
                EXPECT_TRUE(step->getTag() >= 1 && step->getTag() <= 3) << "an item back";
            }
            if (onCells) {
                // A hand on cells takes its targets from these points; with none, it would have
                // nothing to point at.
                EXPECT_FALSE(step->points.empty());
            }
            // The text rises by every location but the panel only from 0.1 as
            // a float on: a location between them lifts the text off the panel.
            const double location = step->getLocation();
            // A script's 0 passes, and so does 0.2. Both 0.05 and a plain 0.1 fail, because the
            // double 0.1 is slightly less than 0.1f.
            EXPECT_TRUE(location == 0.0 || location >= static_cast<double>(0.1f))
                << "location " << location << " raises the text above its panel";
        }
    }
}

}  // namespace
