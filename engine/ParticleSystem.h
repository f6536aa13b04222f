#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Value.h"

namespace engine {

class Texture2D;

// A particle emitter described by a property list (the particle designer's
// format: "maxParticles", "duration", "particleLifespan", "textureFileName",
// colours, speeds, angles, sizes, spins, gravity and accelerations). While on
// stage it emits and moves its particles on the CPU every frame, from a seeded
// random sequence of its own so runs repeat; a renderer draws them with the
// file's texture and blend function.
class ParticleSystem : public Node {
public:
    // A live particle: where it is (in the world for free systems, else in
    // the emitter's space: relative systems move as grouped ones do), its
    // size and spin (degrees), and its colour (0..1). Emitters run in gravity
    // mode (a radius-mode file moves its particles by gravity too).
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float radialAcceleration = 0.0f;
        float tangentialAcceleration = 0.0f;
        float size = 0.0f;
        float sizeStep = 0.0f;
        float rotation = 0.0f;
        float rotationStep = 0.0f;
        float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float colorStep[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float timeToLive = 0.0f;
    };

    // Where emitted particles live: the world, the emitter's parent, or the
    // emitter itself (grouped: they move with it).
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // Null, with a log line, when the file is missing or is no particle description.
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);

    void setPositionType(PositionType positionType) { positionType_ = positionType; }
    PositionType getPositionType() const { return positionType_; }

    const std::string& getPlistFile() const { return plistFile_; }
    const ValueMap& getSettings() const { return settings_; }
    int getTotalParticles() const { return totalParticles_; }
    // Seconds; -1 emits for ever.
    float getDuration() const { return duration_; }
    const std::string& getTextureFileName() const { return textureFileName_; }

    const std::vector<Particle>& getParticles() const { return particles_; }
    bool isPlacedInWorld() const { return positionType_ == PositionType::FREE; }
    // The particles' picture, read on first use; null when it is missing.
    Texture2D* getTexture() const;
    bool isActive() const { return active_; }

    void onEnter() override;
    void update(float dt) override;

    std::string getDumpKind() const override { return "particles"; }
    void addDumpFields(Json::Value& fields) const override;

    ParticleSystem() = default;

protected:
    ~ParticleSystem() override;

private:
    float setting(const std::string& key, float fallback = 0.0f) const;
    // A uniform number in [-1, 1] from the system's own sequence.
    float nextSpread();
    float varied(const std::string& key) { return setting(key) + setting(key + "Variance") * nextSpread(); }
    void emitParticle();
    void stepParticle(Particle& particle, float dt) const;

    std::string plistFile_;
    ValueMap settings_;
    int totalParticles_ = 0;
    float duration_ = 0.0f;
    std::string textureFileName_;
    PositionType positionType_ = PositionType::FREE;
    std::vector<Particle> particles_;
    Vec2 gravity_;
    float emissionRate_ = 0.0f;
    float emitCounter_ = 0.0f;
    float elapsed_ = 0.0f;
    bool active_ = true;
    std::uint32_t randomState_ = 1;
    mutable Texture2D* texture_ = nullptr;
    mutable bool textureLooked_ = false;
};

}  // namespace engine
