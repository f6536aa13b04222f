/*
 * Checks the generated animation files against what the game expects of them, and the checker
 * itself against small inline texts. loadAnimation reads a file from the generated tree and hands
 * it to AnimationCheck::load; the tests then look at the resulting layers and finish time. The
 * expectations table ties a file to the nodes it must hold and the way it must end. The tests on
 * files need the tree to be built beforehand, while the last test needs no files.
 */
#include <gtest/gtest.h>

#include <set>

#include "AnimationCheck.h"
#include "AssetManifest.h"
#include "AssetPaths.h"
#include "ResourceTree.h"

namespace {

// Either leaves the finish time unchecked, for files where the game relies on neither an end nor
// an endless loop.
enum class Run { Finishes, NeverFinishes, Either };

// A file in aniFile without an entry here is still checked for format and pictures by the first
// test, but not for its nodes or its ending.
struct Expectation {
    const char* file;
    Run run;
    // Each tag must belong to exactly one layer of type 0; nested layers are searched too.
    std::vector<int> spriteTags;        // sprite nodes the game looks up by tag
    // At least one layer of type 0 must have this filename; repeats are allowed.
    std::vector<const char*> names;     // nodes the game looks up by name
};

// What the game does with each animation: waits for its finish handler, lets
// it loop, or neither; and which nodes it reaches into.
const std::vector<Expectation>& expectations()
{
    // Built once, on the first call, and returned by reference. A row gives the file under
    // aniFile, its ending, the tags and the names. For example, bossWait.json must loop without
    // end and hold a sprite whose filename is BubblesBoss_Bubbles.png, while giftShake.json must
    // loop and hold one sprite with tag 3. An empty list asks for no node.
    static const std::vector<Expectation> list = {
        {"gunner_bird.json", Run::Either, {}, {}},
        {"gunner_cheer.json", Run::Either, {}, {}},
        {"gunner_pedestal.json", Run::Either, {}, {}},
        {"gunner_changeballpig.json", Run::Either, {}, {}},
        {"gunner_pointer.json", Run::Either, {10000}, {}},
        // After a swap both shots stay hidden until the handler shows them.
        {"gunner_changeball1.json", Run::Finishes, {10000, 10001}, {}},
        {"gunner_changeball2.json", Run::Finishes, {10000, 10001}, {}},
        {"friendFlounce.json", Run::Finishes, {}, {}},
        {"bossWait.json", Run::NeverFinishes, {}, {"BubblesBoss_Bubbles.png"}},
        {"bossComplementObstacle.json", Run::Finishes, {}, {"BubblesBoss_Bubbles.png"}},
        {"bossSufferBeating.json", Run::Finishes, {2}, {}},
        {"exchangeBall.json", Run::Finishes, {2}, {}},
        {"bossover.json", Run::Either, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"progressBubble.json", Run::NeverFinishes, {}, {}},
        {"progressHead.json", Run::NeverFinishes, {}, {}},
        {"cancellationmb.json", Run::Finishes,
         {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116}, {}},
        {"boom.json", Run::Finishes, {}, {}},
        {"dyeLight.json", Run::Finishes, {}, {}},
        {"friendFreedom.json", Run::Finishes, {}, {}},
        {"friendPath.json", Run::Either, {}, {}},
        {"line_Red.json", Run::NeverFinishes, {}, {}},
        {"moneyProp.json", Run::Finishes, {}, {}},
        {"interface.json", Run::NeverFinishes, {}, {}},
        {"interface2.json", Run::NeverFinishes, {}, {}},
        // The menu shows each off-mark of the panel by its stored flag.
        {"settingOpen.json", Run::Finishes, {}, {"MainMenu_Sound_Effect3.png", "MainMenu_Sound3.png"}},
        {"settingClose.json", Run::Finishes, {}, {"MainMenu_Sound_Effect3.png", "MainMenu_Sound3.png"}},
        {"loading_progress.json", Run::NeverFinishes, {}, {}},
        {"Loading.json", Run::NeverFinishes, {}, {}},
        {"loading_animal.json", Run::NeverFinishes, {}, {}},
        {"httpLoading.json", Run::NeverFinishes, {}, {}},
        {"httpLoadingDian.json", Run::NeverFinishes, {}, {}},
        // A dialog step takes touches once the panel's finish handler ran.
        {"newLeading.json", Run::Finishes, {2, 3}, {}},
        {"newLeading2.json", Run::Either, {}, {}},
        {"hand.json", Run::Either, {}, {}},
        // The level starts from the heart burst's finish handler.
        {"costHearts.json", Run::Finishes, {}, {}},
        // The map frees the unlock glow in its finish handler.
        {"acquire.json", Run::Finishes, {}, {}},
        {"wait.json", Run::NeverFinishes, {}, {}},
        // The map swaps the icon of each gift-style button, and blends the heart's glows.
        {"giftShake.json", Run::NeverFinishes, {3}, {}},
        {"heart.json", Run::Finishes, {10, 11, 12}, {}},
        // Each fish's end sends the next.
        {"xiaweiyi_fish1.json", Run::Finishes, {}, {}},
        {"xiaweiyi_fish2.json", Run::Finishes, {}, {}},
        {"xiaweiyi_fish3.json", Run::Finishes, {}, {}},
        {"xiaweiyi_boat1.json", Run::NeverFinishes, {}, {}},
        {"xiaweiyi_boat2.json", Run::NeverFinishes, {}, {}},
        {"xiaweiyi_cloud.json", Run::NeverFinishes, {}, {}},
        {"yamaxun_leaf1.json", Run::NeverFinishes, {}, {}},
        {"yamaxun_leaf2.json", Run::NeverFinishes, {}, {}},
        {"yamaxun_leaf3.json", Run::NeverFinishes, {}, {}},
        {"yamaxun_frog.json", Run::NeverFinishes, {}, {}},
        {"yamaxun_boat.json", Run::NeverFinishes, {}, {}},
        {"aiji_desert.json", Run::NeverFinishes, {}, {}},
        {"yueguang_fuwen.json", Run::NeverFinishes, {}, {}},
        {"yueguang_jing.json", Run::NeverFinishes, {}, {}},
        {"yueguang_liuxing.json", Run::NeverFinishes, {}, {}},
        {"yueguang_yinghuocong.json", Run::NeverFinishes, {}, {}},
        // The shop draws the bird's sparkles additively; the gift popup waits
        // for each burst to end and closes after the third heart's.
        {"shop.json", Run::NeverFinishes, {}, {}},
        {"shop_bird.json", Run::NeverFinishes, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {}},
        {"giftHeart.json", Run::Finishes, {}, {}},
        {"giftGold.json", Run::Finishes, {}, {}},
        {"giftOpen.json", Run::Finishes, {}, {}},
        // The HUD: the bar loops; an item hint hands its button back when it ends.
        {"progressBubbles.json", Run::NeverFinishes, {}, {}},
        {"progressFront.json", Run::NeverFinishes, {}, {}},
        {"xing1.json", Run::Either, {}, {}},
        {"zhadan.json", Run::Finishes, {}, {}},
        {"caiseqiu.json", Run::Finishes, {}, {}},
        {"fangxiangbiao.json", Run::Finishes, {}, {}},
        // The result screens give these nodes additive blending.
        {"winBack.json", Run::Either, {}, {}},
        {"star1.json", Run::Either, {2, 3, 4, 5, 6, 7}, {}},
        {"star2.json", Run::Either, {2, 3, 4, 5, 6, 7}, {}},
        {"star3.json", Run::Either, {2, 3, 4, 5, 6, 7}, {}},
        {"starEffect1.json", Run::Either, {2, 3, 4}, {}},
        {"starEffect2.json", Run::Either, {2, 3, 4}, {}},
        {"starEffect3.json", Run::Either, {2, 3, 4}, {}},
        {"flower.json", Run::Either, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {}},
        {"winEffect.json", Run::Either, {2, 3, 4, 5}, {}},
        {"fail.json", Run::Either, {}, {}},
        {"fail_snow.json", Run::Either, {}, {}},
        {"fail_disert.json", Run::Either, {}, {}},
        {"three_star.json", Run::NeverFinishes, {}, {}},
    };
    return list;
}

// Puts standalone pictures and sheet frames into one set, because a layer's filename may name
// either. The sheets' own names are not added, so a layer cannot show a whole sheet by naming it.
std::set<std::string> frameAndPictureNames()
{
    AssetManifest manifest;
    std::string error;
    // A non-fatal check, since GoogleTest's ASSERT macros need a function that returns void. After
    // a failure the names read so far are still returned.
    EXPECT_TRUE(manifest.load(assetSource("manifest.txt"), error)) << error;
    std::set<std::string> names;
    for (const AssetManifest::Picture& picture : manifest.pictures()) {
        names.insert(picture.name);
    }
    for (const AssetManifest::Sheet& sheet : manifest.sheets()) {
        for (const AssetManifest::Picture& frame : sheet.frames) {
            names.insert(frame.name);
        }
    }
    return names;
}

bool loadAnimation(const std::string& relative, AnimationCheck& check, std::string& error)
{
    std::string text;
    // An unreadable file gets its own message, which tells it apart from one whose content is
    // rejected; both return false for the caller to assert on.
    if (!ResourceTree::readText(generatedTree() + "/" + relative, text)) {
        error = "cannot read " + relative;
        return false;
    }
    return check.load(text, error);
}

}  // namespace

TEST(AssetAnimations, EveryFileKeepsToTheFormatAndShowsFramesOfTheTree)
{
    const ResourceTree tree(generatedTree());
    const std::vector<std::string> files = tree.filesUnder("aniFile");
    // Without this an empty folder would let the loop pass with nothing checked.
    ASSERT_FALSE(files.empty());
    const std::set<std::string> pictures = frameAndPictureNames();
    for (const std::string& file : files) {
        AnimationCheck check;
        std::string error;
        // ASSERT ends the whole test at the first file that does not load; the EXPECTs below
        // report and carry on.
        ASSERT_TRUE(loadAnimation(file, check, error)) << file << ": " << error;
        EXPECT_FALSE(check.layers().empty()) << file;
        for (const AnimationCheck::Layer& layer : check.layers()) {
            // Type 0 is also what a layer gets without a type entry or with -1, so such a layer
            // must name a known picture too. Type 3 is the sound branch of checkLayer, and its
            // file is looked up in the tree instead of among the manifest's names. Other types
            // have no filename check.
            if (layer.type == 0) {
                EXPECT_TRUE(pictures.count(layer.filename)) << file << " shows " << layer.filename;
            } else if (layer.type == 3) {
                EXPECT_NE(tree.find(layer.filename), "") << file << " plays " << layer.filename;
            }
        }
    }
}

TEST(AssetAnimations, FilesTheGameNamesHoldItsNodesAndEndAsItWaits)
{
    for (const Expectation& expected : expectations()) {
        AnimationCheck check;
        std::string error;
        // The table holds bare file names, so the folder is added here; loadAnimation puts the
        // tree's root in front.
        ASSERT_TRUE(loadAnimation(std::string("aniFile/") + expected.file, check, error)) << expected.file << ": "
                                                                                          << error;
        for (const int tag : expected.spriteTags) {
            // Counting instead of stopping at the first match also catches two sprites sharing a
            // tag, which would make a lookup by tag ambiguous.
            int sprites = 0;
            for (const AnimationCheck::Layer& layer : check.layers()) {
                sprites += layer.tag == tag && layer.type == 0 ? 1 : 0;
            }
            EXPECT_EQ(sprites, 1) << expected.file << ": one sprite node with tag " << tag;
        }
        for (const char* name : expected.names) {
            bool found = false;
            for (const AnimationCheck::Layer& layer : check.layers()) {
                found = found || (layer.filename == name && layer.type == 0);
            }
            EXPECT_TRUE(found) << expected.file << ": no sprite named " << name;
        }
        // This is -1 for an endless file, so the strict test against 0 below rejects a looping
        // file as well as one that is over at once.
        const double finish = check.finishTime();
        if (expected.run == Run::Finishes) {
            // A pop, a fade, a flash: over within a second or two.
            EXPECT_GT(finish, 0) << expected.file << " never calls its finish handler";
            EXPECT_LE(finish, 2.0) << expected.file;
        } else if (expected.run == Run::NeverFinishes) {
            // Exact comparison of doubles works here, because finishTime returns the constant -1
            // and not a computed sum.
            EXPECT_EQ(finish, -1) << expected.file << " is meant to loop";
        }
    }
}

// The player stacks a file's layers as the animation tool does: the lower
// the index, the nearer the front. The guide's speaker and name plate sit
// on its dialog panel, so the panel must come behind them.
TEST(AssetAnimations, TheGuideDialogShowsItsSpeakerAndNamePlateInFrontOfItsPanel)
{
    AnimationCheck check;
    std::string error;
    ASSERT_TRUE(loadAnimation("aniFile/newLeading.json", check, error)) << error;
    // Gives the index of the first layer with the tag, in the order load stored them, nested ones
    // included. ADD_FAILURE does not stop the test, so a missing tag is reported and 0 goes into
    // the comparisons below; an ASSERT would not compile in a lambda that returns a value.
    auto indexOfTag = [&check](int tag) {
        for (const AnimationCheck::Layer& layer : check.layers()) {
            if (layer.tag == tag) {
                return layer.index;
            }
        }
        ADD_FAILURE() << "no layer with tag " << tag;
        return 0;
    };
    const int panel = indexOfTag(1);
    EXPECT_LT(indexOfTag(2), panel) << "the speaker is hidden behind the panel";
    EXPECT_LT(indexOfTag(3), panel) << "the name plate is hidden behind the panel";
}

TEST(AssetAnimationCheck, TellsFinishingFromLoopingAndRejectsRealLiterals)
{
    // The shared fragments have no outer braces or trailing commas, so each case joins them with
    // ", " inside its own layer object. This one meets every propertyInit and size check for a
    // type 0 layer.
    const std::string sprite = R"("filename": "No0.png", "width": 43, "height": 43,
        "propertyInit": {"Position": {"startpos": {"x": 0, "y": 0}}, "AnchorPoint": [0.5, 0.5],
                         "Scale": [100, 100], "Rotate": 0, "Camerax": 0, "Cameraz": 0, "Opacity": 100})";
    // Two keys are the fewest that make a position track count. Their durations add up to 0 + 0.5
    // = 0.5 seconds.
    const std::string move = R"("position": [
        {"duration": 0, "value": {"startpos": {"x": 0, "y": 0}, "cp1": {"x": 0, "y": 0}, "cp2": {"x": 0, "y": 0}}},
        {"duration": 0.5, "value": {"startpos": {"x": 9, "y": 0}, "cp1": {"x": 9, "y": 0}, "cp2": {"x": 9, "y": 0}}}])";
    // The finish times follow from the 0.5 second track. Played once it ends at 0.5, and the
    // outpoint of 1 does not stretch it, being the latest itself; "loop:3,1" gives 3 * 0.5 = 1.5,
    // and "loop:-1,0" gives -1. The refused texts have an index of 1.0, no comment array, a rotate
    // value of 90.0, or an object at the top level. An empty array is valid but never finishes.
    // finish is read only for valid cases.
    const struct {
        std::string text;
        bool valid;
        double finish;
    } cases[] = {
        {"[{\"index\": 1, \"parent\": -1, \"inpoint\": 0, \"outpoint\": 1, \"comment\": [\"type:0\"], " + sprite +
             ", " + move + "}]",
         true, 0.5},
        {"[{\"index\": 1, \"parent\": -1, \"inpoint\": 0, \"outpoint\": 1, \"comment\": [\"type:0\", \"loop:3,1\"], " +
             sprite + ", " + move + "}]",
         true, 1.5},
        {"[{\"index\": 1, \"parent\": -1, \"inpoint\": 0, \"outpoint\": 1, \"comment\": [\"loop:-1,0\"], " + sprite +
             ", " + move + "}]",
         true, -1},
        // A nested layer's completion does not stand in for an endless top-level one.
        {"[{\"index\": 1, \"parent\": -1, \"inpoint\": 0, \"outpoint\": 1, \"comment\": [\"type:0\"], " + sprite +
             ", " + move + ", \"children\": [{\"index\": 3, \"parent\": 1, \"inpoint\": 0, \"outpoint\": 1, " +
             "\"comment\": [\"type:0\"], " + sprite + ", " + move + "}]}, " +
             "{\"index\": 2, \"parent\": -1, \"inpoint\": 0, \"outpoint\": 1, \"comment\": [\"loop:-1,0\"], " + sprite +
             ", " + move + "}]",
         true, -1},
        {"[{\"index\": 1.0, \"parent\": -1, \"inpoint\": 0, \"outpoint\": 1, \"comment\": [], " + sprite + "}]", false,
         0},
        {"[{\"index\": 1, \"parent\": -1, \"inpoint\": 0, \"outpoint\": 1, " + sprite + "}]", false, 0},
        {"[{\"index\": 1, \"parent\": -1, \"inpoint\": 0, \"outpoint\": 1, \"comment\": [], " + sprite +
             ", \"rotate\": [{\"duration\": 0, \"value\": 0}, {\"duration\": 1, \"value\": 90.0}]}]",
         false, 0},
        {"[]", true, -1},
        {"{}", false, 0},
    };
    for (const auto& c : cases) {
        AnimationCheck check;
        std::string error;
        // The cases have no names, so the text itself is printed along with the loader's message.
        ASSERT_EQ(check.load(c.text, error), c.valid) << c.text << "\n" << error;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(check.finishTime(), c.finish) << c.text;
        }
    }
}
