/*
 * Runs a particle emitter described by a plist: the settings are loaded once into a map, and
 * emission reads its values from there by key. Entering the stage schedules the per-frame update,
 * which emits new particles at a steady rate, steps the living ones and then drops the dead.
 * Randomness comes from a small generator held in the object, so each draw advances its state. The
 * texture is looked up on first request rather than at loading.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <json/value.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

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

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;
// The Park-Miller sequence (std::minstd_rand's), written out so every library gives the same numbers.
constexpr std::uint32_t kRandomMultiplier = 48271;
// With this prime modulus a state that starts between 1 and 2147483646 stays in that range. Zero
// would map to itself for ever.
constexpr std::uint32_t kRandomModulus = 2147483647;
constexpr const char* kColorChannels[] = {"Red", "Green", "Blue", "Alpha"};

// Returns a copy, or a default Value for a missing key, so a lookup never inserts into the map.
Value findValue(const ValueMap& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? Value() : found->second;
}

}  // namespace

// A failed load gives up the only reference and returns null. On success the caller gets an
// autoreleased object and must retain it, or add it to a parent, to keep it.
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
    // The map must move into the member before the calls below, because setting() reads settings_.
    // The local map is not used after this.
    settings_ = std::move(settings);
    const float lifespan = setting("particleLifespan");
    gravity_ = Vec2(setting("gravityx"), setting("gravityy"));
    // The rate that keeps the system full: 100 particles living 2 seconds give 50 a second. A
    // lifespan of zero or less gives a rate of 0, and update() then emits nothing.
    emissionRate_ = lifespan > 0.0f ? static_cast<float>(totalParticles_) / lifespan : 0.0f;
    // Both factors must be given, otherwise the node keeps its default blend function.
    if (settings_.count("blendFuncSource") != 0 && settings_.count("blendFuncDestination") != 0) {
        setBlendFunc({static_cast<unsigned>(setting("blendFuncSource")),
                      static_cast<unsigned>(setting("blendFuncDestination"))});
    }
    // update() emits only below this total, so its emission never makes the vector reallocate.
    particles_.reserve(static_cast<std::size_t>(totalParticles_));
    return true;
}

ParticleSystem::~ParticleSystem()
{
    if (texture_ != nullptr) {
        texture_->release();
    }
}

float ParticleSystem::setting(const std::string& key, float fallback) const
{
    const auto found = settings_.find(key);
    return found == settings_.end() ? fallback : found->second.asFloat();
}

float ParticleSystem::nextSpread()
{
    // The product needs 64 bits: a state near the modulus times 48271 is about 10^14.
    randomState_ = static_cast<std::uint32_t>(std::uint64_t{randomState_} * kRandomMultiplier % kRandomModulus);
    // Maps states 1 to 2147483646 onto -1 to 1, both ends included. State 48271 gives about
    // -0.99996.
    return static_cast<float>(randomState_ - 1) / static_cast<float>(kRandomModulus - 2) * 2.0f - 1.0f;
}

Texture2D* ParticleSystem::getTexture() const
{
    if (!textureLooked_ && !textureFileName_.empty()) {
        // Set before the attempt, so a failed load is not tried again on every call.
        textureLooked_ = true;
        // The picture sits beside the description, or on the search paths.
        FileUtils* files = FileUtils::getInstance();
        const std::string description = files->fullPathForFilename(plistFile_);
        // When the path holds no slash, rfind gives npos and adding 1 wraps to 0, leaving an empty
        // folder. "fx/fire.plist" with "fire.png" gives "fx/fire.png".
        const std::string beside = description.substr(0, description.rfind('/') + 1) + textureFileName_;
        texture_ = TextureCache::getInstance()->addImage(files->isFileExist(beside) ? beside : textureFileName_);
        if (texture_ != nullptr) {
            // This reference is the one the destructor releases.
            texture_->retain();
        }
    }
    return texture_;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt)
{
    elapsed_ += dt;
    // A negative duration never ends the emission. Once it has ended, particles already out go on
    // living until their own time is up.
    if (active_ && duration_ >= 0.0f && elapsed_ > duration_) {
        active_ = false;
    }
    if (active_ && emissionRate_ > 0.0f) {
        emitCounter_ += dt;
        const float interval = 1.0f / emissionRate_;
        // At 50 a second the interval is 0.02, so a counter of 0.05 emits two particles and
        // carries 0.01 over to the next frame.
        while (emitCounter_ > interval && particles_.size() < static_cast<std::size_t>(totalParticles_)) {
            emitParticle();
            emitCounter_ -= interval;
        }
        // While the system is full the counter would grow without limit. Capping it at one
        // interval prevents a burst when places come free.
        emitCounter_ = std::min(emitCounter_, interval);
    }
    for (Particle& particle : particles_) {
        stepParticle(particle, dt);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& particle) { return particle.timeToLive <= 0.0f; }),
                     particles_.end());
}

void ParticleSystem::emitParticle()
{
    Particle particle;
    particle.timeToLive = std::max(0.0f, varied("particleLifespan"));
    // Leaving here keeps the divisions by timeToLive below from dividing by zero. The caller still
    // takes off its interval, so its loop ends.
    if (particle.timeToLive <= 0.0f) {
        return;
    }
    const Vec2 spread(setting("sourcePositionVariancex") * nextSpread(), setting("sourcePositionVariancey") * nextSpread());
    const Vec2 origin = getAnchorPointInPoints() + spread;
    // A world position stays put when the node moves later, while a node-space one travels with
    // the node. stepParticle() must measure from the centre in the same space.
    particle.position = isPlacedInWorld() ? convertToWorldSpace(origin) : origin;
    const float angle = varied("angle") * kRadiansPerDegree;
    const float speed = varied("speed");
    particle.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    particle.radialAcceleration = varied("radialAcceleration");
    particle.tangentialAcceleration = varied("tangentialAcceleration");
    particle.size = std::max(0.0f, varied("startParticleSize"));
    // A finish size of -1 keeps the start size.
    const float finishSize = setting("finishParticleSize", -1.0f) < 0.0f ? particle.size
                                                                         : std::max(0.0f, varied("finishParticleSize"));
    // Steps are rates per second, spread over the whole life: from size 64 to 16 in 2 seconds is
    // -24 a second.
    particle.sizeStep = (finishSize - particle.size) / particle.timeToLive;
    particle.rotation = varied("rotationStart");
    particle.rotationStep = (varied("rotationEnd") - particle.rotation) / particle.timeToLive;
    for (int channel = 0; channel < 4; ++channel) {
        const std::string name = kColorChannels[channel];
        const float start = std::clamp(varied("startColor" + name), 0.0f, 1.0f);
        const float finish = std::clamp(varied("finishColor" + name), 0.0f, 1.0f);
        particle.color[channel] = start;
        particle.colorStep[channel] = (finish - start) / particle.timeToLive;
    }
    particles_.push_back(particle);
}

void ParticleSystem::stepParticle(Particle& particle, float dt) const
{
    particle.timeToLive -= dt;
    const Vec2 centre = isPlacedInWorld() ? convertToWorldSpace(getAnchorPointInPoints()) : getAnchorPointInPoints();
    Vec2 radial = particle.position - centre;
    const float distance = std::sqrt(radial.lengthSquared());
    // A particle exactly on the centre has no direction, so it gets no radial or tangential pull
    // instead of a division by zero.
    radial = distance > 0.0f ? radial / distance : Vec2::ZERO;
    // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
    const Vec2 tangential(-radial.y, radial.x);
    const Vec2 acceleration = gravity_ + radial * particle.radialAcceleration +
                              tangential * particle.tangentialAcceleration;
    particle.velocity += acceleration * dt;
    // Uses the velocity just updated above, so this frame's acceleration already counts in the
    // move.
    particle.position += particle.velocity * dt;
    particle.size = std::max(0.0f, particle.size + particle.sizeStep * dt);
    particle.rotation += particle.rotationStep * dt;
    for (int channel = 0; channel < 4; ++channel) {
        particle.color[channel] = std::clamp(particle.color[channel] + particle.colorStep[channel] * dt, 0.0f, 1.0f);
    }
}

void ParticleSystem::addDumpFields(Json::Value& fields) const
{
    fields["plist"] = plistFile_;
    fields["positionType"] = positionTypeName(positionType_);
    // The configured ceiling, not the number of particles alive.
    fields["totalParticles"] = totalParticles_;
}

}  // namespace engine
