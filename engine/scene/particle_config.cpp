// Reading Particle Designer property lists into a ParticleConfig.
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/scene/particle_system.h"

namespace engine {

namespace {

// Ties a property key to the member that stores it, so assignNumber can fill the config in a loop
// and a new key needs only a new row.
struct NumberKey {
    const char* key;
    double ParticleConfig::*member;
};

// Keys are compared exactly, case included. Several differ from their member's name:
// "finishParticleSize" fills endSize and "rotationStart" fills startSpin.
constexpr NumberKey kNumberKeys[] = {
    {"duration", &ParticleConfig::duration},
    {"emissionRate", &ParticleConfig::emissionRate},
    {"particleLifespan", &ParticleConfig::life},
    {"particleLifespanVariance", &ParticleConfig::lifeVariance},
    {"angle", &ParticleConfig::angle},
    {"angleVariance", &ParticleConfig::angleVariance},
    {"startParticleSize", &ParticleConfig::startSize},
    {"startParticleSizeVariance", &ParticleConfig::startSizeVariance},
    {"finishParticleSize", &ParticleConfig::endSize},
    {"finishParticleSizeVariance", &ParticleConfig::endSizeVariance},
    {"rotationStart", &ParticleConfig::startSpin},
    {"rotationStartVariance", &ParticleConfig::startSpinVariance},
    {"rotationEnd", &ParticleConfig::endSpin},
    {"rotationEndVariance", &ParticleConfig::endSpinVariance},
    {"speed", &ParticleConfig::speed},
    {"speedVariance", &ParticleConfig::speedVariance},
    {"radialAcceleration", &ParticleConfig::radialAcceleration},
    {"radialAccelVariance", &ParticleConfig::radialAccelVariance},
    {"tangentialAcceleration", &ParticleConfig::tangentialAcceleration},
    {"tangentialAccelVariance", &ParticleConfig::tangentialAccelVariance},
    {"maxRadius", &ParticleConfig::maxRadius},
    {"maxRadiusVariance", &ParticleConfig::maxRadiusVariance},
    {"minRadius", &ParticleConfig::minRadius},
    {"minRadiusVariance", &ParticleConfig::minRadiusVariance},
    {"rotatePerSecond", &ParticleConfig::rotatePerSecond},
    {"rotatePerSecondVariance", &ParticleConfig::rotatePerSecondVariance},
};

// Each axis has a key of its own, so "gravityx" sets gravity.x and leaves gravity.y as it was.
struct VectorKey {
    const char* key;
    Vec2 ParticleConfig::*member;
    float Vec2::*axis;
};

constexpr VectorKey kVectorKeys[] = {
    {"gravityx", &ParticleConfig::gravity, &Vec2::x},
    {"gravityy", &ParticleConfig::gravity, &Vec2::y},
    {"sourcePositionVariancex", &ParticleConfig::sourcePositionVariance, &Vec2::x},
    {"sourcePositionVariancey", &ParticleConfig::sourcePositionVariance, &Vec2::y},
};

struct WholeKey {
    const char* key;
    int ParticleConfig::*member;
};

// Values for these members pass through whole(), so a maxParticles of 99.6 is stored as 100.
constexpr WholeKey kWholeKeys[] = {
    {"maxParticles", &ParticleConfig::maxParticles},
    {"blendFuncSource", &ParticleConfig::blendFuncSource},
    {"blendFuncDestination", &ParticleConfig::blendFuncDestination},
};

// Colour keys are a colour's name followed by a channel's: "startColorVarianceRed".
struct ColorName {
    const char* prefix;
    ParticleConfig::Rgba ParticleConfig::*member;
};

constexpr ColorName kColors[] = {
    {"startColor", &ParticleConfig::startColor},
    {"startColorVariance", &ParticleConfig::startColorVariance},
    {"finishColor", &ParticleConfig::endColor},
    {"finishColorVariance", &ParticleConfig::endColorVariance},
};

struct ChannelName {
    const char* suffix;
    double ParticleConfig::Rgba::*member;
};

constexpr ChannelName kChannels[] = {
    {"Red", &ParticleConfig::Rgba::r},
    {"Green", &ParticleConfig::Rgba::g},
    {"Blue", &ParticleConfig::Rgba::b},
    {"Alpha", &ParticleConfig::Rgba::a},
};

// Returns a pointer into config, or null when the key names no colour channel.
double* colorChannel(ParticleConfig& config, std::string_view key) {
    for (const auto& color : kColors) {
        const std::string_view prefix = color.prefix;
        if (!key.starts_with(prefix)) continue;
        // The whole rest of the key must be a channel, since one colour's name can begin
        // another's. "startColorVarianceRed" first matches "startColor", but "VarianceRed" is no
        // channel, so the search goes on to "startColorVariance", which leaves "Red".
        for (const auto& channel : kChannels)
            if (key.substr(prefix.size()) == channel.suffix) return &((config.*color.member).*channel.member);
    }
    return nullptr;
}

int whole(double value) {
    // Converting a double outside int's range is undefined, hence the clamp before the cast.
    // Clamping does not catch NaN, so callers must pass finite values, as numberIn makes sure.
    return static_cast<int>(std::clamp(std::round(value), -1e9, 1e9));
}

// Stores a number under its key; false for keys that hold no number of ours.
bool assignNumber(ParticleConfig& config, std::string_view key, double value) {
    for (const auto& entry : kNumberKeys) {
        if (key != entry.key) continue;
        config.*entry.member = value;
        return true;
    }
    for (const auto& entry : kVectorKeys) {
        if (key != entry.key) continue;
        (config.*entry.member).*entry.axis = static_cast<float>(value);
        return true;
    }
    for (const auto& entry : kWholeKeys) {
        if (key != entry.key) continue;
        config.*entry.member = whole(value);
        return true;
    }
    if (key == "emitterType") {
        // Any value that does not round to 1 selects gravity mode: 1.2 gives Radius, 2 gives
        // Gravity.
        config.mode = whole(value) == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
        return true;
    }
    if (double* channel = colorChannel(config, key)) {
        *channel = value;
        return true;
    }
    return false;
}

// Tries the real assignment on a throwaway config, so the set of known keys cannot drift from the
// tables.
bool holdsNumber(std::string_view key) {
    ParticleConfig scratch;
    return assignNumber(scratch, key, 0);
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // A non-blank character is known to exist here, so the second search cannot fail. For " 12 "
    // the first is at 1 and the last at 2, giving a length of 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A plist value read as a number: reals, integers, booleans and numeric
// strings; one too big for a double reads as infinite.
std::optional<double> anyNumberIn(const pugi::xml_node& value) {
    const std::string_view type = value.name();
    if (type == "true") return 1.0;
    if (type == "false") return 0.0;
    if (type != "real" && type != "integer" && type != "string") return std::nullopt;
    const std::string_view text = trimmed(value.child_value());
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text, so "12px" is refused. Empty text passes this test with
    // nothing read and is refused by the last error check.
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return HUGE_VAL;
    if (error != std::errc()) return std::nullopt;
    return number;
}

// from_chars also accepts "inf" and "nan"; those are dropped here, so only finite values reach the
// config.
std::optional<double> numberIn(const pugi::xml_node& value) {
    const auto number = anyNumberIn(value);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// A zero or endless rate or lifespan would stall or flood the emitter.
bool mustBePositive(std::string_view key) {
    return key == "emissionRate" || key == "particleLifespan";
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Gathers six bits per digit and emits a byte once eight are held. For "TQ==", T is 19 and Q is
// 16: 19 * 64 + 16 = 1232 with 12 bits held, so 1232 >> 4 = 77 goes out and four bits remain
// unused.
std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int held = 0;
    bool padded = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int digit = base64Digit(c);
        // Padding may only end the text: a digit after "=" makes it invalid. The number of "="
        // signs is not checked.
        if (digit < 0 || padded) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(digit);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> held));
            // Drops the bits already sent, so the buffer stays within 12 bits however long the
            // text is.
            bits &= (1u << held) - 1;
        }
    }
    if (held >= 6) return std::nullopt;  // a lone digit carries no whole byte
    return bytes;
}

// The two failures have different effects in readEntry: Damaged rejects the entire particle file,
// while TooLarge is logged and costs only the picture.
enum class Unpacked { Whole, Damaged, TooLarge };

// Inflates gzip or zlib data, never past `limit` bytes: a few kilobytes of
// a forged stream can stand for gigabytes.
Unpacked inflateInto(std::vector<std::uint8_t>& packed, std::size_t limit, std::vector<std::uint8_t>& out) {
    z_stream stream{};
    // Adding 32 to the window bits makes zlib detect a gzip or zlib header by itself.
    if (inflateInit2(&stream, 32 + MAX_WBITS) != Z_OK) return Unpacked::Damaged;
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    out.clear();
    std::uint8_t chunk[16384];
    int status = Z_OK;
    bool tooLarge = false;
    // Input that is cut short cannot loop forever: once inflate can make no progress it returns
    // Z_BUF_ERROR, which ends the loop and counts as damaged.
    while (status == Z_OK && !tooLarge) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // out never exceeds limit, so the subtraction cannot wrap. With a limit of 100 and 90
        // bytes stored, a chunk of 20 is more than the 10 left and is not appended.
        tooLarge = produced > limit - out.size();
        if (!tooLarge) out.insert(out.end(), chunk, chunk + produced);
    }
    inflateEnd(&stream);
    if (status == Z_STREAM_END && !tooLarge) return Unpacked::Whole;
    // A partial picture is not handed on.
    out.clear();
    return tooLarge ? Unpacked::TooLarge : Unpacked::Damaged;
}

bool isPng(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G'};
    return bytes.size() >= 4 && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// The embedded picture: base64 of gzip'ed picture bytes (or, from some
// tools, of the picture itself), no larger than a picture file may be.
Unpacked embeddedPicture(std::string_view text, std::vector<std::uint8_t>& picture) {
    auto bytes = base64Decoded(text);
    if (!bytes) return Unpacked::Damaged;
    // Empty data counts as whole, so an empty element does not fail the file.
    if (bytes->empty() || isPng(*bytes)) {
        picture = std::move(*bytes);
        return Unpacked::Whole;
    }
    return inflateInto(*bytes, kLargestResourceFile, picture);
}

// False means the file must be rejected: the picture is damaged, or a known numeric key holds
// something that is not a finite number. Unknown keys are accepted whatever they hold.
bool readEntry(std::string_view key, const pugi::xml_node& value, ParticleConfig& config,
               std::string_view file) {
    if (key == "textureFileName") {
        config.textureFileName = trimmed(value.child_value());
        return true;
    }
    if (key == "textureImageData") {
        const Unpacked picture = embeddedPicture(value.child_value(), config.textureImageData);
        if (picture == Unpacked::TooLarge)
            log("particle file %.*s: textureImageData inflates to more than %zu bytes; left out",
                int(file.size()), file.data(), kLargestResourceFile);
        return picture != Unpacked::Damaged;
    }
    // anyNumberIn lets infinity through, so an endless rate can be told from text that is no
    // number. "0" or "inf" is logged and the default kept, while "abc" falls through to the last
    // line and fails the file.
    if (const auto number = mustBePositive(key) ? anyNumberIn(value) : std::nullopt;
        number && !(std::isfinite(*number) && *number > 0)) {
        log("particle file %.*s: %.*s %g is not a positive number; read as if absent", int(file.size()),
            file.data(), int(key.size()), key.data(), *number);
        return true;
    }
    if (const auto number = numberIn(value)) {
        // The result is ignored because a number under an unknown key is simply dropped.
        assignNumber(config, key, *number);
        return true;
    }
    return !holdsNumber(key);
}

}  // namespace

std::string textureFileNameIn(std::string_view plistText) {
    pugi::xml_document document;
    if (!document.load_buffer(plistText.data(), plistText.size())) return {};
    // pugixml returns null nodes for missing children, so the chain needs no checks and the loop
    // then does not run.
    const pugi::xml_node dict = document.child("plist").child("dict");
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        if (std::string_view(key.child_value()) == "textureFileName")
            return std::string(trimmed(key.next_sibling().child_value()));
    return {};
}

bool parseParticleConfig(std::string_view plistText, ParticleConfig& out, std::string_view file) {
    // Reset first, so a failed parse leaves defaults in out. Entries go into a local config that
    // is moved over only at the end, and a half-read file never shows.
    out = ParticleConfig{};
    pugi::xml_document document;
    if (!document.load_buffer(plistText.data(), plistText.size())) return false;
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) return false;

    ParticleConfig config;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        // Keys and values must alternate. A key followed by another key or by nothing would pair
        // values with the wrong names, so the file is refused.
        if (!value || std::string_view(value.name()) == "key") return false;
        if (!readEntry(key.child_value(), value, config, file)) return false;
    }
    // A negative count becomes zero.
    config.maxParticles = std::max(0, config.maxParticles);
    out = std::move(config);
    return true;
}

}  // namespace engine
