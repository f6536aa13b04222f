/*
 * Checks how the JSON of one layer becomes a timeline object, mostly without playing anything.
 * Most tests are tables: each row holds a piece of JSON and the values expected from it, and the
 * row's text is printed on failure. Layers usually go through the maker, which picks the class
 * from the comment entries and builds the children; where the result of reading matters, a
 * timeline is created directly and initialized. The last test builds engine nodes for a small tree
 * and searches it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "ZelLibs/AeAction3.2/AATimeLineLayer.h"
#include "ZelLibs/AeAction3.2/AATimeLineLayerWithSize.h"
#include "ZelLibs/AeAction3.2/AATimeLineSound.h"
#include "ZelLibs/AeAction3.2/AATimeLineSprite.h"
#include "ZelLibs/AeAction3.2/AAtimeLineBMFont.h"
#include "ZelLibs/AeAction3.2/AeAnimationTimeLine.h"
#include "ZelLibs/AeAction3.2/AeAnimationTimeLineMaker.h"
#include "ZelLibs/AeAction3.2/Split.h"

namespace {

// Holds fields without the enclosing braces, so that a test can add a comment or other members
// before closing the object.
const char* const kCommonFields = R"("index": 1, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "x.png")";

// Takes ownership of what the maker returns. The result is null when the maker refuses the layer,
// so callers check it before use.
std::unique_ptr<AATimeLine> make(const std::string& layer)
{
    return std::unique_ptr<AATimeLine>(AATimeLineMaker::timeWithJsonValueAndDelegate(parseJson(layer), nullptr));
}

std::unique_ptr<AATimeLine> makeWithComment(const std::string& comment)
{
    return make(std::string("{") + kCommonFields + ", \"comment\": " + comment + "}");
}

}  // namespace

using TimelineTree = AnimationFixture;

// The first type entry decides, wherever it stands among the others, and any entry that is not a
// string is passed over. The character after the word is not checked, so # works like a colon. A
// missing or negative number falls back to kind 0, while 5 is no known kind and gives no timeline.
// A comment that is not an array gives none either.
TEST_F(TimelineTree, TypeEntryChoosesTheKind)
{
    struct Case {
        const char* comment;
        int kind;  // -1: no timeline
    };
    const std::vector<Case> cases = {
        {"[]", 0},
        {R"(["type:3"])", 3},
        {R"(["type#3"])", 3},
        {R"(["type:1", "type:2"])", 1},
        {R"(["tag:4", "type:4"])", 4},
        {R"(["type:-1"])", 0},
        {R"(["type:5"])", -1},
        {R"(["type:"])", 0},
        {R"(["type"])", 0},
        {R"([17, "type:2"])", 2},
        {R"("type:1")", -1},
        {R"({"type": 1})", -1},
    };
    for (const Case& test : cases) {
        const std::unique_ptr<AATimeLine> timeLine = makeWithComment(test.comment);
        // Rows with -1 end here, since there is no object left to ask for its kind.
        if (test.kind < 0) {
            EXPECT_EQ(timeLine, nullptr) << test.comment;
            continue;
        }
        ASSERT_NE(timeLine, nullptr) << test.comment;
        EXPECT_EQ(timeLine->getType(), test.kind) << test.comment;
    }
}

// Two layers are refused, one without a comment and one that is a plain number instead of an
// object. Each must leave one line in the log, so that a layer left out can be noticed.
TEST_F(TimelineTree, LayerWithoutCommentIsLeftOutWithAnAssertionLine)
{
    EXPECT_EQ(make(std::string("{") + kCommonFields + "}"), nullptr);
    EXPECT_EQ(make("7"), nullptr);
    const std::vector<std::string> lines = assertionLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("jComment is not an array"), std::string::npos) << lines[0];
}

// Without a tag entry the tag is -1, but an entry with no number after it gives 0, so the two
// cases can be told apart. A space before the number is accepted, and a number too large for an
// int stops at 2147483647.
TEST_F(TimelineTree, TagEntryGivesTheTagAndTheFirstOneCounts)
{
    struct Case {
        const char* comment;
        int tag;
    };
    const std::vector<Case> cases = {
        {"[]", -1},
        {R"(["tag:12", "tag:5"])", 12},
        {R"(["tag:"])", 0},
        {R"(["tag"])", 0},
        {R"(["tag: -7"])", -7},
        {R"(["tag:99999999999"])", 2147483647},
        {R"(["type:1", "tag:3"])", 3},
    };
    for (const Case& test : cases) {
        const std::unique_ptr<AATimeLine> timeLine = makeWithComment(test.comment);
        ASSERT_NE(timeLine, nullptr) << test.comment;
        EXPECT_EQ(timeLine->getTag(), test.tag) << test.comment;
    }
}

// The key ends at the first comma after the prefix and the rest is the value, so "dic:k,a,b"
// stores "a,b" under k. With no comma the whole entry, prefix included, becomes the value. Unlike
// type and tag, a later entry with the same key replaces the earlier one.
TEST_F(TimelineTree, DicEntriesStoreTextsByKey)
{
    struct Case {
        const char* comment;
        const char* key;
        const char* value;
    };
    const std::vector<Case> cases = {
        {R"(["dic:name,hero"])", "name", "hero"},
        {R"(["dic:name,hero", "dic:name,boss"])", "name", "boss"},
        {R"(["dic:k,a,b"])", "k", "a,b"},
        {R"(["dic:plain"])", "plain", "dic:plain"},
        {R"(["dic,name,hero"])", "name", "hero"},
    };
    for (const Case& test : cases) {
        const std::unique_ptr<AATimeLine> timeLine = makeWithComment(test.comment);
        ASSERT_NE(timeLine, nullptr) << test.comment;
        ASSERT_NE(timeLine->getDic(), nullptr) << test.comment;
        EXPECT_EQ(timeLine->getDic()->objectForKey(test.key).asString(), test.value) << test.comment;
        // These layers have no tag, so a search for -1 has to end at the layer itself and return
        // the very same dictionary.
        EXPECT_EQ(timeLine->getDicByTag(-1), timeLine->getDic()) << test.comment;
    }
    // The dictionary exists only when there is an entry for it, so callers must be ready for null.
    EXPECT_EQ(makeWithComment("[]")->getDic(), nullptr);
}

// The common fields are accepted or refused together. One bad field leaves index, parent and both
// points at 0 and the name at "no name", even if the others were good. 2.0 is not taken as an
// integer, whereas a whole number will do for a point in time. 1e300 is a valid JSON number but
// does not fit into a float.
TEST_F(TimelineTree, CommonFieldsNeedIntegersAndNumbers)
{
    struct Case {
        const char* fields;
        bool valid;
    };
    const std::vector<Case> cases = {
        {R"("index": 2, "parent": 4, "inpoint": 0.5, "outpoint": 3)", true},
        {R"("index": 2.0, "parent": 4, "inpoint": 0.5, "outpoint": 3)", false},
        {R"("index": 2, "parent": "4", "inpoint": 0.5, "outpoint": 3)", false},
        {R"("index": 2, "parent": 4, "inpoint": "0.5", "outpoint": 3)", false},
        {R"("index": 2, "parent": 4, "inpoint": 0.5)", false},
        {R"("index": 2, "parent": 4, "inpoint": 0.5, "outpoint": 1e300)", false},
    };
    for (const Case& test : cases) {
        const std::unique_ptr<AATimeLine> timeLine =
            make(std::string("{") + test.fields + R"(, "filename": "a.png", "comment": ["type:3", "tag:8"]})");
        ASSERT_NE(timeLine, nullptr) << test.fields;
        // A malformed layer still takes its place in the tree with its tag.
        EXPECT_EQ(timeLine->getTag(), 8) << test.fields;
        EXPECT_EQ(timeLine->getIndex(), test.valid ? 2 : 0) << test.fields;
        EXPECT_EQ(timeLine->getParent(), test.valid ? 4 : 0) << test.fields;
        EXPECT_FLOAT_EQ(timeLine->getInPoint(), test.valid ? 0.5f : 0.0f) << test.fields;
        EXPECT_FLOAT_EQ(timeLine->getOutPoint(), test.valid ? 3.0f : 0.0f) << test.fields;
        EXPECT_EQ(timeLine->getFilename(), test.valid ? "a.png" : "no name") << test.fields;
    }
}

// A missing part counts as zero, but a part of the wrong type makes the read fail. Scale is given
// in percent and cut to a whole number first: 150.7 becomes 150 and then 1.5. A list with one
// entry leaves the second value at 0.
TEST_F(TimelineTree, InitialStateReadsMissingPartsAsZeroAndRefusesOtherKinds)
{
    struct Case {
        const char* startPosition;
        const char* scale;
        const char* anchor;
        bool read;
        float x, y, scaleX, scaleY, anchorX, anchorY;
    };
    const std::vector<Case> cases = {
        {R"({"x": 3, "y": 4})", "[50, 200]", "[0.25, 0.75]", true, 3, 4, 0.5f, 2, 0.25f, 0.75f},
        {R"({"y": 4})", "[150.7]", "[0.5]", true, 0, 4, 1.5f, 0, 0.5f, 0},
        {"null", "[100, 100]", "[0, 1]", true, 0, 0, 1, 1, 0, 1},
        // Another kind fails that part: the transform keeps zeros, or the anchor does.
        {"7", "[100, 100]", "[0.5, 0.5]", false, 0, 0, 0, 0, 0, 0},
        {R"({"x": "3"})", "[100, 100]", "[0.5, 0.5]", false, 0, 0, 0, 0, 0, 0},
        {R"({"x": 3})", "[\"100\", 100]", "[0.5, 0.5]", false, 0, 0, 0, 0, 0, 0},
        {R"({"x": 3})", "[100, 100]", "[0.5, \"a\"]", false, 3, 0, 1, 1, 0, 0},
    };
    // The transform is kept as a whole or not at all: with x = 3 and a text in the scale, x stays
    // 0 as well. The anchor is read after it, so a bad anchor leaves x = 3 and the scale of 1 in
    // place, but drops its own valid first half of 0.5.
    for (const Case& test : cases) {
        const std::string layer =
            std::string(R"({"index": 1, "parent": -1, "inpoint": 0, "outpoint": 1, "width": 4, "height": 2,
                "comment": ["type:2"], "propertyInit": {"Position": {"startpos": )") +
            test.startPosition + R"(}, "Scale": )" + test.scale + R"(, "AnchorPoint": )" + test.anchor +
            R"(, "Rotate": 0, "Camerax": 0, "Cameraz": 0, "Opacity": 100}})";
        // Created directly and not through the maker, because the result of the read is what the
        // row describes.
        AATimeLineLayerWithSize timeLine;
        EXPECT_EQ(timeLine.initWithJsonValue(parseJson(layer)), test.read) << layer;
        EXPECT_FLOAT_EQ(timeLine.getPositionX(), test.x) << layer;
        EXPECT_FLOAT_EQ(timeLine.getPositionY(), test.y) << layer;
        EXPECT_FLOAT_EQ(timeLine.getScaleX(), test.scaleX) << layer;
        EXPECT_FLOAT_EQ(timeLine.getScaleY(), test.scaleY) << layer;
        EXPECT_FLOAT_EQ(timeLine.getAnchorX(), test.anchorX) << layer;
        EXPECT_FLOAT_EQ(timeLine.getAnchorY(), test.anchorY) << layer;
    }
}

// Runs each layer through both classes, which must agree on the result and on the name. The
// additive mark has to be the whole entry, so "additive:1" does not count.
TEST_F(TimelineTree, SpriteAndLabelKeepTheirFilenameAndOnlyTheSpriteReadsAdditive)
{
    const std::string sized = R"("index": 1, "parent": -1, "inpoint": 0, "outpoint": 1, "width": 4, "height": 2,
        "propertyInit": {"Position": {"startpos": {"x": 0, "y": 0}}, "AnchorPoint": [0.5, 0.5], "Scale": [100, 100],
                         "Rotate": 0, "Camerax": 0, "Cameraz": 0, "Opacity": 100})";
    struct Case {
        std::string layer;
        bool read;
        const char* frameName;
        bool additive;  // the sprite's
    };
    // The rows follow the order of reading: sized layer, then name, then comment. A failure in the
    // first step leaves the other two at their defaults, while a failure in the second still lets
    // the sprite read the third.
    const std::vector<Case> cases = {
        {"{" + sized + R"(, "filename": "a.png", "comment": ["additive"]})", true, "a.png", true},
        {"{" + sized + R"(, "filename": "a.png", "comment": ["additive:1"]})", true, "a.png", false},
        // A missing name fails the read, yet the sprite still reads its comment.
        {"{" + sized + R"(, "filename": 7, "comment": ["additive"]})", false, "", true},
        // An invalid sized layer stops the read before the name and the comment.
        {R"({"index": 1, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "a.png", "comment": ["additive"]})",
         false, "", false},
    };
    for (const Case& test : cases) {
        const Json::Value layer = parseJson(test.layer);
        AATimeLineSprite sprite;
        EXPECT_EQ(sprite.initWithJsonValue(layer), test.read) << test.layer;
        EXPECT_EQ(sprite.getSpriteFrameName(), test.frameName) << test.layer;
        EXPECT_EQ(sprite.isAdditive(), test.additive) << test.layer;
        AAtimeLineBMFont label;
        EXPECT_EQ(label.initWithJsonValue(layer), test.read) << test.layer;
        EXPECT_EQ(label.getSpriteFrameName(), test.frameName) << test.layer;
    }
}

// Dumps are nested by prefix: the class prints its own line, then passes the prefix on with "-->"
// added, which gives "#-->" for the sized layer.
TEST_F(TimelineTree, SpriteAndLabelDumpTheirKindAndNameAboveTheSizedLayer)
{
    AATimeLineSprite sprite;
    sprite.initWithBaseInfoAndTextureName(0, 1, 3, -1, 0, 0, 0, 0, 0, 1, 1, 8, 6, 0.5f, 0.5f, "ball.png", 0);
    AAtimeLineBMFont label;
    label.initWithBaseInfoAndTextureName(0, 1, 3, -1, 0, 0, 0, 0, 0, 1, 1, 8, 6, 0.5f, 0.5f, "score.fnt", 0);
    const std::string sized = "#-->AATimeLineLayerWithSize: {width: 8, height: 6, anchorX: 0.5, anchorY: 0.5}\r\n";
    // rfind() with position 0 can match only at the very start, so this is a test for a prefix.
    // What the dump prints after the sized layer is left open.
    EXPECT_EQ(sprite.debugOutPut("#").rfind("#AATimeLineSprite: {spriteFrameName: ball.png}\r\n" + sized, 0), 0u);
    EXPECT_EQ(label.debugOutPut("#").rfind("#AAtimeLineBMFont: {spriteFrameName: score.fnt}\r\n" + sized, 0), 0u);
    EXPECT_EQ(sprite.getTag(), 0);
    EXPECT_EQ(label.getIndex(), 3);
}

// A loop entry is a count followed by the track it applies to. Here 1 is position, 2 scale, 3
// rotation, 4 opacity and 6 camera z, while 0 or no number at all means every track. A track that
// no entry covers plays once.
TEST_F(TimelineTree, LoopRulesGiveEachTrackItsCount)
{
    struct Case {
        const char* comment;
        int position, scale, rotate, opacity, cameraZ;
    };
    // For each track the first entry that covers it wins, so order matters. With "loop:2,0" in
    // front, the later 5 for scale is never reached; with the two swapped, scale gets 5 and the
    // other tracks get 2. Negative counts are passed on unchanged.
    const std::vector<Case> cases = {
        {R"(["type:1"])", 1, 1, 1, 1, 1},
        {R"(["type:1", "loop:3,1"])", 3, 1, 1, 1, 1},
        {R"(["type:1", "loop:2,0", "loop:5,2"])", 2, 2, 2, 2, 2},
        {R"(["type:1", "loop:5,2", "loop:2,0"])", 2, 5, 2, 2, 2},
        {R"(["type:1", "loop:4"])", 4, 4, 4, 4, 4},
        {R"(["type:1", "loop:-1,6", "loop:7,3"])", 1, 1, 7, 1, -1},
        {R"(["type:1", "loop,3,4"])", 1, 1, 1, 3, 1},
    };
    for (const Case& test : cases) {
        const std::unique_ptr<AATimeLine> timeLine = make(
            std::string("{") + kCommonFields + R"(, "propertyInit": {"Position": {"startpos": {"x": 0, "y": 0}},
             "AnchorPoint": [0, 0], "Scale": [100, 100], "Rotate": 0, "Camerax": 0, "Cameraz": 0},
             "comment": )" + test.comment + "}");
        ASSERT_NE(timeLine, nullptr) << test.comment;
        EXPECT_EQ(timeLine->getLoopTimeByActionType(AATimeLineLayer::kPositionTrack), test.position) << test.comment;
        EXPECT_EQ(timeLine->getLoopTimeByActionType(AATimeLineLayer::kScaleTrack), test.scale) << test.comment;
        EXPECT_EQ(timeLine->getLoopTimeByActionType(AATimeLineLayer::kRotateTrack), test.rotate) << test.comment;
        EXPECT_EQ(timeLine->getLoopTimeByActionType(AATimeLineLayer::kOpacityTrack), test.opacity) << test.comment;
        EXPECT_EQ(timeLine->getLoopTimeByActionType(AATimeLineLayer::kCameraZTrack), test.cameraZ) << test.comment;
    }
}

// A sound has a single count, taken from the first loop entry and 1 without one. The track asked
// for here is scale, although a sound has nothing to scale.
TEST_F(TimelineTree, SoundLoopCountIsTheFirstLoopEntry)
{
    struct Case {
        const char* comment;
        int count;
    };
    const std::vector<Case> cases = {
        {R"(["type:3"])", 1},
        {R"(["type:3", "loop:3"])", 3},
        {R"(["type:3", "loop:-1", "loop:4"])", -1},
    };
    for (const Case& test : cases) {
        const std::unique_ptr<AATimeLine> timeLine = makeWithComment(test.comment);
        ASSERT_NE(timeLine, nullptr) << test.comment;
        EXPECT_EQ(timeLine->getLoopTimeByActionType(AATimeLineLayer::kScaleTrack), test.count) << test.comment;
    }
}

// There is always one piece more than there are separators, so a separator at the end yields a
// last empty piece and an empty text yields one empty piece. Code that reads pieces by position
// has to expect empty ones.
TEST_F(TimelineTree, SplitCutsAtEverySeparator)
{
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"3,1;2,0;", {"3,1", "2,0", ""}},
        {"", {""}},
        {"plain", {"plain"}},
        {";;", {"", "", ""}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Split(test.text, ";"), test.pieces) << test.text;
    }
}

// Three layers share the tag 5: the sound, the layer inside it and the layer after it. Because the
// sound is met first and has no node, the different lookups give different answers for the same
// tag.
TEST_F(TimelineTree, SearchesArePreOrderAndAMatchWithoutNodeHidesItsSubtree)
{
    // A sound has no node of its own until it is attached.
    const std::unique_ptr<AATimeLine> root = make(R"({"index": 1, "parent": -1, "inpoint": 0, "outpoint": 1,
        "filename": "top", "comment": ["type:2", "tag:1"], "children": [
          {"index": 2, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "hidden",
           "comment": ["type:3", "tag:5"], "children": [
             {"index": 3, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "deep", "comment": ["type:2", "tag:5"]}]},
          {"index": 4, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "deep", "comment": ["type:2", "tag:5"]},
          {"index": 5, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "untagged", "comment": ["type:2"]}]})");
    ASSERT_NE(root, nullptr);
    // The nodes are created here. The searches below compare against them, so this has to come
    // first.
    root->buildNodeTree();
    const std::vector<std::unique_ptr<AATimeLine>>& children = root->getChildren();
    ASSERT_EQ(children.size(), 3u);
    // The sound matches but has no node, so the search moves on to the next sibling without
    // looking inside the sound, although the layer in there has the tag too. The search for the
    // timeline itself stops at the sound.
    EXPECT_EQ(root->getNodeByTag(5), children[1]->getActionNode());
    EXPECT_EQ(root->getTimeLineByTag(5), children[0].get());
    // The sound's name does not match, so this search does go into its children and finds the
    // nested deep before the later one. Only a match hides the subtree.
    EXPECT_EQ(root->getNodeByName("deep"), children[0]->getChildren()[0]->getActionNode());
    EXPECT_EQ(root->getNodeByTag(-1), children[2]->getActionNode());
    EXPECT_EQ(root->getNodeByTag(77), nullptr);
    EXPECT_EQ(root->getTimeLineByName("nobody"), nullptr);
    EXPECT_EQ(root->getDicByTag(77), nullptr);
}
