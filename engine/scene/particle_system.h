#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

struct Texture;

// What a Particle Designer property list (".plist") describes.
struct ParticleConfig {
    enum class Mode { Gravity, Radius };
    Mode mode = Mode::Gravity;
    int maxParticles = 0;
    double duration = -1;     // seconds of emission; -1 forever
    double emissionRate = 0;  // particles a second; 0 means maxParticles / life
    double life = 0, lifeVariance = 0;
    double angle = 0, angleVariance = 0;
    double startSize = 0, startSizeVariance = 0, endSize = -1, endSizeVariance = 0;  // endSize -1: as start
    double startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    struct Rgba {
        double r = 1, g = 1, b = 1, a = 1;
    };
    Rgba startColor, startColorVariance, endColor, endColorVariance;
    Vec2 sourcePositionVariance;
    // gravity mode
    Vec2 gravity;
    double speed = 0, speedVariance = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    // radius mode
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    std::string textureFileName;
    std::vector<std::uint8_t> textureImageData;  // embedded: gzip + base64 in the file, decoded here
    int blendFuncSource = 770, blendFuncDestination = 771;
};

// Far above anything a real effect uses (a few dozen live particles); a
// damaged file asking for more gets these.
inline constexpr int kMostLiveParticles = 5000;
inline constexpr int kMostParticlesEmittedAFrame = 1000;

// Parses a property list; false for a file that is not one (the config is
// then left empty, which emits nothing). A rate or lifespan that is not a
// finite positive number is read as if the key were absent, with one log
// line naming `file`.
bool parseParticleConfig(std::string_view plistText, ParticleConfig& out, std::string_view file = {});
// The "textureFileName" of a property list, silently: empty for a file
// that is not one or names no picture.
std::string textureFileNameIn(std::string_view plistText);
// The picture file a particle file's particles will be drawn with, found
// without a log line, so that it can be decoded ahead; empty when there is
// none to look ahead at (an embedded picture, a missing one).
std::string particlePictureOf(std::string_view file);

// A particle emitter loaded from a property list, simulated every frame.
// A missing or malformed file gives a system that emits nothing.
class ParticleSystem : public Node {
public:
    static std::shared_ptr<ParticleSystem> create(std::string_view file);
    static std::shared_ptr<ParticleSystem> create(const ParticleConfig& config, std::string file = {});

    const std::string& file() const { return file_; }
    // Restarts emission from nothing (traced as "start").
    void resetSystem();
    // Emission ends; live particles finish their life (traced as "stop").
    void stopSystem();
    bool isActive() const { return active_; }
    std::size_t particleCount() const { return particles_.size(); }
    const ParticleConfig& config() const { return config_; }

    void onEnter() override;
    void update(double dt) override;
    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    struct Particle {
        Vec2 pos, start, dir;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
        float life = 0;
        ParticleConfig::Rgba color, deltaColor;
    };
    void emitOne();
    void advance(Particle& particle, float dt) const;
    // Particles a second while emitting.
    double emissionRate() const;
    void endEmission();
    // Uniform in [-1, 1], from the system's own generator so runs repeat.
    float randomSigned();
    void trace(const char* op) const;

    ParticleConfig config_;
    std::string file_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    std::mt19937 random_{12345};
};

}  // namespace engine
