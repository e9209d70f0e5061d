#include "desktop/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace desktop {

const char* const kUsage =
    "usage: pocket-clinic [--headless] [--script FILE] [--trace FILE|-] [--seconds S]\n"
    "                     [--resources DIR] [--writable DIR] [--size WxH]\n"
    "                     [--set KEY=TYPE:VALUE ...] [--banner PIXELS]\n"
    "  --headless         no window: run S seconds of game time (default 10) or the script\n"
    "  --script FILE      play the commands in FILE, then stop\n"
    "  --trace FILE|-     write the trace, one JSON line per event, to FILE or standard output\n"
    "  --seconds S        game time a headless run without a script lasts\n"
    "  --resources DIR    where the game's pictures, sounds and scene files are\n"
    "  --writable DIR     where the settings and saved photos go\n"
    "  --size WxH         emulate a screen of W by H pixels\n"
    "  --set KEY=TYPE:VALUE  store a setting first; TYPE is bool, int or string\n"
    "  --banner PIXELS    in the window, answer banner requests with this height\n";

namespace {

constexpr int kMaxFramePixels = 16384;

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<engine::Size> parseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = parseNumber<int>(text.substr(0, x));
    const auto height = parseNumber<int>(text.substr(x + 1));
    const auto fits = [](const std::optional<int>& n) { return n && *n > 0 && *n <= kMaxFramePixels; };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return engine::Size(static_cast<float>(*width), static_cast<float>(*height));
}

std::optional<StoreSetting> parseSetting(std::string_view text) {
    const auto equals = text.find('=');
    const auto colon = text.find(':', equals == std::string_view::npos ? 0 : equals);
    if (equals == 0 || equals == std::string_view::npos || colon == std::string_view::npos)
        return std::nullopt;
    const std::string key(text.substr(0, equals));
    const std::string_view type = text.substr(equals + 1, colon - equals - 1);
    const std::string_view value = text.substr(colon + 1);
    if (type == "string") return StoreSetting{key, std::string(value)};
    if (type == "bool" && (value == "true" || value == "false")) return StoreSetting{key, value == "true"};
    if (type == "int") {
        if (const auto number = parseNumber<int>(value)) return StoreSetting{key, *number};
    }
    return std::nullopt;
}

// Reads an option's value into the options; false when it does not fit.
using ValueReader = std::function<bool(ProgramOptions&, const std::string&)>;

struct OptionRule {
    std::string_view name;
    std::string_view expected;  // what the value must be; empty for a flag
    ValueReader read;
};

const std::vector<OptionRule>& optionTable() {
    static const std::vector<OptionRule> table = {
        {"--headless", "",
         [](ProgramOptions& o, const std::string&) {
             o.headless = true;
             return true;
         }},
        {"--help", "",
         [](ProgramOptions& o, const std::string&) {
             o.help = true;
             return true;
         }},
        {"--script", "a script file",
         [](ProgramOptions& o, const std::string& v) {
             o.scriptFile = v;
             return !v.empty();
         }},
        {"--trace", "a file or -",
         [](ProgramOptions& o, const std::string& v) {
             o.traceTarget = v;
             return !v.empty();
         }},
        {"--seconds", "a number of seconds, 0 or more",
         [](ProgramOptions& o, const std::string& v) {
             const auto seconds = parseNumber<double>(v);
             o.seconds = seconds.value_or(-1);
             return seconds && std::isfinite(*seconds) && *seconds >= 0;
         }},
        {"--resources", "a folder",
         [](ProgramOptions& o, const std::string& v) {
             o.resources = v;
             return !v.empty();
         }},
        {"--writable", "a folder",
         [](ProgramOptions& o, const std::string& v) {
             o.writable = v;
             return !v.empty();
         }},
        {"--size", "WxH in pixels, for example 1920x1280",
         [](ProgramOptions& o, const std::string& v) {
             const auto size = parseSize(v);
             if (size) o.frameSize = *size;
             return size.has_value();
         }},
        {"--set", "KEY=TYPE:VALUE with TYPE bool (true or false), int or string",
         [](ProgramOptions& o, const std::string& v) {
             auto setting = parseSetting(v);
             if (setting) o.settings.push_back(std::move(*setting));
             return setting.has_value();
         }},
        {"--banner", "a height in pixels, 0 or more",
         [](ProgramOptions& o, const std::string& v) {
             const auto pixels = parseNumber<int>(v);
             if (pixels && *pixels >= 0) o.bannerPixels = *pixels;
             return pixels && *pixels >= 0;
         }},
    };
    return table;
}

}  // namespace

std::variant<ProgramOptions, CommandLineError> parseCommandLine(const std::vector<std::string>& args,
                                                                ProgramOptions defaults) {
    ProgramOptions options = std::move(defaults);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRule* rule = nullptr;
        for (const auto& candidate : optionTable()) {
            if (candidate.name == args[i]) rule = &candidate;
        }
        if (!rule) return CommandLineError{"unknown argument '" + args[i] + "'"};
        std::string value;
        if (!rule->expected.empty()) {
            if (i + 1 >= args.size()) {
                return CommandLineError{std::string(rule->name) + " needs " + std::string(rule->expected)};
            }
            value = args[++i];
        }
        if (!rule->read(options, value)) {
            return CommandLineError{std::string(rule->name) + " " + value + ": expected " +
                                    std::string(rule->expected)};
        }
    }
    return options;
}

std::string defaultWritableFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return std::string(dataHome) + "/pocket-clinic";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/pocket-clinic";
    return "pocket-clinic-data";
}

}  // namespace desktop
