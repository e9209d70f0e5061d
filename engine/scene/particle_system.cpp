/*
 * Simulates an emitter described by a particle property list and draws each live particle as one
 * textured quad. The create() functions read and cap the configuration and load the picture;
 * onEnter() schedules update(), which gives birth through emitOne(), ages and moves particles
 * through advance(), then erases the dead. The configuration does not change after creation, so
 * what varies over time sits in the particles and in the emission clock and counter. Most particle
 * values are held as a current value plus a change per second, worked out once at birth.
 */
#include "engine/scene/particle_system.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/lookups.h"
#include "engine/base/trace.h"
#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/scene/particle_texture.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// Designer tools save the picture beside the particle file, so that place
// comes first; then the name as a resource name of its own.
std::vector<std::string> pictureCandidates(std::string_view picture, std::string_view file) {
    std::vector<std::string> candidates;
    // Without this an empty name would turn into a candidate that is only the folder.
    if (picture.empty()) return candidates;
    // For "fx/fire.plist" naming "fire.png" this gives "fx/fire.png" and then "fire.png"; a file
    // without a slash gives the bare name alone.
    if (const auto slash = file.rfind('/'); slash != std::string_view::npos)
        candidates.push_back(std::string(file.substr(0, slash + 1)).append(picture));
    candidates.emplace_back(picture);
    return candidates;
}

std::optional<std::string> pictureFileOf(std::string_view picture, std::string_view file) {
    for (auto& candidate : pictureCandidates(picture, file))
        if (Director::get().files().exists(candidate)) return std::move(candidate);
    return std::nullopt;
}

std::shared_ptr<Texture> loadPicture(const ParticleConfig& config, std::string_view file) {
    // A picture file that exists wins over embedded bytes, and whatever the cache returns for it
    // is final: the bytes are not tried afterwards.
    if (const auto picture = pictureFileOf(config.textureFileName, file))
        return Director::get().textures().get(*picture);
    if (config.textureImageData.empty()) return nullptr;
    return decodePictureBytes(config.textureImageData, std::string(file) + "#textureImageData");
}

float clamp01(double value) {
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

std::uint8_t channel(double value) {
    // Clamping comes before rounding so the result fits the byte; 127.5 becomes 128 and 300
    // becomes 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

std::string particlePictureOf(std::string_view file) {
    const auto text = Director::get().files().readText(file);
    if (!text) return {};
    // Uses the same search as loadPicture(), so the picture decoded ahead is the one the system
    // later asks for.
    return pictureFileOf(textureFileNameIn(*text), file).value_or(std::string());
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string_view file) {
    lookups::file(Lookup::Kind::ParticleFile, file);
    const std::string name(file);
    // Both failures below leave maxParticles at 0, so the caller still gets a system, only an
    // inactive one.
    ParticleConfig config;
    if (const auto text = Director::get().files().readText(file); !text)
        log("particle file %s not found", name.c_str());
    else if (!parseParticleConfig(*text, config, name))
        log("particle file %s is not a particle property list", name.c_str());
    return create(config, name);
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config, std::string file) {
    auto system = std::make_shared<ParticleSystem>();
    system->config_ = config;
    system->file_ = std::move(file);
    // Systems emit from the start, like the editor shows them; the game
    // stops the ones it wants quiet.
    if (config.maxParticles > kMostLiveParticles) {
        log("particle file %s: maxParticles %d is more than %d; using %d", system->file_.c_str(),
            config.maxParticles, kMostLiveParticles, kMostLiveParticles);
        // The cap also lowers the fallback rate in emissionRate(): capped at 5000 with a life of 2
        // seconds, it is 2500 a second.
        system->config_.maxParticles = kMostLiveParticles;
    }
    // A count of zero or less starts inactive and loads no picture, and draw() does nothing
    // without one.
    system->active_ = config.maxParticles > 0;
    if (config.maxParticles > 0) {
        system->texture_ = loadPicture(config, system->file_);
        if (!system->texture_) log("particle file %s: no picture for its particles", system->file_.c_str());
    }
    return system;
}

// The generator is not reseeded, so a restarted effect continues the random sequence instead of
// repeating its first run.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    trace("start");
}

void ParticleSystem::stopSystem() {
    endEmission();
    trace("stop");
}

// Shared by stopSystem() and by a duration running out in update(); only the first is traced. Live
// particles are left to age.
void ParticleSystem::endEmission() {
    active_ = false;
    emitCounter_ = 0;
}

double ParticleSystem::emissionRate() const {
    if (config_.emissionRate > 0) return config_.emissionRate;
    // Keeps the population near its maximum: 100 particles living 2 seconds need 50 births a
    // second. A life of 0 gives rate 0, which update() takes as no emission.
    return config_.life > 0 ? config_.maxParticles / config_.life : 0;
}

float ParticleSystem::randomSigned() {
    // Maps the generator's 0..max onto -1..1. Each call uses up one number, so adding or
    // reordering calls in emitOne() changes every later particle.
    return static_cast<float>(static_cast<double>(random_()) / static_cast<double>(std::mt19937::max()) * 2 -
                              1);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(double dt) {
    if (active_) {
        const auto limit = static_cast<std::size_t>(config_.maxParticles);
        const double rate = emissionRate();
        // The counter grows only while there is room, so a full system does not save up births for
        // later.
        if (rate > 0 && particles_.size() < limit) {
            emitCounter_ += dt;
            // Counted, not only timed: at a huge rate the interval is too
            // small to change the counter, and a particle may not be born.
            const double interval = 1 / rate;
            // At 50 a second the interval is 0.02: a frame of 0.05 makes two births and carries
            // 0.01 over to the next frame.
            int emitted = 0;
            for (; emitted < kMostParticlesEmittedAFrame && particles_.size() < limit &&
                   emitCounter_ > interval;
                 ++emitted, emitCounter_ -= interval)
                emitOne();
            // What the bound held back is dropped, not owed to later frames.
            if (emitted == kMostParticlesEmittedAFrame) emitCounter_ = 0;
        }
        elapsed_ += dt;
        // A negative duration never ends. Zero ends emission in the first frame that takes time,
        // after that frame's births.
        if (config_.duration >= 0 && elapsed_ > config_.duration) endEmission();
    }
    const auto step = static_cast<float>(dt);
    for (auto& particle : particles_) {
        // Particles born in this frame are aged by the whole step too. Life drops first, so one
        // that has just died is not moved.
        particle.life -= step;
        if (particle.life > 0) advance(particle, step);
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.life <= 0; });
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Particle p;
    p.life = static_cast<float>(c.life + c.lifeVariance * randomSigned());
    // A variance larger than the life can give zero or less; such a birth is skipped, which also
    // keeps the division below valid.
    if (p.life <= 0) return;
    const float perLife = 1 / p.life;

    p.start.x = c.sourcePositionVariance.x * randomSigned();
    p.start.y = c.sourcePositionVariance.y * randomSigned();
    p.pos = p.start;

    // Start and end colours are both clamped before their difference is taken, so the fade runs
    // between two displayable colours.
    const auto vary = [this](const ParticleConfig::Rgba& base, const ParticleConfig::Rgba& spread) {
        ParticleConfig::Rgba color;
        color.r = clamp01(base.r + spread.r * randomSigned());
        color.g = clamp01(base.g + spread.g * randomSigned());
        color.b = clamp01(base.b + spread.b * randomSigned());
        color.a = clamp01(base.a + spread.a * randomSigned());
        return color;
    };
    p.color = vary(c.startColor, c.startColorVariance);
    const ParticleConfig::Rgba end = vary(c.endColor, c.endColorVariance);
    // Alpha going from 1 to 0 over a life of 2 seconds gives -0.5 a second, reaching 0 as the
    // particle dies.
    p.deltaColor = {(end.r - p.color.r) * perLife, (end.g - p.color.g) * perLife,
                    (end.b - p.color.b) * perLife, (end.a - p.color.a) * perLife};

    p.size = std::max(0.0f, static_cast<float>(c.startSize + c.startSizeVariance * randomSigned()));
    // A negative end size leaves deltaSize at 0, so the particle keeps its starting size.
    if (c.endSize >= 0) {
        const float endSize =
            std::max(0.0f, static_cast<float>(c.endSize + c.endSizeVariance * randomSigned()));
        p.deltaSize = (endSize - p.size) * perLife;
    }
    p.rotation = static_cast<float>(c.startSpin + c.startSpinVariance * randomSigned());
    const auto endSpin = static_cast<float>(c.endSpin + c.endSpinVariance * randomSigned());
    // Spin is not multiplied by kRadiansPerDegree as the angle below is; draw() passes it on
    // unchanged.
    p.deltaRotation = (endSpin - p.rotation) * perLife;

    const float angle = static_cast<float>(c.angle + c.angleVariance * randomSigned()) * kRadiansPerDegree;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const auto speed = static_cast<float>(c.speed + c.speedVariance * randomSigned());
        // dir is a velocity, not a unit vector: angle 90 with speed 60 gives about (0, 60).
        p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = static_cast<float>(c.radialAcceleration + c.radialAccelVariance * randomSigned());
        p.tangentialAccel =
            static_cast<float>(c.tangentialAcceleration + c.tangentialAccelVariance * randomSigned());
    } else {
        p.radius = static_cast<float>(c.maxRadius + c.maxRadiusVariance * randomSigned());
        const auto endRadius = static_cast<float>(c.minRadius + c.minRadiusVariance * randomSigned());
        // The radius runs from the varied maxRadius at birth to the varied minRadius at death.
        p.deltaRadius = (endRadius - p.radius) * perLife;
        p.angle = angle;
        // Holds radians a second despite its name, because advance() adds it to an angle in
        // radians.
        p.degreesPerSecond =
            static_cast<float>(c.rotatePerSecond + c.rotatePerSecondVariance * randomSigned()) *
            kRadiansPerDegree;
        // A step of 0 changes only the position, moving the particle from the centre onto its
        // circle.
        advance(p, 0);
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        const float distance = std::hypot(p.pos.x, p.pos.y);
        // Directions are measured from the emitter's origin, not from p.start. Exactly at the
        // origin there is none, so only gravity acts and nothing is divided by zero.
        const Vec2 radial = distance > 0 ? p.pos * (1 / distance) : Vec2{};
        // The radial direction turned a quarter: (1, 0) becomes (0, 1).
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity is updated before position, so this step's acceleration already affects this
        // step's movement.
        p.dir = p.dir + acceleration * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The minus signs put angle 0 on the left: with radius 10 the particle sits at start +
        // (-10, 0).
        p.pos = p.start + Vec2{-std::cos(p.angle), -std::sin(p.angle)} * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& world) const {
    if (!texture_) return;
    // GL_SRC_ALPHA or GL_ONE onto GL_ONE: the colours add up.
    const bool adds =
        config_.blendFuncDestination == 1 && (config_.blendFuncSource == 770 || config_.blendFuncSource == 1);
    // Every other pair of factors is drawn as Normal, including the default 770 with 771.
    const BlendMode blend = adds ? BlendMode::Additive : BlendMode::Normal;
    const Color3 tint = displayedColor();
    const double alpha = displayedOpacity();
    const Rect wholePicture(0, 0, 1, 1);
    for (const auto& p : particles_) {
        // Turns the quad about its own centre, then moves it. Positions are relative to the node,
        // so live particles move along with it.
        const AffineTransform local =
            AffineTransform::translation(p.pos.x, p.pos.y) * AffineTransform::rotation(p.rotation);
        // The node's colour scales the particle's: 0.5 under a tint of 200 gives 100.
        const Color3 color{channel(clamp01(p.color.r) * tint.r), channel(clamp01(p.color.g) * tint.g),
                           channel(clamp01(p.color.b) * tint.b)};
        list.addQuad(texture_, Rect(-p.size / 2, -p.size / 2, p.size, p.size), wholePicture, world * local,
                     color, channel(clamp01(p.color.a) * alpha), blend);
    }
}

void ParticleSystem::trace(const char* op) const {
    json_t* fields = json_object();
    // The _new setters take over the reference to each value, so none is released here.
    json_object_set_new(fields, "file", jsonText(file_));
    json_object_set_new(fields, "node", jsonText(name()));
    json_object_set_new(fields, "op", json_string(op));
    Director::get().trace().emit("particle", fields);
}

}  // namespace engine
