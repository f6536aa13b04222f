/*
 * Checks the JSON dump of the running scene: that equal runs give equal text, that the expected
 * fields are present, and that cascaded values appear beside a node's own. The fixture builds one
 * busy scene, runs it for a number of frames and returns the dump as text, which the tests compare
 * directly or parse back to look at fields. Two runs in one test need a director reset between
 * them, so that the second starts afresh.
 */
#include <gtest/gtest.h>

#include <string>

#include <json/reader.h>
#include <json/value.h>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/SceneDump.h"

#include "EngineFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

// Stands in for a node kind that adds to the dump: it names its own kind and writes one extra
// field. The text is not ASCII, so it also has to come through writing and parsing unharmed.
class Labelled : public Node {
public:
    static Labelled* create() { return engine::createAndInit<Labelled>(); }
    std::string getDumpKind() const override { return "label"; }
    void addDumpFields(Json::Value& fields) const override { fields["text"] = "得分 12"; }
};

// A parse error is reported with the reader's message but does not stop the test, since EXPECT
// lets the function go on to its return.
Json::Value parse(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream stream(text);
    EXPECT_TRUE(Json::parseFromStream(builder, stream, &value, &errors)) << errors;
    return value;
}

}  // namespace

class EngineSceneDump : public EngineFixture {
protected:
    // A small scene with moving parts, run for the given frames.
    std::string runAndDump(int frames)
    {
        engine::Scene* scene = startScene();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer, 2, 155);
        engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
        layer->addChild(dim, -1);
        // Even tags are plain nodes and odd ones Labelled, spread over z 0 to 2. The move lasts
        // from 0.30 s to 0.49 s depending on the index, so the loops drift out of step and the
        // dump depends on the frame count.
        for (int index = 0; index < 20; ++index) {
            Node* node = index % 2 == 0 ? Node::create() : Labelled::create();
            node->setTag(index);
            node->setPosition(static_cast<float>(index * 7), 0.0f);
            layer->addChild(node, index % 3);
            node->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(0.3f + index * 0.01f, Vec2(5, 9)), engine::RotateBy::create(0.2f, 33.0f),
                engine::FadeTo::create(0.1f, static_cast<std::uint8_t>(index * 10)))));
        }
        runFrames(frames);
        return engine::SceneDump::dumpRunningScene();
    }
};

TEST_F(EngineSceneDump, SameFramesGiveTheSameDump)
{
    const std::string first = runAndDump(600);
    director().reset();
    const std::string second = runAndDump(600);
    EXPECT_EQ(first, second);
    director().reset();
    // One frame less must show in the text; otherwise the equality above could come from a dump
    // that leaves out what moves.
    EXPECT_NE(runAndDump(599), first);
}

TEST_F(EngineSceneDump, DumpCarriesNodeFieldsActionsAndKindFields)
{
    const Json::Value scene = parse(runAndDump(30));
    EXPECT_EQ(scene["kind"].asString(), "scene");
    const Json::Value& layer = scene["children"][0];
    EXPECT_EQ(layer["kind"].asString(), "layer");
    EXPECT_EQ(layer["tag"].asInt(), 155);
    EXPECT_EQ(layer["z"].asInt(), 2);
    // The dim layer has z -1, below the z 0 to 2 of the other children, so it comes first although
    // the order of adding is not what decides.
    const Json::Value& dim = layer["children"][0];
    EXPECT_EQ(dim["kind"].asString(), "layer_color");
    EXPECT_EQ(dim["opacity"].asInt(), 128);
    // Children are dumped in z order, so tag 1 is not at index 1 and has to be searched for. The
    // match is copied out of the loop.
    Json::Value label;
    for (const Json::Value& child : layer["children"]) {
        if (child["tag"].asInt() == 1) {
            label = child;
        }
    }
    EXPECT_EQ(label["kind"].asString(), "label");
    EXPECT_EQ(label["text"].asString(), "得分 12");
    // The list names the outer action that was run on the node; the sequence is wrapped inside it.
    EXPECT_EQ(label["actions"][0].asString(), "RepeatForever");
    EXPECT_EQ(label["position"].size(), 2u);
    EXPECT_TRUE(label["visible"].asBool());
    for (const char* field : {"anchor", "contentSize", "scale", "rotation"}) {
        EXPECT_TRUE(label.isMember(field)) << field;
    }
}

TEST_F(EngineSceneDump, DumpShowsColourBlendAndWhatTheCascadeMakesOfThem)
{
    engine::Scene* scene = startScene();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    Node* group = Node::create();
    layer->addChild(group);
    Node* leaf = Node::create();
    group->addChild(leaf);
    // The layer passes opacity and colour down without being told to, and they reach the leaf
    // through the group, which sets nothing itself.
    layer->setOpacity(0);
    layer->setColor(engine::Color3B(128, 128, 128));
    leaf->setColor(engine::Color3B(255, 0, 200));
    leaf->setBlendFunc(engine::BlendFunc::ADDITIVE);

    const Json::Value dumped = engine::SceneDump::describe(*leaf);
    EXPECT_EQ(dumped["opacity"].asInt(), 255);
    EXPECT_EQ(dumped["displayedOpacity"].asInt(), 0);
    EXPECT_EQ(dumped["color"], parse("[255, 0, 200]"));
    // The leaf's colour scaled by the layer's 128 per channel: 255 gives 128, 0 stays 0, and 200 *
    // 128 / 255 is about 100.
    EXPECT_EQ(dumped["displayedColor"], parse("[128, 0, 100]"));
    EXPECT_EQ(dumped["blend"][0].asUInt(), engine::BlendFunc::SRC_ALPHA);
    EXPECT_EQ(dumped["blend"][1].asUInt(), engine::BlendFunc::ONE);
}

TEST_F(EngineSceneDump, NoSceneDumpsNull)
{
    // With no scene started the dump is still valid JSON, ending in a newline.
    EXPECT_EQ(engine::SceneDump::dumpRunningScene(), "null\n");
}
