/*
 * Loads animation files, puts their nodes on an engine scene and checks what a screen would see
 * and hear. Most tests load through the fixture, start the default action, step a number of frames
 * and then compare node properties or the list of played sounds. Times go through frameAt(), which
 * turns seconds into a frame number, while frame() tells how many frames have run. Nothing moves
 * between two runFrames() calls, so the expected values can be worked out by hand. The tests on
 * tree shape, lookups and reloading check the built result without playing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "TempFolder.h"
#include "ZelLibs/AeAction3.2/AAObjectDelegate.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"

namespace {

// Lists the candidates found among the direct children of parent, in child order and not in the
// order of the candidates. Each child is compared by pointer with what getNodeByName() returns, so
// a child that no candidate resolves to is left out without a trace. A name shared by two nodes
// would only ever report the one the lookup finds first.
std::vector<std::string> childNames(const engine::Node* parent, const AAObject& animation,
                                    const std::vector<std::string>& candidates)
{
    std::vector<std::string> names;
    for (const engine::Node* child : parent->getChildren()) {
        for (const std::string& name : candidates) {
            if (const_cast<AAObject&>(animation).getNodeByName(name) == child) {
                names.push_back(name);
            }
        }
    }
    return names;
}

}  // namespace

using Playback = AnimationFixture;

TEST_F(Playback, NodesHangUnderTheirParentLayersStackedByIndex)
{
    const std::unique_ptr<AAObject> animation = loadFixture("tree.json");
    const std::vector<std::string> names = {"early", "back", "front", "dot.png", "sibling", "label", "late"};
    engine::Node* root = animation->getRootNode();
    // Lower index is drawn above: -9, -3, -1 in drawing order.
    EXPECT_EQ(childNames(root, *animation, names), (std::vector<std::string>{"late", "back", "front"}));
    // A top-level layer may name a later one as its parent.
    EXPECT_EQ(childNames(animation->getNodeByName("late"), *animation, names), std::vector<std::string>{"early"});
    // A nested layer hangs under the sibling its "parent" names, else under its container.
    EXPECT_EQ(childNames(animation->getNodeByName("front"), *animation, names),
              (std::vector<std::string>{"sibling", "label"}));
    // The chain goes two levels deep: dot.png hangs under sibling, which itself hangs under front.
    // Each check lists direct children only, so a node attached one level too high would show up
    // in the wrong list.
    EXPECT_EQ(childNames(animation->getNodeByName("sibling"), *animation, names),
              std::vector<std::string>{"dot.png"});

    struct Order {
        const char* name;
        int z;
    };
    // For these top-level layers the z order is the negated index, which is why late at -9 comes
    // first in the drawing order above. Nested nodes may have a positive order, as early and label
    // do, so z has to be read together with the parent.
    for (const Order& order : {Order{"early", 1}, Order{"back", -3}, Order{"front", -1}, Order{"dot.png", -3},
                               Order{"sibling", -2}, Order{"label", 3}, Order{"late", -9}}) {
        EXPECT_EQ(animation->getNodeByName(order.name)->getLocalZOrder(), order.z) << order.name;
    }
    // Layers that name a later or a nested parent are ordinary input and must not leave an
    // assertion line in the log.
    EXPECT_TRUE(assertionLines().empty());
}

// Reads the nodes before any frame has run, so the values come from the initial state and not from
// a track. Tags pick the nodes, and the dynamic casts show which engine class each kind was given.
TEST_F(Playback, EachKindMakesItsNodeWithTheInitialTransform)
{
    const std::unique_ptr<AAObject> animation = loadFixture("tree.json");

    engine::Node* back = animation->getNodeByTag(30);
    // ASSERT and not EXPECT: it ends the test here if the lookup gave null or another class,
    // before the lines below use the pointer.
    ASSERT_NE(dynamic_cast<engine::Layer*>(back), nullptr);
    EXPECT_EQ(back->getPosition(), engine::Vec2(10.0f, 20.5f));
    EXPECT_FLOAT_EQ(back->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(back->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(back->getRotation(), 30.0f);
    EXPECT_FLOAT_EQ(back->getSkewX(), 5.0f);
    EXPECT_FLOAT_EQ(back->getSkewY(), -5.0f);
    EXPECT_EQ(back->getAnchorPoint(), engine::Vec2::ZERO);
    EXPECT_TRUE(back->isVisible());

    engine::Node* front = animation->getNodeByTag(10);
    EXPECT_EQ(front->getContentSize().width, 40.0f);
    EXPECT_EQ(front->getContentSize().height, 30.0f);
    EXPECT_EQ(front->getAnchorPoint(), engine::Vec2(0.5f, 0.25f));
    EXPECT_EQ(front->getOpacity(), 127);
    EXPECT_EQ(front->getPosition(), engine::Vec2(-4.0f, 8.0f));
    // Hidden until its in point.
    EXPECT_FALSE(front->isVisible());
    // An in point written as 0.001 is stored a little above it: hidden too.
    EXPECT_FALSE(animation->getNodeByTag(90)->isVisible());

    auto* dot = dynamic_cast<engine::Sprite*>(animation->getNodeByTag(50));
    ASSERT_NE(dot, nullptr);
    EXPECT_NE(dot->getTexture(), nullptr);
    // The size is expected as soon as the file is loaded, together with a texture, so the picture
    // has to be found during loading and not at the first frame.
    EXPECT_EQ(dot->getContentSize().width, 4.0f);
    EXPECT_EQ(dot->getContentSize().height, 6.0f);
    EXPECT_EQ(dot->getBlendFunc(), engine::BlendFunc::ADDITIVE);

    auto* label = dynamic_cast<engine::Label*>(animation->getNodeByTag(60));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");

    animation->runDefaultAction();
    // Stops one frame short of the in point at 0.5 s. The node tagged 90, with its in point of
    // 0.001, has already appeared by then while front is still hidden; the single frame after that
    // must show front. An error of one frame in either direction fails one of the checks.
    runFrames(frameAt(0.5) - 1);
    EXPECT_FALSE(front->isVisible());
    EXPECT_TRUE(animation->getNodeByTag(90)->isVisible());
    runFrames(1);
    EXPECT_TRUE(front->isVisible());
}

// Follows one node through its tracks at four moments. At 0.5 s it is half way to x = 120, and at
// 1.0 s scale and opacity are sampled.
TEST_F(Playback, TracksMoveScaleTurnFadeAndFlipOverTime)
{
    const std::unique_ptr<AAObject> animation = loadFixture("moves.json");
    engine::Node* mover = animation->getNodeByTag(1);
    animation->runDefaultAction();

    runFrames(frameAt(0.5));
    EXPECT_NEAR(mover->getPositionX(), 60.0f, 0.01f);
    EXPECT_NEAR(mover->getPositionY(), 0.0f, 0.01f);
    EXPECT_NEAR(mover->getRotation(), 45.0f, 0.01f);
    EXPECT_NEAR(mover->getCameraAngleZ(), 90.0f, 0.01f);

    // Subtracting frame() turns the absolute moment into the frames still to run. Passing
    // frameAt(1.0) alone would run a whole second more and end at 1.5 s.
    runFrames(frameAt(1.0) - frame());
    EXPECT_NEAR(mover->getScaleX(), 1.5f, 0.001f);
    EXPECT_NEAR(mover->getScaleY(), 0.75f, 0.001f);
    EXPECT_NEAR(mover->getOpacity(), 127, 1);

    // Into the curved segment, half way: B(0.5) of (120,0), (120,0), (180,60), (120,60).
    runFrames(frameAt(1.5) - frame());
    // At one half the four points weigh 1, 3, 3 and 1 eighths. For x that is (120 + 360 + 540 +
    // 120) / 8 = 142.5, for y (0 + 0 + 180 + 60) / 8 = 30. A straight line would have left x at
    // 120, so this also proves that the control points are used.
    EXPECT_NEAR(mover->getPositionX(), 142.5f, 0.01f);
    EXPECT_NEAR(mover->getPositionY(), 30.0f, 0.01f);

    runFrames(frameAt(2.0) - frame());
    EXPECT_NEAR(mover->getPositionX(), 120.0f, 0.001f);
    EXPECT_NEAR(mover->getPositionY(), 60.0f, 0.001f);
    EXPECT_EQ(mover->getOpacity(), 0);
}

// The speed value multiplies the duration, so a larger number plays slower. With 2 the node stands
// at x = 60 after one second, the place it reaches after half a second at speed 1.
TEST_F(Playback, SpeedStretchesTheTopLevelTracks)
{
    const std::unique_ptr<AAObject> animation = loadFixture("moves.json", 2.0f);
    engine::Node* mover = animation->getNodeByTag(1);
    animation->runDefaultAction();
    runFrames(frameAt(1.0));
    EXPECT_NEAR(mover->getPositionX(), 60.0f, 0.01f);
}

// Loads the same file three times with the speeds 1, 2 and 1. The second round shows that an
// earlier load does not fix the speed for later ones, and the third that the stretched times of
// the second do not leak back into the file's data.
TEST_F(Playback, AFileLoadedAgainPlaysAnewAtItsOwnSpeed)
{
    for (const float speed : {1.0f, 2.0f, 1.0f}) {
        const std::unique_ptr<AAObject> animation = loadFixture("moves.json", speed);
        engine::Node* mover = animation->getNodeByTag(1);
        animation->runDefaultAction();
        // Here the frame count is a length and not a moment: each round plays one second from its
        // own start, whatever ran before.
        runFrames(frameAt(1.0));
        EXPECT_NEAR(mover->getPositionX(), speed == 1.0f ? 120.0f : 60.0f, 0.01f) << speed;
        animation->stopDefaultAction();
    }
}

// Overwrites one file name with other contents between two loads. The first text holds one layer
// and the second holds two, so a result kept from the first load would give a count of 1 where 2
// is expected.
TEST_F(Playback, AnAnimationInTheWritableFolderIsReadAgainAtEachLoad)
{
    const TempFolder writable;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the old folder is remembered here and put back
    // at the end for the tests that follow.
    const std::string savedWritable = files->getWritablePath();
    files->setWritablePath(writable.path());
    const std::string layer = R"({"index": 1, "parent": -1, "inpoint": 0, "outpoint": 1, "comment": ["type:1"]})";
    for (const std::string& layers : {"[" + layer + "]", "[" + layer + "," + layer + "]"}) {
        writable.write("changing.json", layers);
        // A fresh object in each round, so that the count can only come from the load just made.
        AAObject animation;
        ASSERT_TRUE(animation.initWithContentsOfFileAndSheetFileSoundFolderDelegate(
            writable.file("changing.json").c_str(), "", nullptr, 1.0f));
        EXPECT_EQ(animation.getAAtimeLineCount(), layers == "[" + layer + "]" ? 1 : 2);
    }
    files->setWritablePath(savedWritable);
}

// Samples two looping tracks in different rounds. The position track runs three rounds of 0.5 s,
// and the scale track repeats beside it for as long as the animation runs.
TEST_F(Playback, LoopRuleRepeatsATrackAndReturnsPositionToItsStart)
{
    const std::unique_ptr<AAObject> animation = loadFixture("loops.json");
    engine::Node* thrice = animation->getNodeByName("thrice");
    engine::Node* pulse = animation->getNodeByName("pulse");
    int finished = 0;
    animation->setFinishHandler([&](AAObject*) { ++finished; });
    animation->runDefaultAction();

    struct Sample {
        double seconds;
        float x;
        float scale;
    };
    // Rounds of 0.5 s; the pulse repeats every 0.25 s without end.
    for (const Sample& sample : {Sample{0.2, 40.0f, 1.8f}, Sample{0.4, 80.0f, 1.6f}, Sample{0.9, 80.0f, 1.6f},
                                 Sample{1.15, 30.0f, 1.6f}}) {
        // At 0.9 s the position is 0.4 s into its second round, so x is 80 again; without the
        // return to the start it would have gone on from the end of the first round. At 1.15 s it
        // is 0.15 s into the third, which gives 30. The pulse is 0.15 s into a round at 0.4, 0.9
        // and 1.15 s, hence 1.6 three times.
        runFrames(frameAt(sample.seconds) - frame());
        EXPECT_NEAR(thrice->getPositionX(), sample.x, 0.01f) << sample.seconds;
        EXPECT_NEAR(pulse->getScaleX(), sample.scale, 0.01f) << sample.seconds;
    }
    // Runs to the last frame before the end of the third round, then one more. The handler must be
    // called exactly on that frame, with the node back at x = 0.
    runFrames(frameAt(1.5) - 1 - frame());
    EXPECT_EQ(finished, 0);
    runFrames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(thrice->getPositionX(), 0.0f, 0.001f);
    // Goes on for another 3.15 s, to 4.65 s in all. That is 18 rounds of 0.25 s and 0.15 s more,
    // so the pulse is at 1.6 again. The scale loop outlives the finish and does not call the
    // handler a second time.
    runFrames(frameAt(3.15));
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(pulse->getScaleX(), 1.6f, 0.01f);
}

// The counterpart of the endless pulse above: a position track that repeats without end does hold
// back the finish handler. The node has no tag of its own and is found under -1.
TEST_F(Playback, EndlessPositionTrackNeverFinishes)
{
    const std::unique_ptr<AAObject> animation = loadFixture("endless.json");
    int finished = 0;
    animation->setFinishHandler([&](AAObject*) { ++finished; });
    animation->runDefaultAction();
    runFrames(frameAt(10.5));
    EXPECT_EQ(finished, 0);
    EXPECT_NEAR(animation->getNodeByTag(-1)->getPositionX(), 30.0f, 0.01f);
}

// Checks the exact frame of each sound. The single tick and the first tock share a frame, and tock
// returns every 2 s.
TEST_F(Playback, SoundsPlayAtTheirInPointOncePerCycle)
{
    const std::unique_ptr<AAObject> animation = loadFixture("sounds.json");
    std::vector<std::pair<int, std::string>> played;
    // Stays at -1 if the handler is never called, which no frame number can equal.
    int finishedAt = -1;
    animation->setFinishHandler([&](AAObject*) { finishedAt = frame(); });
    animation->runDefaultAction();
    std::size_t heard = 0;
    // Steps one frame at a time so that each new sound can be given the frame in which it was
    // heard. The list of played sounds keeps growing, and heard marks how far it has been read.
    // The loop runs to 8 s, past the finish at 6.5 s, to catch a sound that comes too late.
    while (frame() < frameAt(8.0)) {
        runFrames(1);
        const std::vector<std::string> sounds = playedSounds();
        for (; heard < sounds.size(); ++heard) {
            played.emplace_back(frame(), sounds[heard]);
        }
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {frameAt(0.5), "tick.mp3"}, {frameAt(0.5), "tock.mp3"}, {frameAt(2.5), "tock.mp3"}, {frameAt(4.5), "tock.mp3"}};
    EXPECT_EQ(played, expected);
    // Three cycles of 2 s after an in point of 0.5 s, and one in point more.
    EXPECT_EQ(finishedAt, frameAt(6.5));
    for (const engine::AudioEngine::PlayedSound& sound : engine::AudioEngine::getInstance()->getPlayHistory()) {
        // The repeats are separate plays started by the animation, so the engine's own loop flag
        // has to stay off.
        EXPECT_FALSE(sound.loop);
        EXPECT_FLOAT_EQ(sound.pitch, 1.0f);
        EXPECT_FLOAT_EQ(sound.pan, 0.0f);
        EXPECT_FLOAT_EQ(sound.gain, 1.0f);
    }
}

// Playing a sound must not stop or replace what already runs on the same node. After half of the
// one-second move the root stands at y = 30, half of 60, and the layer with its own sound has kept
// walking too.
TEST_F(Playback, SoundLeavesTheOtherActionsOfItsNodeRunning)
{
    const std::unique_ptr<AAObject> animation = loadFixture("soundInLayer.json");
    engine::Node* root = animation->getRootNode();
    // The screen's own action on the root node, where the top-level sound plays.
    root->runAction(engine::MoveBy::create(1.0f, engine::Vec2(0.0f, 60.0f)));
    animation->runDefaultAction();
    runFrames(frameAt(0.5));
    EXPECT_NEAR(animation->getNodeByName("walker")->getPositionX(), 50.0f, 0.01f);
    EXPECT_NEAR(root->getPositionY(), 30.0f, 0.01f);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"tock.mp3", "tick.mp3"}));
}

// A delegate passed at load time is asked for sprites by name and for permission to play sounds.
// The sprite it returns becomes the node itself, not a copy or a child of one.
TEST_F(Playback, OutsideDelegateMayRefuseSoundsAndLendSprites)
{
    class Lender : public AAObjectDelegate {
    public:
        engine::Sprite* getMeSpriteWithName(const char* name) override
        {
            lent = engine::Sprite::create();
            asked.push_back(name);
            return lent;
        }
        bool shouldPlaySoundWithName(const char* /*name*/) override { return false; }
        engine::Sprite* lent = nullptr;
        std::vector<std::string> asked;
    };
    // Declared before both animations and so destroyed after them; they are given its address and
    // may call it while they live.
    Lender lender;
    AAObject animation;
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename("tree.json");
    ASSERT_TRUE(animation.initWithContentsOfFileAndSheetFileSoundFolderDelegate(path.c_str(), "", &lender, 1.0f));
    EXPECT_EQ(lender.asked, std::vector<std::string>{"dot.png"});
    EXPECT_EQ(animation.getNodeByTag(50), lender.lent);

    AAObject quiet;
    ASSERT_TRUE(quiet.initWithContentsOfFileAndSheetFileSoundFolderDelegate(
        engine::FileUtils::getInstance()->fullPathForFilename("sounds.json").c_str(), "", &lender, 1.0f));
    // This object is loaded without the fixture's helper, so its root has to be put into the scene
    // by hand. Five seconds cover the moments 0.5, 2.5 and 4.5 s at which the same file is heard
    // in the test above.
    scene()->addChild(quiet.getRootNode());
    quiet.runDefaultAction();
    runFrames(frameAt(5.0));
    EXPECT_TRUE(playedSounds().empty());
}

// Two layers share a name and a tag, one nested in the first top-level layer and one at the top
// level after it. The nested one wins, because the whole subtree of a is searched before the next
// top-level layer.
TEST_F(Playback, LookupsSearchTopLevelOrderThenPreOrder)
{
    const std::unique_ptr<AAObject> animation = loadText(R"([
      {"index": 1, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "a", "comment": ["type:1"],
       "children": [{"index": 2, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "twin", "comment": ["type:1", "tag:7"]}]},
      {"index": 3, "parent": -1, "inpoint": 0, "outpoint": 1, "filename": "twin", "comment": ["type:1", "tag:7"]}
    ])");
    engine::Node* first = animation->getNodeByName("a")->getChildren().at(0);
    EXPECT_EQ(animation->getNodeByName("twin"), first);
    EXPECT_EQ(animation->getNodeByTag(7), first);
    // A layer without a tag entry has the tag -1, so asking for -1 finds the first untagged layer
    // and not null. Null is the answer only for a tag or name that no layer has.
    EXPECT_EQ(animation->getNodeByTag(-1), animation->getNodeByName("a"));
    EXPECT_EQ(animation->getNodeByTag(8), nullptr);
    EXPECT_EQ(animation->getNodeByName("nobody"), nullptr);
    // Three layers give two tags, as the repeated 7 is listed once. The line count of 2 takes in
    // top-level layers only.
    EXPECT_EQ(animation->getAllTag(), (std::vector<int>{-1, 7}));
    EXPECT_EQ(animation->getAAtimeLineCount(), 2);
}
