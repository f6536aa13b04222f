/*
 * Checks when actions start, end and hand over to one another, and how leftover frame time is
 * shared out. Some tests step the director with chosen frame lengths, others start a spawn by hand
 * and feed it progress directly. The fixture's frameOfCall plays a move, a delay and a callback,
 * and reports the frame on which the callback came. The remaining tests cover durations,
 * zero-length actions, spawns and repeats.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

#include "EngineFixture.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveTo;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

class EngineActionTiming : public EngineFixture {
protected:
    // Runs frames of the given lengths (the list repeats) until the call
    // comes; returns the 1-based frame of the call, or 0 within `limit`.
    int frameOfCall(const std::vector<float>& frameLengths, int limit)
    {
        engine::Scene* scene = startScene();
        Node* node = Node::create();
        scene->addChild(node);
        int calledOnFrame = 0;
        int frame = 0;
        // The move and the delay add up to 0.7 s, so the call is due on the first frame whose
        // total time reaches that.
        node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), DelayTime::create(0.2f),
                                         CallFunc::create([&] { calledOnFrame = frame; })));
        // The callback reads frame by reference, so the counter has to hold the current number
        // before mainLoop runs. Zero is free to mean no call yet because frames count from 1.
        for (frame = 1; frame <= limit && calledOnFrame == 0; ++frame) {
            director().mainLoop(frameLengths[static_cast<std::size_t>(frame - 1) % frameLengths.size()]);
            if (calledOnFrame == 0) {
                // Keeps the position of the last frame before the call. If the call comes on frame
                // 1, the earlier value stays.
                movedBeforeCall = node->getPositionX();
            }
        }
        finalX = node->getPositionX();
        return calledOnFrame;
    }

    float movedBeforeCall = 0.0f;
    float finalX = 0.0f;
};

// Forty-two float steps of 1/60 may add up to slightly less than 0.7, and the call must not slip
// to frame 43 for that.
TEST_F(EngineActionTiming, MoveDelayCall_At60Fps_CallOnFrame42)
{
    EXPECT_EQ(frameOfCall({1.0f / 60.0f}, 100), 42);  // 42 / 60 = 0.7 s
    EXPECT_FLOAT_EQ(finalX, 100.0f);
    EXPECT_FLOAT_EQ(movedBeforeCall, 100.0f);  // the move ended at frame 30
}

TEST_F(EngineActionTiming, MoveDelayCall_UnevenFrames_CallOnFirstFrameAtOrPast700ms)
{
    struct Case {
        std::vector<float> frames;
        int expectedFrame;
    };
    // With frames of 0.3 s, the second ends at 0.6 s with the move done and 0.1 s of the delay
    // used; the third reaches 0.9 s. The time a part leaves over has to count for the next one, or
    // the call would come later.
    const std::vector<Case> cases = {
        {{0.1f}, 7},                     // exactly 0.7 s at frame 7
        {{0.3f}, 3},                     // 0.9 s: one frame ends the move's delay and makes the call
        {{0.05f, 0.0125f}, 23},          // 22 frames are 0.6875 s, 23 are 0.7375 s
        {{0.016f, 0.018f, 0.033f}, 32},  // 31 frames are 0.686 s, 32 are 0.704 s
        {{2.0f}, 1},                     // one frame longer than the whole sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frameOfCall(c.frames, 200), c.expectedFrame);
        // Even a frame that jumps over the whole move must leave the node exactly at its target.
        EXPECT_FLOAT_EQ(finalX, 100.0f);
        // frameOfCall starts a new scene for each row, so the director is cleared in between.
        director().reset();
    }
}

TEST_F(EngineActionTiming, Durations_SummedBySequencesMaxedBySpawns)
{
    auto* move = MoveTo::create(0.5f, Vec2(1, 1));
    auto* sequence = Sequence::create(move, DelayTime::create(0.2f), CallFunc::create([] {}));
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.7f);
    auto* spawn = engine::Spawn::create(sequence, DelayTime::create(1.5f));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.5f);
    // A clone, because the sequence is already part of the spawn above. Three rounds of 0.7 s make
    // 2.1 s.
    EXPECT_FLOAT_EQ(engine::Repeat::create(sequence->clone(), 3)->getDuration(), 2.1f);
    EXPECT_FLOAT_EQ(engine::Repeat::create(DelayTime::create(0.0f), 100000)->getDuration(), 0.0f);
    EXPECT_FLOAT_EQ(CallFunc::create([] {})->getDuration(), 0.0f);
}

// Parts of no length must all finish within a single step and still keep their order. The repeat
// of 100000 empty delays has to be worked through in that step too, so the last callback isn't put
// off to a later frame.
TEST_F(EngineActionTiming, ZeroDurations_FinishOnTheFirstFrame)
{
    engine::Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<int> calls;
    node->runAction(Sequence::create(MoveTo::create(0.0f, Vec2(5, 5)), DelayTime::create(0.0f),
                                     CallFunc::create([&] { calls.push_back(1); }),
                                     engine::Repeat::create(CallFunc::create([&] { calls.push_back(2); }), 3),
                                     engine::Repeat::create(DelayTime::create(0.0f), 100000),
                                     CallFunc::create([&] { calls.push_back(3); })));
    EXPECT_TRUE(calls.empty());  // nothing runs inside runAction
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2, 2, 3}));
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineActionTiming, Spawn_StartsPartsTogether)
{
    engine::Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::Spawn::create(engine::MoveBy::create(1.0f, Vec2(60, 0)), engine::ScaleTo::create(0.5f, 2.0f),
                                          engine::RotateBy::create(1.0f, 90.0f)));
    // A quarter of a second in, the move and the turn are a quarter done, at 15 and 22.5. The
    // scaling lasts only 0.5 s, so it is half done, at 1.5.
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3f);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 22.5f, 1e-3f);
    runFrames(45);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// An eased progress may pass the end and come back: parts that ended then
// stay ended, and the node is left where the game put it since.
TEST_F(EngineActionTiming, Spawn_PartsThatEndedStayEndedWhenProgressComesBack)
{
    Node* node = Node::create();
    // No node runs this spawn, so the test holds the reference itself and calls startWithTarget
    // before the first update.
    const engine::RefPtr<engine::Spawn> spawn(
        engine::Spawn::create(engine::MoveBy::create(1.0f, Vec2(60, 0)), engine::RotateBy::create(1.0f, 90.0f)));
    spawn->startWithTarget(node);
    spawn->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    // Past the end, the parts stop at their final values: 60, not the 66 that a progress of 1.1
    // would give.
    spawn->update(1.1f);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    node->setPosition(Vec2(5, 5));
    // Had the move still been active, this step would shift the node away from (5, 5).
    spawn->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
}

// Parts as long as the spawn take its progress; once the spawn is made
// longer, they take their own share of its time.
TEST_F(EngineActionTiming, Spawn_MadeLongerThanItsPartsRunsThemOnTheirOwnTime)
{
    Node* node = Node::create();
    const engine::RefPtr<engine::Spawn> spawn(
        engine::Spawn::create(engine::MoveBy::create(1.0f, Vec2(60, 0)), engine::RotateBy::create(1.0f, 90.0f)));
    spawn->setDuration(2.0f);
    spawn->startWithTarget(node);
    // A quarter of 2 s is 0.5 s, half of each part's own second: 30 and 45 degrees. Passing the
    // spawn's progress straight on would give 15 and 22.5.
    spawn->update(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    EXPECT_FLOAT_EQ(node->getRotation(), 45.0f);
}

TEST_F(EngineActionTiming, Repeat_EachRoundFromWhereTheNodeIs)
{
    engine::Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    int rounds = 0;
    node->runAction(engine::Repeat::create(
        Sequence::create(engine::MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; })), 4));
    // A round takes 15 frames, so two are complete here. Each adds 10 to where the last one ended;
    // starting again from the first position would leave the node at 10.
    runFrames(30);
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3f);
    // Four rounds need 60 frames and 90 have run by now, so the last 30 must add neither a round
    // nor any movement.
    runFrames(60);
    EXPECT_EQ(rounds, 4);
    EXPECT_NEAR(node->getPositionX(), 40.0f, 1e-3f);
}

TEST_F(EngineActionTiming, RepeatForever_CarriesLeftOverTimeIntoNextRound)
{
    engine::Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
    // One long frame completes the first turn and spends the remaining 0.25 s on the next, another
    // 90 degrees. The angle isn't wrapped at 360.
    director().mainLoop(1.25f);
    EXPECT_NEAR(node->getRotation(), 360.0f + 90.0f, 1e-3f);
    runFrames(600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A round of instants uses up no time, so repeating until the frame's time is spent would never
// end. One round per frame is the rule: five frames, five calls.
TEST_F(EngineActionTiming, RepeatForeverOfInstants_OncePerFrame)
{
    engine::Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(engine::RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    runFrames(5);
    EXPECT_EQ(calls, 5);
}
