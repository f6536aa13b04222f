/*
 * Checks clipping nodes and particle emitters as scene objects: the settings they keep, how they
 * appear in a scene dump, and what happens to them on and off the stage. No pixel is drawn to
 * judge clipping or particles; the tests read getters and the JSON that SceneDump builds. SetUp
 * provides the picture and both plist files before any node asks for them.
 */
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneDump.h"
#include "engine/Sprite.h"

using engine::ClippingNode;
using engine::ParticleSystem;
using engine::SceneDump;
using engine::Sprite;
using engine::Vec2;

namespace {

class EngineClippingAndParticles : public WidgetsFixture {
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        resources().writePng("LoadingProgress_3.png", 400, 40);
        resources().copyFixture("bubbles.plist");
        resources().copyFixture("not_particles.plist");
    }
};

TEST_F(EngineClippingAndParticles, ClippingNode_KeepsItsSpriteStencilInvertedAndThreshold)
{
    engine::Scene* scene = startScene();
    Sprite* stencil = Sprite::create("LoadingProgress_3.png");
    stencil->setPosition(180, 74);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    clip->setAnchorPoint(Vec2::ZERO);
    clip->addChild(Sprite::create("LoadingProgress_3.png"));
    scene->addChild(clip);

    EXPECT_EQ(clip->getStencil(), stencil);
    const Json::Value dump = SceneDump::describe(*clip);
    EXPECT_EQ(dump["kind"].asString(), "clipping");
    EXPECT_TRUE(dump["inverted"].asBool());
    EXPECT_FLOAT_EQ(dump["alphaThreshold"].asFloat(), 0.5f);
    // The stencil is described under its own key, apart from the children, where only the sprite
    // added above counts.
    EXPECT_EQ(dump["stencil"]["texture"].asString(), "LoadingProgress_3.png");
    EXPECT_EQ(dump["children"].size(), 1u) << "the stencil is not a child";
}

TEST_F(EngineClippingAndParticles, ClippingNode_StencilRunsActionsOnlyWhileTheNodeIsOnStage)
{
    engine::Scene* scene = startScene();
    Sprite* stencil = Sprite::create("LoadingProgress_3.png");
    // Off the stage no parent owns the node, so this reference keeps it alive through the frames
    // run before it is added.
    const engine::RefPtr<ClippingNode> clip(ClippingNode::create(stencil));
    stencil->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    runFrames(30);
    EXPECT_EQ(stencil->getPosition(), Vec2::ZERO) << "off stage";

    scene->addChild(clip.get());
    runFrames(30);
    // Half a second of a 60 unit, one second move gives 30. The tolerance of 1 is one frame's
    // travel, and time spent off stage must not count.
    EXPECT_NEAR(stencil->getPositionX(), 30.0f, 1.0f);

    clip->removeFromParentAndCleanup(true);
    // The move was only half done, so the count can be zero only through the clean-up, not because
    // the action ran out.
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0u) << "clean-up reaches the stencil";
}

TEST_F(EngineClippingAndParticles, ParticleSystem_LoadsItsSettingsAndIsPlacedGrouped)
{
    engine::Scene* scene = startScene();
    ParticleSystem* particles = ParticleSystem::create("bubbles.plist");
    ASSERT_NE(particles, nullptr);
    particles->setPositionType(ParticleSystem::PositionType::GROUPED);
    // Both numbers are exact in binary floating point, so the position passes through the dump
    // without rounding.
    particles->setPosition(334.25f, 24.5f);
    scene->addChild(particles, 3);

    EXPECT_EQ(particles->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(particles->getDuration(), -1.0f);
    EXPECT_EQ(particles->getTextureFileName(), "bubble.png");
    // Settings stay readable by their plist key, next to the getters for the common ones.
    EXPECT_FLOAT_EQ(particles->getSettings().at("particleLifespan").asFloat(), 2.5f);
    const Json::Value dump = SceneDump::describe(*particles);
    EXPECT_EQ(dump["kind"].asString(), "particles");
    EXPECT_EQ(dump["positionType"].asString(), "grouped");
    EXPECT_FLOAT_EQ(dump["position"][0].asFloat(), 334.25f);
}

TEST_F(EngineClippingAndParticles, ParticleSystem_MissingOrForeignFileGivesNoEmitter)
{
    // One file does not exist, the other can be read but describes no emitter; both must give null
    // and a log line with the file's name.
    for (const std::string& file : {std::string("absent.plist"), std::string("not_particles.plist")}) {
        engine::LogCapture log;
        EXPECT_EQ(ParticleSystem::create(file), nullptr) << file;
        EXPECT_TRUE(log.contains(file)) << log.text();
    }
}

}  // namespace
