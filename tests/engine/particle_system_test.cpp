/*
 * Checks particle systems from the property list to the drawn quads. A file is parsed into a
 * config, a system made from it emits while the running scene advances, and the tests read the
 * particle count, the draw list and the trace to see what came of it. Later tests edit the good
 * file in memory to give it damaged values or an oversized packed picture, and check that the log
 * lines, the live particles and the births in a frame stay within bounds.
 */
#include "engine/scene/particle_system.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/file_system.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"
#include "tests/support/running_scene.h"

namespace {

using engine::ParticleConfig;
using engine::ParticleSystem;

constexpr const char* kGravityFile = "particles/gravity.plist";
constexpr const char* kRadiusFile = "particles/radius_embedded.plist";

class ParticleSystemTest : public testsupport::RunningScene {
protected:
    std::string resourceRoot() const override { return POCKET_TEST_DATA_DIR; }

    std::size_t logLines() const { return traceWith({"\"ev\":\"log\""}).size(); }
    // Matches the trace by operation, such as "start" or "stop", for all systems together, not for
    // one node.
    std::size_t particleLines(const char* op) const {
        return traceWith({"\"ev\":\"particle\"", std::string("\"op\":\"") + op + "\""}).size();
    }

    // Uses EXPECT because a function that returns a value cannot contain ASSERT. If reading fails,
    // the empty text goes on to the parser, which then reports the second failure.
    static ParticleConfig configOf(const char* file) {
        ParticleConfig config;
        const auto text = engine::Director::get().files().readText(file);
        EXPECT_TRUE(text.has_value());
        EXPECT_TRUE(engine::parseParticleConfig(text.value_or(""), config));
        return config;
    }

    // The result of create is used unchecked, so even a bad file has to give a node. The raw
    // pointer is good for as long as the scene holds the system.
    ParticleSystem* addSystem(const char* file, const char* name = "Sparks") {
        auto system = ParticleSystem::create(file);
        system->setName(name);
        return addToScene(system);
    }

    // The centres of the quads a system draws, in its own space (it sits at
    // the origin of the scene).
    static std::vector<engine::Vec2> drawnCentres(const ParticleSystem& system) {
        // Adding up the corners of a quad and dividing by their number gives its centre however
        // the quad is turned. Each draw command is taken as one particle, so the number of centres
        // can be compared with the particle count.
        engine::DrawList list;
        system.draw(list, engine::AffineTransform::identity());
        std::vector<engine::Vec2> centres;
        for (const auto& command : list.commands()) {
            engine::Vec2 sum;
            for (const auto& vertex : command.vertices) sum = sum + vertex.position;
            centres.push_back(sum * (1.0f / static_cast<float>(command.vertices.size())));
        }
        return centres;
    }
};

TEST_F(ParticleSystemTest, ReadsAStandInFileInGravityMode) {
    const ParticleConfig config = configOf(kGravityFile);
    EXPECT_EQ(config.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(config.maxParticles, 40);
    EXPECT_DOUBLE_EQ(config.duration, -1);
    // A life of 0.6 s with a variance of 0.2 lies between 0.4 and 0.8 s; the frame counts in the
    // tests below rely on these limits.
    EXPECT_DOUBLE_EQ(config.life, 0.6);
    EXPECT_DOUBLE_EQ(config.lifeVariance, 0.2);
    EXPECT_DOUBLE_EQ(config.angle, 90);
    EXPECT_DOUBLE_EQ(config.speed, 120);
    EXPECT_EQ(config.gravity, (engine::Vec2{0, -60}));
    EXPECT_EQ(config.sourcePositionVariance, (engine::Vec2{5, 0}));
    EXPECT_DOUBLE_EQ(config.startSize, 24);
    EXPECT_DOUBLE_EQ(config.endSize, 4);
    EXPECT_DOUBLE_EQ(config.endSpin, 180);
    EXPECT_DOUBLE_EQ(config.startColor.g, 0.9);
    EXPECT_DOUBLE_EQ(config.endColor.a, 0);
    EXPECT_EQ(config.textureFileName, "spark.png");
    EXPECT_EQ(config.blendFuncDestination, 1);
    EXPECT_TRUE(config.textureImageData.empty());
}

TEST_F(ParticleSystemTest, ReadsARealWorldFileWithAnEmbeddedPictureInRadiusMode) {
    const ParticleConfig config = configOf(kRadiusFile);
    EXPECT_EQ(config.mode, ParticleConfig::Mode::Radius);
    EXPECT_EQ(config.maxParticles, 60);
    EXPECT_DOUBLE_EQ(config.maxRadius, 90);
    EXPECT_DOUBLE_EQ(config.minRadius, 5);
    EXPECT_DOUBLE_EQ(config.rotatePerSecond, 180);
    EXPECT_DOUBLE_EQ(config.endSize, -1);
    EXPECT_DOUBLE_EQ(config.startColorVariance.b, 0.1);
    // The size check guards the index on the next line. A PNG file starts with an eight-byte
    // signature whose second byte is 'P', whereas data still packed with gzip would have 0x8b
    // there.
    ASSERT_GE(config.textureImageData.size(), 8u);
    EXPECT_EQ(config.textureImageData[1], 'P');  // inflated to the picture itself
}

TEST_F(ParticleSystemTest, AStandInFileEmitsAndDrawsOneQuadAParticle) {
    ParticleSystem* system = addSystem(kGravityFile);
    EXPECT_TRUE(system->isActive());
    frames(15);
    EXPECT_GT(system->particleCount(), 0u);
    EXPECT_LE(system->particleCount(), 40u);
    // Shot straight up at 120 against a gravity of 60, a particle is at 120t - 30t² and would take
    // 4 s to fall back to its start. It lives 0.8 s at most, so every centre is still above the
    // origin.
    const auto centres = drawnCentres(*system);
    EXPECT_EQ(centres.size(), system->particleCount());
    // shot upwards at 90 degrees, 20 either side
    for (const auto& centre : centres) EXPECT_GT(centre.y, 0);
    // only explicit starts and stops are traced
    EXPECT_EQ(particleLines("start") + particleLines("stop"), 0u);
    EXPECT_EQ(logLines(), 0u);
}

TEST_F(ParticleSystemTest, StoppingLetsLiveParticlesFinishTheirLife) {
    ParticleSystem* system = addSystem(kGravityFile);
    frames(15);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(traceWith({R"("ev":"particle","file":"particles/gravity.plist","node":"Sparks","op":"stop"})"})
                  .size(),
              1u);
    // Nothing is born after the stop, so from here the count can only fall. One frame must not
    // empty the system, which would mean that stopping had killed the particles.
    const std::size_t live = system->particleCount();
    ASSERT_GT(live, 0u);
    frames(1);
    EXPECT_GT(system->particleCount(), 0u);
    EXPECT_LE(system->particleCount(), live);
    frames(25);  // longer than the longest life, 0.8 s
    EXPECT_EQ(system->particleCount(), 0u);
    // Advances further once the system is empty, to show that emission does not start again by
    // itself.
    frames(10);
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, ResetStartsEmittingAfresh) {
    ParticleSystem* system = addSystem(kGravityFile);
    // Stopped before any frame of the test has passed. Ten frames are a third of a second, less
    // than the shortest life of 0.4 s, so a count of zero afterwards means that no particle was
    // born.
    system->stopSystem();
    frames(10);
    EXPECT_EQ(system->particleCount(), 0u);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(particleLines("start"), 1u);
    frames(5);
    EXPECT_GT(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, EmissionEndsAfterTheDurationWithoutATrace) {
    ParticleConfig config = configOf(kGravityFile);
    // At 30 frames a second, 0.2 s is six frames. The checks come after five and after seven, one
    // on each side of the end, so rounding in the summed time cannot decide the result.
    config.duration = 0.2;
    auto created = ParticleSystem::create(config, "in-code");
    ParticleSystem* system = addToScene(created);
    frames(5);
    EXPECT_TRUE(system->isActive());
    frames(2);
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->particleCount(), 0u);
    // A full second outlasts the particles born just before the end. The trace then shows no stop,
    // since the emission ran out and nobody stopped it.
    frames(30);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(particleLines("stop"), 0u);
}

TEST_F(ParticleSystemTest, ARadiusModeSystemCirclesWithinItsRadiusUsingTheEmbeddedPicture) {
    ParticleSystem* system = addSystem(kRadiusFile);
    EXPECT_EQ(logLines(), 0u);  // the named picture is missing; the embedded one serves
    frames(20);
    const auto centres = drawnCentres(*system);
    ASSERT_FALSE(centres.empty());
    // The system sits at the origin of its own space, so the length of a centre's position is its
    // distance from the middle of the circle.
    for (const auto& centre : centres) EXPECT_LE(std::hypot(centre.x, centre.y), 100.01f);

    engine::DrawList list;
    system->draw(list, engine::AffineTransform::identity());
    // The list cannot be empty here: the centres above came from the same system, and no frame has
    // passed since.
    const auto& texture = list.commands().front().texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 8);
    EXPECT_EQ(texture->height, 8);
}

// The positions are compared exactly, with no tolerance. Two systems drawing from one shared
// random sequence would take turns at it and end up with different particles, so each needs its
// own repeatable one.
TEST_F(ParticleSystemTest, RunsRepeatExactly) {
    ParticleSystem* first = addSystem(kGravityFile, "first");
    ParticleSystem* second = addSystem(kGravityFile, "second");
    frames(12);
    EXPECT_EQ(drawnCentres(*first), drawnCentres(*second));
}

TEST_F(ParticleSystemTest, MissingOrMalformedFilesGiveASystemThatEmitsNothing) {
    const char* files[] = {
        "particles/nowhere.plist",    "particles/not_xml.plist",          "particles/not_plist.plist",
        "particles/bad_number.plist", "particles/bad_texture_data.plist", "particles/bad_gzip.plist",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Starts the count anew for each file, since systems from earlier rounds are still in the
        // scene.
        clearTrace();
        ParticleSystem* system = addSystem(file);
        EXPECT_EQ(logLines(), 1u);
        frames(10);
        // A reset normally starts emission again; here it must not, because the config of a failed
        // file allows 0 particles.
        system->resetSystem();
        frames(10);
        EXPECT_EQ(system->particleCount(), 0u);
        EXPECT_EQ(system->config().maxParticles, 0);
    }
}

// A stand-in file with values changed (or added), as a damaged copy on a
// phone would have them.
std::string gravityFileWith(const std::vector<std::pair<std::string, std::string>>& values) {
    // Each pair is a key and its value as XML, tags included. A key that is already there has its
    // value replaced, and a new one is added.
    std::string text = engine::Director::get().files().readText(kGravityFile).value_or("");
    for (const auto& [key, valueXml] : values) {
        const std::string keyXml = "<key>" + key + "</key>";
        if (const auto at = text.find(keyXml); at != std::string::npos) {
            const auto valueStart = at + keyXml.size();
            // Replaces everything from the end of the key to the end of the line, so the file has
            // to keep each value on the same line as its key.
            text.replace(valueStart, text.find('\n', valueStart) - valueStart, valueXml);
        } else {
            // The last closing tag belongs to the outermost dictionary, so the new key lands at
            // the top level and not in a nested one.
            text.insert(text.rfind("</dict>"), keyXml + valueXml + "\n");
        }
    }
    return text;
}

// Gzip of `size` zero bytes, in base64 as a particle file embeds it: a few
// kilobytes for every megabyte it inflates to.
std::string gzipBombOf(std::size_t size) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY),
              Z_OK);
    std::vector<std::uint8_t> zeros(1 << 20);
    std::vector<std::uint8_t> packed;
    std::uint8_t chunk[16384];
    // Feeds the same block of zeros again and again, at most 1 MiB a round, so the full size is
    // never held in memory. For 1 MiB + 1 byte the rounds take 1 MiB and then 1 byte.
    for (std::size_t left = size;;) {
        const std::size_t now = std::min(left, zeros.size());
        left -= now;
        // deflate moves this pointer forward, so each round has to set it back to the start of the
        // block.
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(now);
        // Only the last piece may finish the stream; finishing sooner would end the gzip data
        // short of the wanted size.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        // A completely filled chunk means that more output may be waiting, so deflate is called
        // again until it leaves room.
        do {
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            status = deflate(&stream, flush);
            packed.insert(packed.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0);
        if (status == Z_STREAM_END) break;
    }
    deflateEnd(&stream);
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < packed.size(); at += 3) {
        // Three bytes form one group of 24 bits, read off below as four digits of 6 bits. Bytes
        // missing at the end count as zero.
        std::uint32_t bits = std::uint32_t(packed[at]) << 16;
        if (at + 1 < packed.size()) bits |= std::uint32_t(packed[at + 1]) << 8;
        if (at + 2 < packed.size()) bits |= packed[at + 2];
        // A group with n bytes left has n + 1 real digits, and the rest is padding. With one byte
        // left, digits 0 and 1 pass the test and two '=' follow; with two bytes left, one '='
        // follows.
        for (std::size_t digit = 0; digit < 4; ++digit)
            text += at + digit <= packed.size() ? kDigits[(bits >> (18 - 6 * digit)) & 63] : '=';
    }
    return text;
}

TEST_F(ParticleSystemTest, AnEmbeddedPictureThatInflatesPastAnyPictureIsLeftOutAndTheNamedOneServes) {
    // One byte over the limit is the smallest size that must be refused.
    const std::string bomb = gzipBombOf(engine::kLargestResourceFile + 1);
    ASSERT_LT(bomb.size(), std::size_t(1) << 20) << "the file itself is small";
    ParticleConfig config;
    ASSERT_TRUE(
        engine::parseParticleConfig(gravityFileWith({{"textureImageData", "<string>" + bomb + "</string>"}}),
                                    config, "particles/bomb.plist"));
    // Parsing still succeeds: only the picture is dropped, with one log line naming the file and
    // the key.
    EXPECT_TRUE(config.textureImageData.empty());
    EXPECT_EQ(traceWith({"\"ev\":\"log\"", "particles/bomb.plist", "textureImageData"}).size(), 1u);
    EXPECT_EQ(logLines(), 1u);

    // The path only names the source and the folder in which the named picture is looked up; the
    // config is already parsed, so no such file has to exist.
    ParticleSystem* system = addToScene(ParticleSystem::create(config, "particles/bomb.plist"));
    frames(10);
    engine::DrawList list;
    system->draw(list, engine::AffineTransform::identity());
    ASSERT_FALSE(list.commands().empty());
    ASSERT_NE(list.commands().front().texture, nullptr);
    EXPECT_EQ(list.commands().front().texture->path,
              std::string(POCKET_TEST_DATA_DIR) + "/particles/spark.png");
    // Creating and drawing the system must not report the dropped picture a second time.
    EXPECT_EQ(logLines(), 1u);
}

// The zeros are no real picture, but the parser only unpacks the data, so the test stops at the
// config and makes no system from it.
TEST_F(ParticleSystemTest, AnEmbeddedPictureUpToTheBoundStillInflates) {
    ParticleConfig config;
    ASSERT_TRUE(engine::parseParticleConfig(
        gravityFileWith({{"textureImageData", "<string>" + gzipBombOf(1 << 20) + "</string>"}}), config));
    EXPECT_EQ(config.textureImageData.size(), std::size_t(1) << 20);
    EXPECT_EQ(logLines(), 0u);
}

// One way to damage the good file: the values to put in, and the exact number of log lines that
// parsing, creating and running may cost.
struct DamagedValueCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> values;
    std::size_t logLines;
    std::size_t mostLive;  // particles alive after a second
};
void PrintTo(const DamagedValueCase& c, std::ostream* os) {
    *os << c.what;
}

// Takes the parameter through WithParamInterface because the fixture already derives from a test
// class; TestWithParam would bring in a second one.
class DamagedParticleValue : public ParticleSystemTest,
                             public ::testing::WithParamInterface<DamagedValueCase> {};

TEST_P(DamagedParticleValue, CostsAtMostOneLogLineAndEveryFrameEnds) {
    const DamagedValueCase& c = GetParam();
    ParticleConfig config;
    ASSERT_TRUE(engine::parseParticleConfig(gravityFileWith(c.values), config, "particles/damaged.plist"));
    auto created = ParticleSystem::create(config, "particles/damaged.plist");
    ParticleSystem* system = addToScene(created);
    // The largest rise of the count within one frame. Particles that die in the same frame hide as
    // many births, so this is a lower estimate.
    std::size_t mostBorn = 0;
    for (int k = 0; k < 30; ++k) {
        const std::size_t before = system->particleCount();
        frames(1);
        // The counts are unsigned, so a frame in which more particles die than are born has to be
        // skipped, or the difference would wrap round to a huge number.
        if (system->particleCount() > before) mostBorn = std::max(mostBorn, system->particleCount() - before);
    }
    EXPECT_EQ(logLines(), c.logLines);
    EXPECT_LE(system->particleCount(), c.mostLive);
    EXPECT_LE(system->particleCount(), std::size_t(engine::kMostLiveParticles));
    EXPECT_LE(mostBorn, std::size_t(engine::kMostParticlesEmittedAFrame));
}

// A rate of 1e20 is finite and costs no log line, while 1e999 overflows a double and is reported
// like the value that is not a number. In all three cases the file's own limit of 40 still holds.
// A lifespan that is negative or endless leaves no particle alive.
INSTANTIATE_TEST_SUITE_P(
    Particles, DamagedParticleValue,
    ::testing::Values(
        // The interval is too small to change the counter and no particle lives.
        DamagedValueCase{"a huge rate with no lifespan",
                         {{"emissionRate", "<real>1e20</real>"},
                          {"particleLifespan", "<real>0</real>"},
                          {"particleLifespanVariance", "<real>0</real>"}},
                         1,
                         0},
        DamagedValueCase{"a huge rate", {{"emissionRate", "<real>1e20</real>"}}, 0, 40},
        DamagedValueCase{"an endless rate", {{"emissionRate", "<real>1e999</real>"}}, 1, 40},
        DamagedValueCase{"a rate that is not a number", {{"emissionRate", "<real>nan</real>"}}, 1, 40},
        DamagedValueCase{"a negative lifespan", {{"particleLifespan", "<real>-2</real>"}}, 1, 0},
        DamagedValueCase{"an endless lifespan", {{"particleLifespan", "<real>inf</real>"}}, 1, 0},
        // The reader's own clamp stops only at a billion.
        DamagedValueCase{"a billion particles and no rate",
                         {{"maxParticles", "<integer>1000000000</integer>"}},
                         1,
                         std::size_t(engine::kMostLiveParticles)}));

}  // namespace

// The look ahead finds the picture a system will be drawn with, and stays
// silent on files that give none.
TEST_F(ParticleSystemTest, ThePictureLookedAheadAtIsTheOneTheSystemIsDrawnWith) {
    // An empty picture stands for a file that names none which can be loaded, whether the file is
    // missing, malformed or relies on its embedded picture.
    const struct {
        const char* file;
        const char* picture;
    } cases[] = {
        {kGravityFile, "particles/spark.png"},
        {kRadiusFile, ""},  // tinyExp.png is not there: its embedded picture serves
        {"particles/nowhere.plist", ""},
        {"particles/not_xml.plist", ""},
    };
    for (const auto& [file, picture] : cases) {
        SCOPED_TRACE(file);
        clearTrace();
        // Creating a system from the missing or malformed file logs a line; looking ahead at the
        // same file must log none, or the fault would be reported twice.
        EXPECT_EQ(engine::particlePictureOf(file), picture);
        EXPECT_EQ(logLines(), 0u);
    }
}
