/*
 * Runs thirteen nodes through looping and finite action trees for 480 uneven frames and compares
 * the outcome with recorded results. actionFor builds the tree for each node; after each frame
 * StateHash takes in the state of each node and then the shared callback count. On four of those
 * frames stateLine writes the same state as text, which makes a mismatch readable. The order of
 * nodes, fields and frames is part of the recorded value, so reordering any of them changes the
 * hash even when the actions behave the same.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

#include "EngineFixture.h"
#include "GoldenRecord.h"

using engine::Node;
using engine::Vec2;

namespace {

// FNV-1a over the exact bits of what the actions set, frame after frame: any
// change in an action's arithmetic or timing shows, however small.
class StateHash {
public:
    // Each byte is mixed in before the multiplication, so the result depends on order as well as
    // content. Unsigned overflow wraps by definition, and the hash relies on that.
    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t index = 0; index < size; ++index) {
            value_ = (value_ ^ bytes[index]) * 1099511628211ULL;
        }
    }
    // Hashing the representation tells apart values that compare equal, such as 0.0f and -0.0f.
    void add(float number) { add(&number, sizeof number); }
    void add(int number) { add(&number, sizeof number); }

    void addNode(const Node& node)
    {
        add(node.getPositionX());
        add(node.getPositionY());
        add(node.getScaleX());
        add(node.getScaleY());
        add(node.getRotation());
        add(node.getCameraAngleZ());
        add(static_cast<int>(node.getOpacity()));
        const engine::Color3B color = node.getColor();
        // Packs the three channels into one int: 10, 200, 90 becomes 655360 + 51200 + 90 = 706650.
        add(static_cast<int>(color.r) << 16 | static_cast<int>(color.g) << 8 | static_cast<int>(color.b));
        add(node.isVisible() ? 1 : 0);
        // The world transform brings in what the getters above leave out, such as skew and the
        // motion of the parent.
        const engine::AffineTransform world = node.getNodeToWorldTransform();
        for (const float entry : {world.a, world.b, world.c, world.d, world.tx, world.ty}) {
            add(entry);
        }
    }

    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ULL;
};

// The same state as text, to nine significant digits (a float's every bit),
// for a line of the record beside the hash.
std::string stateLine(int frame, int index, const Node& node)
{
    const engine::Color3B color = node.getColor();
    const engine::AffineTransform world = node.getNodeToWorldTransform();
    char line[512];
    std::snprintf(line, sizeof line,
                  "frame %d node %d: position %.9g %.9g scale %.9g %.9g rotation %.9g camera %.9g opacity %d"
                  " colour %d %d %d %s world %.9g %.9g %.9g %.9g %.9g %.9g\n",
                  frame, index, node.getPositionX(), node.getPositionY(), node.getScaleX(), node.getScaleY(),
                  node.getRotation(), node.getCameraAngleZ(), static_cast<int>(node.getOpacity()), color.r, color.g,
                  color.b, node.isVisible() ? "shown" : "hidden", world.a, world.b, world.c, world.d, world.tx,
                  world.ty);
    return line;
}

// Every kind of action the game uses, nested the ways the game and the
// animation player nest them.
engine::Action* actionFor(int kind, int* calls)
{
    // Makes a new CallFunc at each use, since kind 1 needs two in one tree. The counter is held by
    // pointer, so it must outlive the last frame that steps the action.
    const auto call = [calls] { return engine::CallFunc::create([calls] { ++*calls; }); };
    switch (kind) {
    case 0:
        return engine::RepeatForever::create(engine::Spawn::create(
            engine::Sequence::create(engine::MoveBy::create(0.5f, Vec2(12, 4)), engine::MoveBy::create(0.5f, Vec2(-12, -4))),
            engine::RotateBy::create(1.0f, 90.0f)));
    // A round lasts 2 s, the longest part of the spawn. The zero-length actions put position,
    // scale, rotation and opacity back at the start of each round, and the counter rises twice a
    // round, at 0 s and at 2 s.
    case 1:
        return engine::RepeatForever::create(engine::Spawn::create(
            engine::Sequence::create(engine::MoveTo::create(0.0f, Vec2(5, 0)), engine::MoveTo::create(1.0f, Vec2(45, 60)),
                                     engine::BezierTo::create(1.0f, engine::BezierConfig{{5, 0}, {65, 90}, {5, 0}})),
            engine::Sequence::create(engine::ScaleTo::create(0.0f, 1.0f), engine::ScaleTo::create(1.0f, 1.5f)),
            engine::Sequence::create(engine::RotateTo::create(0.0f, 0.0f), engine::RotateTo::create(2.0f, 180.0f)),
            engine::Sequence::create(engine::FadeTo::create(0.0f, 255), engine::FadeTo::create(2.0f, 0)),
            engine::Sequence::create(engine::DelayTime::create(0.0f), call()),
            engine::Sequence::create(engine::DelayTime::create(2.0f), call())));
    // The one kind that ends: three rounds of 0.6 s, then 0.7 s for the longer part of the spawn,
    // then two fades of 0.25 s, 3 s in all. It makes four calls, one per round and one at the end.
    case 2:
        return engine::Sequence::create(
            engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(0.3f, Vec2(7, -3)),
                                                            engine::DelayTime::create(0.1f),
                                                            engine::TintTo::create(0.2f, 10, 200, 90),
                                                            engine::Hide::create(), call(), engine::Show::create()),
                                   3),
            engine::Spawn::create(engine::OrbitCamera::create(0.7f, 1, 0, 0, 180, 0, 0),
                                  engine::ScaleTo::create(0.4f, 2.0f, 0.5f)),
            engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f), call());
    // Kind 3 puts a repeat of zero-length turns between timed actions, and a reversed MoveBy that
    // moves by (9, -2).
    default:
        return engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateTo::create(0.35f, 300.0f), engine::Repeat::create(engine::RotateBy::create(0.0f, 5.0f), 4),
            engine::MoveBy::create(0.45f, Vec2(-9, 2))->reverse(), engine::DelayTime::create(0.05f), call()));
    }
}

// Over 480 frames this gives text after frames 119, 239, 359 and 479.
constexpr int kFramesPerRecordLine = 120;

}  // namespace

class EngineActionGolden : public EngineFixture {};

// The recorded value was taken before the stepping was made cheaper; it holds
// the actions' results to the bit across that work. Every 120th frame's state
// is kept as text in golden/ beside it, so a drift shows where it starts.
TEST_F(EngineActionGolden, MixedActionsOverUnevenFrames_KeepTheirRecordedResults)
{
    engine::Scene* scene = startScene();
    Node* group = Node::create();
    group->setPosition(20, 30);
    group->setAnchorPoint(Vec2(0.5f, 0.5f));
    group->setContentSize(engine::Size(40, 40));
    scene->addChild(group);
    int calls = 0;
    std::vector<Node*> nodes{group};
    group->runAction(actionFor(0, &calls));
    for (int index = 0; index < 12; ++index) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(index * 9), static_cast<float>(index * 4));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setContentSize(engine::Size(8, 12));
        // Only the nodes running kind 3 are skewed; the skew reaches the hash through the world
        // transform alone.
        node->setSkewX(index % 4 == 3 ? 10.0f : 0.0f);
        group->addChild(node);
        engine::Action* action = actionFor(index % 4, &calls);
        action->setTag(100 + index);
        node->runAction(action);
        nodes.push_back(node);
    }
    // Six lengths, one of them zero, add up to about 0.138 s. The 480 frames repeat them 80 times,
    // about 11 s, so kind 2 ends well within the run while the other kinds keep looping.
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.021f, 0.0f, 1.0f / 60.0f, 0.05f};
    StateHash hash;
    std::string record;
    for (int frame = 0; frame < 480; ++frame) {
        if (frame == 100) {
            nodes[3]->pause();
            nodes[7]->stopActionByTag(107);
        }
        // The pause came about 2.27 s into this node's 3 s action, during its orbit. After 60
        // frames held still, the action has to go on from there.
        if (frame == 160) {
            nodes[3]->resume();
        }
        runFrames(1, frameTimes[frame % 6]);
        for (const Node* node : nodes) {
            hash.addNode(*node);
        }
        hash.add(calls);
        if (frame % kFramesPerRecordLine == kFramesPerRecordLine - 1) {
            for (std::size_t index = 0; index < nodes.size(); ++index) {
                record += stateLine(frame, static_cast<int>(index), *nodes[index]);
            }
            record += "frame " + std::to_string(frame) + ": " + std::to_string(calls) + " calls\n";
        }
    }
    // Both checks are EXPECT, so the hash is still compared when the text differs. The text covers
    // four frames and the hash all 480, so a drift that has vanished by the sampled frames shows
    // in the hash alone.
    EXPECT_EQ(record, GoldenRecord::expected(std::string(QF_TEST_DATA_DIR) + "/golden/mixed-actions.txt"));
    EXPECT_EQ(hash.value(), 6955901035160641149ULL);
}
