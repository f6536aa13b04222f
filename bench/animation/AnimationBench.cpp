/*
 * Measures what AAObject animations cost to load, build and play, against the same kind of motion
 * made directly from engine actions. The string helpers write a JSON layer tree, which the load
 * benchmark passes on as text and the others parse once before timing starts. Each benchmark
 * begins with freshStage, because the Director, FileUtils and Log are shared by the whole process
 * and would otherwise carry state from one benchmark into the next. The two play benchmarks step
 * the main loop by the same fixed frame, so their times can be set side by side.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGroups = 5;
constexpr int kSpritesPerGroup = 9;  // 5 groups of a layer and 9 sprites: 50 layers
constexpr int kObjects = 100;
// 600 frames of 1/60 s are 10 s of play, five runs of the 2 s animation.
constexpr int kFramesPlayed = 600;

// The start point and cp1 coincide, while cp2 lies 20 right and 30 up of them, so the keyframes do
// not describe plain straight lines.
std::string positionKeyframe(double duration, int x, int y)
{
    const std::string point = "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}";
    return "{\"duration\": " + std::to_string(duration) + ", \"value\": {\"startpos\": " + point +
           ", \"cp1\": " + point + ", \"cp2\": {\"x\": " + std::to_string(x + 20) + ", \"y\": " +
           std::to_string(y + 30) + "}}}";
}

// Position, rotation and opacity keyframes each add up to the 2 s outpoint (position as 0 + 1 +
// 1), while scaling ends after 1 s. Every third index, starting with 0, also carries a loop
// comment.
std::string sprite(int index, int parent)
{
    const int x = index * 7;
    return "{\"index\": " + std::to_string(index) + ", \"parent\": " + std::to_string(parent) +
           ", \"inpoint\": 0, \"outpoint\": 2, \"filename\": \"dot.png\", \"comment\": [\"type:0\", \"tag:" +
           std::to_string(index) + "\"" + (index % 3 == 0 ? ", \"loop:2,2\"" : "") +
           "], \"propertyInit\": {\"Position\": {\"startpos\": {\"x\": " + std::to_string(x) +
           ", \"y\": 0}}, \"AnchorPoint\": [0.5, 0.5], \"Scale\": [100, 100], \"Rotate\": 0, \"Camerax\": 0, "
           "\"Cameraz\": 0, \"Opacity\": 100}, \"width\": 4, \"height\": 6, \"position\": [" +
           positionKeyframe(0, x, 0) + ", " + positionKeyframe(1, x + 40, 60) + ", " + positionKeyframe(1, x, 0) +
           "], \"scale\": [{\"duration\": 0, \"value\": [100, 100]}, {\"duration\": 1, \"value\": [150, 150]}], "
           "\"rotate\": [{\"duration\": 0, \"value\": 0}, {\"duration\": 2, \"value\": 180}], "
           "\"opacity\": [{\"duration\": 0, \"value\": 100}, {\"duration\": 2, \"value\": 0}]}";
}

// Groups of sprites under a moving layer each: every layer of every group
// is animated, and a run lasts 2 s.
std::string fiftyLayerFile()
{
    std::string text = "[";
    for (int group = 0; group < kGroups; ++group) {
        // Group indexes start at 1000 to stay clear of the sprites' 0 to 44.
        const int groupIndex = 1000 + group;
        text += std::string(group == 0 ? "" : ", ") + "{\"index\": " + std::to_string(groupIndex) +
                ", \"parent\": -1, \"inpoint\": 0, \"outpoint\": 2, \"filename\": \"group\", \"comment\": "
                "[\"type:1\"], \"propertyInit\": {\"Position\": {\"startpos\": {\"x\": 0, \"y\": 0}}, "
                "\"AnchorPoint\": [0, 0], \"Scale\": [100, 100], \"Rotate\": 0, \"Camerax\": 0, \"Cameraz\": 0}, "
                "\"position\": [" +
                positionKeyframe(0, 0, 0) + ", " + positionKeyframe(2, 0, 10 * group) + "], \"children\": [";
        for (int child = 0; child < kSpritesPerGroup; ++child) {
            // Numbers run on across groups, so they stay unique: group 2, child 3 is 2 * 9 + 3 =
            // 21. The parent is -1 here too; the nesting comes from the children array.
            text += std::string(child == 0 ? "" : ", ") + sprite(group * kSpritesPerGroup + child, -1);
        }
        text += "]}";
    }
    return text + "]";
}

// The reset comes before the new scene, so nothing of the previous benchmark's stage is left in
// the Director. The closing step of zero seconds runs the new scene's first loop outside the timed
// part without advancing time.
engine::Scene* freshStage()
{
    engine::Log::setEchoToStderr(false);
    engine::FileUtils::getInstance()->setResourceRoot(QF_ANIMATION_DATA_DIR);
    engine::Director::getInstance()->reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(0.0f);
    return scene;
}

Json::Value parsed(const std::string& text)
{
    Json::CharReaderBuilder builder;
    // newCharReader returns a raw pointer that the caller must delete, hence the unique_ptr.
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    return value;
}

// Each iteration covers parsing the text, building the layers, one main loop step and the
// destruction of the AAObject. Set against BM_BuildFromParsedLayers, the difference is roughly the
// cost of the JSON parsing.
void BM_LoadAndBuildFromText(benchmark::State& state)
{
    freshStage();
    const std::string text = fiftyLayerFile();
    for (auto _ : state) {
        AAObject animation;
        benchmark::DoNotOptimize(
            animation.initWithStrAndSheetFileSoundFolderDelegate(text.c_str(), "", nullptr, 1.0f));
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    state.counters["layers"] = kGroups * (kSpritesPerGroup + 1);
}
BENCHMARK(BM_LoadAndBuildFromText)->Unit(benchmark::kMicrosecond);

void BM_BuildFromParsedLayers(benchmark::State& state)
{
    freshStage();
    // Parsed once, outside the loop, so the iterations time the building without the JSON reader.
    const Json::Value layers = parsed(fiftyLayerFile());
    for (auto _ : state) {
        AAObject animation;
        benchmark::DoNotOptimize(animation.initWithRootAndSheetFileSoundFolderDelegate(layers, "", nullptr, 1.0f));
        engine::Director::getInstance()->mainLoop(0.0f);
    }
}
BENCHMARK(BM_BuildFromParsedLayers)->Unit(benchmark::kMicrosecond);

// 100 animations of 50 layers, looping; each iteration is one frame.
void BM_Play100Animations(benchmark::State& state)
{
    engine::Scene* scene = freshStage();
    const Json::Value layers = parsed(fiftyLayerFile());
    std::vector<std::unique_ptr<AAObject>> animations;
    for (int index = 0; index < kObjects; ++index) {
        auto animation = std::make_unique<AAObject>();
        animation->initWithRootAndSheetFileSoundFolderDelegate(layers, "", nullptr, 1.0f);
        // An animation ends after 2 s; restarting it from its own finish handler keeps all 100
        // moving through the 10 s. The handler is set before the first run starts.
        animation->setFinishHandler([](AAObject* self) { self->runDefaultAction(); });
        scene->addChild(animation->getRootNode());
        animation->runDefaultAction();
        // Only the owning pointer moves into the vector; the AAObject keeps its address while it
        // plays.
        animations.push_back(std::move(animation));
    }
    for (auto _ : state) {
        // A fixed step instead of the measured time: every repetition plays the same frames
        // however fast the machine is.
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    // The animations go first, while the scene holding their root nodes still stands; the reset
    // then clears the stage.
    animations.clear();
    engine::Director::getInstance()->reset();
}
// The iteration count is fixed because the work differs from frame to frame; a count chosen by the
// library would cover another stretch of the animation.
BENCHMARK(BM_Play100Animations)->Unit(benchmark::kMicrosecond)->Iterations(kFramesPlayed)->Repetitions(5);

// The peer: the same 5000 sprites moved by engine actions built by hand.
void BM_Play100HandBuiltScenes(benchmark::State& state)
{
    engine::Scene* scene = freshStage();
    // Each object is a root with 5 group nodes of 9 sprites, which makes 45 sprites an object and
    // 4500 in all.
    for (int object = 0; object < kObjects; ++object) {
        engine::Node* root = engine::Node::create();
        scene->addChild(root);
        for (int group = 0; group < kGroups; ++group) {
            engine::Node* layer = engine::Node::create();
            root->addChild(layer);
            for (int child = 0; child < kSpritesPerGroup; ++child) {
                engine::Sprite* dot = engine::Sprite::create("dot.png");
                layer->addChild(dot);
                const float x = static_cast<float>((group * kSpritesPerGroup + child) * 7);
                // The point (x + 60, 90) is the cp2 that positionKeyframe derives for the middle
                // keyframe: x + 40 + 20 and 60 + 30.
                engine::BezierConfig curve{{x, 0.0f}, {x + 60.0f, 90.0f}, {x, 0.0f}};
                // The six sequences run side by side, and the longest, of 2 s, sets the length of
                // a round. Those that move, scale, turn or fade open with a zero-length step that
                // puts the starting value back, without which the second round would start from
                // the end of the first. The empty callbacks add only the cost of scheduling and
                // calling them.
                dot->runAction(engine::RepeatForever::create(engine::Spawn::create(
                    engine::Sequence::create(engine::MoveTo::create(0.0f, engine::Vec2(x, 0.0f)),
                                             engine::MoveTo::create(1.0f, engine::Vec2(x + 40.0f, 60.0f)),
                                             engine::BezierTo::create(1.0f, curve)),
                    engine::Sequence::create(engine::ScaleTo::create(0.0f, 1.0f), engine::ScaleTo::create(1.0f, 1.5f)),
                    engine::Sequence::create(engine::RotateTo::create(0.0f, 0.0f), engine::RotateTo::create(2.0f, 180.0f)),
                    engine::Sequence::create(engine::FadeTo::create(0.0f, 255), engine::FadeTo::create(2.0f, 0)),
                    engine::Sequence::create(engine::DelayTime::create(0.0f), engine::CallFunc::create([] {})),
                    engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([] {})))));
            }
        }
    }
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    engine::Director::getInstance()->reset();
}
// Keep the iterations and repetitions equal to those of BM_Play100Animations, or the two stop
// being comparable.
BENCHMARK(BM_Play100HandBuiltScenes)->Unit(benchmark::kMicrosecond)->Iterations(kFramesPlayed)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
