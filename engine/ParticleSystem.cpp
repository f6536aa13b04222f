#include "engine/ParticleSystem.h"

#include <json/value.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

const char* positionTypeName(ParticleSystem::PositionType type)
{
    switch (type) {
    case ParticleSystem::PositionType::FREE:
        return "free";
    case ParticleSystem::PositionType::RELATIVE:
        return "relative";
    case ParticleSystem::PositionType::GROUPED:
        return "grouped";
    }
    return "free";
}

Value findValue(const ValueMap& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? Value() : found->second;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* particles = new ParticleSystem();
    if (particles->initWithFile(plistFile)) {
        particles->autorelease();
        return particles;
    }
    particles->release();
    return nullptr;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    if (!Node::init()) {
        return false;
    }
    ValueMap settings = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    const int maxParticles = findValue(settings, "maxParticles").asInt();
    if (maxParticles <= 0) {
        log("ParticleSystem: \"%s\" gives no positive \"maxParticles\"", plistFile.c_str());
        return false;
    }
    plistFile_ = plistFile;
    totalParticles_ = maxParticles;
    duration_ = findValue(settings, "duration").asFloat();
    textureFileName_ = findValue(settings, "textureFileName").asString();
    settings_ = std::move(settings);
    return true;
}

void ParticleSystem::addDumpFields(Json::Value& fields) const
{
    fields["plist"] = plistFile_;
    fields["positionType"] = positionTypeName(positionType_);
    fields["totalParticles"] = totalParticles_;
}

}  // namespace engine
