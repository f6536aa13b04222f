#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Value.h"

namespace engine {

// A particle emitter described by a property list (the particle designer's
// format: "maxParticles", "duration", "particleLifespan", "textureFileName",
// colours, speeds, angles, ...). Headless it emits nothing: it holds its
// settings and its place in the tree.
class ParticleSystem : public Node {
public:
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

    std::string getDumpKind() const override { return "particles"; }
    void addDumpFields(Json::Value& fields) const override;

    ParticleSystem() = default;

protected:
    ~ParticleSystem() override = default;

private:
    std::string plistFile_;
    ValueMap settings_;
    int totalParticles_ = 0;
    float duration_ = 0.0f;
    std::string textureFileName_;
    PositionType positionType_ = PositionType::FREE;
};

}  // namespace engine
