/*
 * Feeds the loader broken or extreme input and checks how much of it survives. There are three
 * outcomes: text that does not parse fails and builds no root, valid JSON that is no array gives
 * an empty but usable animation, and a bad layer or keyframe costs only itself or its unreadable
 * fields. Complaints are looked up as fragments of the assertion log that the fixture captures.
 * Several tests also play the result, since bad data has to hold up during frames and not only
 * while loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "ZelLibs/AeAction3.2/AeAnimationTimeLine.h"
#include "engine/Sprite.h"

namespace {

bool anyLineHas(const std::vector<std::string>& lines, const std::string& fragment)
{
    for (const std::string& line : lines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

using MalformedFile = AnimationFixture;

TEST_F(MalformedFile, TextThatDoesNotParseBuildsNothing)
{
    // The last text, 5000 nested arrays, is balanced and fails only because of its depth.
    const std::vector<std::string> texts = {
        "", "[", "{\"index\": }", "not json", std::string(5000, '[') + std::string(5000, ']'),
    };
    for (const std::string& text : texts) {
        AAObject animation;
        EXPECT_FALSE(animation.initWithStrAndSheetFileSoundFolderDelegate(text.c_str(), "", nullptr, 1.0f))
            << text.substr(0, 20);
        EXPECT_EQ(animation.getRootNode(), nullptr);
        // After a failed load these calls must still be harmless: run and stop do nothing visible,
        // and the lookups give null and 0.
        animation.runDefaultAction();
        animation.stopDefaultAction();
        EXPECT_EQ(animation.getNodeByTag(-1), nullptr);
        EXPECT_EQ(animation.getAAtimeLineCount(), 0);
    }
    AAObject missing;
    EXPECT_FALSE(missing.initWithContentsOfFileAndSheetFileSoundFolderDelegate("no/such/file.json", "", nullptr, 1.0f));
    EXPECT_TRUE(anyLineHas(assertionLines(), "does not parse"));
}

// Unlike text that does not parse, these inputs succeed and do create a root node, only without
// children.
TEST_F(MalformedFile, TopLevelThatIsNoArrayGivesAnEmptyAnimation)
{
    for (const char* text : {"{\"index\": 1}", "17", "\"layers\"", "null"}) {
        AAObject animation;
        EXPECT_TRUE(animation.initWithStrAndSheetFileSoundFolderDelegate(text, "", nullptr, 1.0f)) << text;
        ASSERT_NE(animation.getRootNode(), nullptr) << text;
        EXPECT_EQ(animation.getRootNode()->getChildrenCount(), 0u) << text;
        animation.runDefaultAction();
    }
    AAObject parsedNull;
    // A default Json::Value is null, so this takes the "null" case through the entry point for
    // JSON that is already parsed.
    EXPECT_TRUE(parsedNull.initWithRootAndSheetFileSoundFolderDelegate(Json::Value(), "", nullptr, 1.0f));
    EXPECT_NE(parsedNull.getRootNode(), nullptr);
}

TEST_F(MalformedFile, BadLayersAreLeftOutOrKeptWithWhatCouldBeReadAndTheRestPlays)
{
    const std::unique_ptr<AAObject> animation = loadFixture("malformed.json");
    int finished = 0;
    animation->setFinishHandler([&finished](AAObject*) { ++finished; });
    // Left out: no comment, type 7, comment as text, a number; kept: tags 4 to 10.
    EXPECT_EQ(animation->getAllTag(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    // Taken before anything plays, so the complaints looked for below come from loading.
    const std::vector<std::string> lines = assertionLines();
    for (const char* fragment : {"jComment is not an array", "type 7", "\"comment\" is not an array",
                                 "keyframe 1 of \"rotate\"", "keyframe 2 of \"rotate\"", "track \"opacity\"",
                                 "keyframe 0 of \"position\"", "\"propertyInit\" is missing or malformed",
                                 "\"Opacity\"", "type 9"}) {
        EXPECT_TRUE(anyLineHas(lines, fragment)) << fragment;
    }

    // A picture that is nowhere to be found still gives a sprite.
    auto* missing = dynamic_cast<engine::Sprite*>(animation->getNodeByTag(4));
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getSpriteFrame(), nullptr);
    EXPECT_TRUE(log.contains("no sprite frame or picture \"missing.png\""));
    // An index written as 5.0 leaves the common fields at zero; the tag is read.
    EXPECT_EQ(animation->getTimeLineByTag(5)->getIndex(), 0);
    EXPECT_EQ(animation->getTimeLineByTag(5)->getFilename(), "no name");
    // An invalid sized part keeps what the layer part read.
    EXPECT_FLOAT_EQ(animation->getNodeByTag(8)->getPositionX(), 3.0f);
    EXPECT_EQ(animation->getNodeByTag(8)->getOpacity(), 0);
    EXPECT_EQ(animation->getNodeByTag(10)->getChildrenCount(), 0u);

    animation->runDefaultAction();
    runFrames(frameAt(0.5));
    EXPECT_NEAR(animation->getNodeByTag(10)->getPositionX(), 30.0f, 0.01f);
    // The rejected keyframes stay with zero values: the rotation goes back to 0.
    EXPECT_FLOAT_EQ(animation->getNodeByTag(6)->getRotation(), 0.0f);
    runFrames(frameAt(2.0));
    // After 2.5 s in all, the handler has fired exactly once: neither the layers left out nor the
    // damaged ones hold up the finish.
    EXPECT_EQ(finished, 1);
}

// A layer whose parent link would close a cycle is hung under the node that encloses its list: the
// root for top-level layers, "b" for its children. The layers cover a parent that is the layer
// itself and two layers naming each other, on both levels.
TEST_F(MalformedFile, ParentCyclesHangUnderTheEnclosingNode)
{
    const std::unique_ptr<AAObject> animation = loadText(R"([
      {"index": 1, "parent": 1, "inpoint": 0, "outpoint": 1, "filename": "self", "comment": ["type:1"]},
      {"index": 2, "parent": 3, "inpoint": 0, "outpoint": 1, "filename": "a", "comment": ["type:1"]},
      {"index": 3, "parent": 2, "inpoint": 0, "outpoint": 1, "filename": "b", "comment": ["type:1"],
       "children": [
         {"index": 4, "parent": 5, "inpoint": 0, "outpoint": 1, "filename": "c", "comment": ["type:1"]},
         {"index": 5, "parent": 4, "inpoint": 0, "outpoint": 1, "filename": "d", "comment": ["type:1"]},
         {"index": 6, "parent": 6, "inpoint": 0, "outpoint": 1, "filename": "e", "comment": ["type:1"]}]}
    ])");
    engine::Node* root = animation->getRootNode();
    EXPECT_EQ(animation->getNodeByName("self")->getParent(), root);
    // Top-level layers attach from the last to the first: "b" under "a", then "a" would go under "b".
    EXPECT_EQ(animation->getNodeByName("b")->getParent(), animation->getNodeByName("a"));
    EXPECT_EQ(animation->getNodeByName("a")->getParent(), root);
    // In the nested pair the first layer keeps its link: "c" goes under "d", and "d", whose link
    // would close the cycle, falls back to "b".
    EXPECT_EQ(animation->getNodeByName("c")->getParent(), animation->getNodeByName("d"));
    EXPECT_EQ(animation->getNodeByName("d")->getParent(), animation->getNodeByName("b"));
    EXPECT_EQ(animation->getNodeByName("e")->getParent(), animation->getNodeByName("b"));
    int cycles = 0;
    for (const std::string& line : assertionLines()) {
        cycles += line.find("would hang it under itself") != std::string::npos ? 1 : 0;
    }
    // One complaint for each link that was refused: "self", "a", "d" and "e". The links of "b" and
    // "c" were still possible when they were made.
    EXPECT_EQ(cycles, 4);
    animation->runDefaultAction();
    runFrames(2);
}

// A cycle without length never uses up frame time, so playing all 2147483647 of them in one frame
// would hang it.
TEST_F(MalformedFile, HugeCountsOfTimelessCyclesDoNotStallAFrame)
{
    const std::unique_ptr<AAObject> animation = loadText(R"([
      {"index": 1, "parent": -1, "inpoint": 0, "outpoint": 0, "filename": "tick.mp3", "comment": ["type:3", "loop:2147483647"]},
      {"index": 2, "parent": -1, "inpoint": 0, "outpoint": 0, "filename": "spin", "comment": ["type:1", "loop:2147483647"],
       "propertyInit": {"Position": {"startpos": {"x": 0, "y": 0}}, "AnchorPoint": [0, 0], "Scale": [100, 100], "Rotate": 0, "Camerax": 0, "Cameraz": 0},
       "rotate": [{"duration": 0, "value": 0}, {"duration": 0, "value": 90}]},
      {"index": 3, "parent": -1, "inpoint": 0, "outpoint": 0, "filename": "tock.mp3", "comment": ["type:3", "loop:-5"]}
    ])");
    animation->runDefaultAction();
    runFrames(3);
    // "tick.mp3" sounds once despite its huge count, and "tock.mp3", with a count of -5, does not
    // sound at all.
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"tick.mp3"});
    // The rotation still ends on its last keyframe, 90.
    EXPECT_FLOAT_EQ(animation->getNodeByName("spin")->getRotation(), 90.0f);
}

// A layer's opacity may be written as a fraction, which an opacity keyframe refuses. It is clamped
// to 0-255: 150.5 % gives 255 and -20.5 % gives 0. 1e300 is far outside the range of int, so it
// has to be limited before any conversion to one.
TEST_F(MalformedFile, LayerOpacityOutsideItsPercentsIsClampedNotWrapped)
{
    struct Case {
        const char* percent;
        int opacity;
    };
    const std::vector<Case> cases = {{"100", 255}, {"50", 127}, {"0", 0}, {"101", 255}, {"150.5", 255},
                                     {"-1", 0}, {"-20.5", 0}, {"1e300", 255}};
    for (const Case& test : cases) {
        const std::unique_ptr<AAObject> animation = loadText(
            std::string(R"([{"index": 1, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "x",
              "comment": ["type:2"], "width": 1, "height": 1,
              "propertyInit": {"Position": {"startpos": {"x": 0, "y": 0}}, "AnchorPoint": [0, 0],
                "Scale": [100, 100], "Rotate": 0, "Camerax": 0, "Cameraz": 0, "Opacity": )") +
            test.percent + "}}]");
        EXPECT_EQ(animation->getNodeByName("x")->getOpacity(), test.opacity) << test.percent;
    }
}

// "[]" and a null root are both accepted by a fresh object, so the refusals here come from the
// earlier load alone.
TEST_F(MalformedFile, SecondInitIsRefusedAndChangesNothing)
{
    const std::unique_ptr<AAObject> animation = loadFixture("finish.json");
    engine::Node* root = animation->getRootNode();
    EXPECT_FALSE(animation->initWithStrAndSheetFileSoundFolderDelegate("[]", "", nullptr, 1.0f));
    EXPECT_FALSE(animation->initWithRootAndSheetFileSoundFolderDelegate(Json::Value(), "", nullptr, 1.0f));
    EXPECT_EQ(animation->getRootNode(), root);
    // Still the two top-level layers of finish.json; nested layers are not part of this count.
    EXPECT_EQ(animation->getAAtimeLineCount(), 2);
}
