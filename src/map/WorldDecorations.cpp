/*
 * Puts a world's moving scenery on the map by going through one table and taking the rows with its
 * number. A row is either an animation, which joins the caller's list, or a particle emitter,
 * which belongs to the container alone. Both kinds get their place through mapPoint.
 */
#include "map/WorldDecorations.h"

#include "foundation/WinResolutionUtil.h"
#include "foundation/ScreenAnimation.h"
#include "engine/ParticleSystem.h"

namespace {

struct Decoration {
    int world;
    bool isParticles;
    const char* file;
    float x;
    float y;
    int z;
};

// A new decoration needs just a row here; the order of rows is the order of creation, and a world
// without rows stays bare.
const Decoration kDecorations[] = {
    {0, false, "xiaweiyi_boat1.json", 209.0f, 368.0f, 1},
    {0, false, "xiaweiyi_boat2.json", 80.0f, 567.0f, 1},
    {0, false, "xiaweiyi_cloud.json", 308.5f, 1744.0f, 3},
    {0, true, "xiaweiyi_air_bubble.plist", 668.5f, 49.0f, 3},
    {1, false, "yamaxun_leaf1.json", 410.75f, 2285.25f, 1},
    {1, false, "yamaxun_leaf2.json", 126.25f, 1581.75f, 1},
    {1, false, "yamaxun_leaf3.json", 376.5f, 1108.0f, 1},
    {1, false, "yamaxun_frog.json", 593.0f, 1709.0f, 1},
    {1, false, "yamaxun_boat.json", 313.0f, 2063.5f, 1},
    {2, false, "aiji_desert.json", 0.0f, 0.0f, 1},
    {3, false, "yueguang_fuwen.json", 0.0f, 0.0f, 1},
    {3, false, "yueguang_jing.json", 0.0f, 0.0f, 1},
    {3, false, "yueguang_liuxing.json", 0.0f, 0.0f, 1},
    {3, false, "yueguang_yinghuocong.json", 0.0f, 0.0f, 1},
    {3, true, "yueguang_lizi.plist", 144.5f, 1802.0f, 1},
    {3, true, "yueguang_liuShui.plist", 423.25f, 1151.0f, 1},
};

// The inner call's result feeds the outer one, which anchors it to the bottom, so the two cannot
// be swapped.
engine::Vec2 mapPoint(float x, float y)
{
    return WinResolutionUtil::getPositionWithRelative(WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y)),
                                                      WinResolutionUtil::kAnchorBottom);
}

}  // namespace

void WorldDecorations::addTo(int world, engine::Node* container, std::vector<AAObject*>& animations)
{
    for (const Decoration& decoration : kDecorations) {
        if (decoration.world != world) {
            continue;
        }
        const engine::Vec2 position = mapPoint(decoration.x, decoration.y);
        if (decoration.isParticles) {
            // An emitter that cannot be created is left out, and the remaining rows are still
            // placed.
            if (engine::ParticleSystem* particles = engine::ParticleSystem::create(decoration.file)) {
                // Grouped particles move along with their emitter, so those already in the air
                // stay in place on the map while it scrolls.
                particles->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
                particles->setPosition(position);
                container->addChild(particles, decoration.z);
            }
            continue;
        }
        animations.push_back(ScreenAnimation::playFile(decoration.file, container, position, decoration.z));
    }
}
