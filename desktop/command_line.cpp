/*
 * Turns program arguments into ProgramOptions or an error message, and prints the help from the
 * same table that drives the parsing. Each row of optionTable pairs an option's help with a reader
 * that checks the value and stores it, returning an empty string on success or else what is wrong.
 * parseCommandLine finds the row, fetches the value if the row wants one, and puts the option's
 * name in front of a reader's complaint. The options start as the caller's defaults, so whatever
 * is not given keeps its default.
 */
#include "desktop/command_line.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "desktop/run_plan.h"
#include "desktop/script.h"
#include "game/levels/LevelCatalog.h"

namespace desktop {

namespace {

const std::string kIntRange = "an int is " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);

// A whole number in [least, most]; nothing when the text is not one or is
// outside, told apart by outOfRange so the message can name the limit.
std::optional<long long> wholeNumber(std::string_view text, long long least, long long most,
                                     bool& outOfRange) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    outOfRange = false;
    // This comes before the range check, so "12a" is reported as no number and not as out of
    // range. For a number too long for long long, from_chars still moves past all its digits, so
    // it gets through here and is caught by the error code below.
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    outOfRange = error == std::errc::result_out_of_range || value < least || value > most;
    if (error != std::errc{} || outOfRange) return std::nullopt;
    return value;
}

// Reads an option's value into the options; what is wrong with it, or
// empty when it fits.
using ValueReader = std::function<std::string(ProgramOptions&, const std::string&)>;

// Splits at the first x, so "1920x1280" gives 1920 and 1280, while "1920x1280x3" fails because
// "1280x3" is not a whole number. The options change only once both sides are good.
std::string readSize(ProgramOptions& o, const std::string& v) {
    const std::string format = "expected WxH in pixels, for example 1920x1280";
    const auto x = v.find('x');
    if (x == std::string::npos) return format;
    bool wideOut = false, highOut = false;
    const auto width = wholeNumber(std::string_view(v).substr(0, x), 1, kMaxFramePixels, wideOut);
    const auto height = wholeNumber(std::string_view(v).substr(x + 1), 1, kMaxFramePixels, highOut);
    // Checked before the format, so "5000x" gets the message about the limit although its height
    // is absent.
    if (wideOut || highOut) return "each side is 1 to " + std::to_string(kMaxFramePixels) + " pixels";
    if (!width || !height) return format;
    o.frameSize = engine::Size(static_cast<float>(*width), static_cast<float>(*height));
    return "";
}

std::string readSetting(ProgramOptions& o, const std::string& v) {
    const std::string_view text = v;
    const auto equals = text.find('=');
    // The colon is looked for after the equals sign, so a key may hold a colon, and the value
    // keeps any later '=' or ':'. For "A=string:b=c:d" the key is A and the value b=c:d.
    const auto colon = text.find(':', equals == std::string_view::npos ? 0 : equals);
    if (equals == 0 || equals == std::string_view::npos || colon == std::string_view::npos)
        return "expected KEY=TYPE:VALUE";
    const std::string key(text.substr(0, equals));
    const std::string_view type = text.substr(equals + 1, colon - equals - 1);
    const std::string_view value = text.substr(colon + 1);
    if (type == "string") {
        // Settings are appended in the order given, and a repeated key is not merged here. The C++
        // type stored is what settingText later turns back into the TYPE word.
        o.settings.push_back({key, std::string(value)});
    } else if (type == "bool") {
        if (value != "true" && value != "false") return "a bool is true or false";
        o.settings.push_back({key, value == "true"});
    } else if (type == "int") {
        bool outOfRange = false;
        const auto number = wholeNumber(value, INT_MIN, INT_MAX, outOfRange);
        // wholeNumber returns nothing in both cases; outOfRange decides whether the message speaks
        // of the range alone or also asks for a whole number.
        if (!number) return outOfRange ? kIntRange : "expected a whole number; " + kIntRange;
        o.settings.push_back({key, static_cast<int>(*number)});
    } else {
        return "TYPE is bool, int or string";
    }
    return "";
}

std::string readSeconds(ProgramOptions& o, const std::string& v) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), seconds);
    // from_chars accepts "nan", and every comparison with it is false, so the range is written as
    // a negated test that turns it away; seconds < 0 || seconds > kMaxGameSeconds would let it in.
    if (error != std::errc{} || end != v.data() + v.size() || !(seconds >= 0 && seconds <= kMaxGameSeconds)) {
        char range[64];
        std::snprintf(range, sizeof range, "expected seconds from 0 to %g", kMaxGameSeconds);
        return range;
    }
    o.seconds = seconds;
    return "";
}

std::string readBanner(ProgramOptions& o, const std::string& v) {
    bool outOfRange = false;
    const auto pixels = wholeNumber(v, 0, kMaxFramePixels, outOfRange);
    // Text that is no number and a number outside the range share this message, so outOfRange goes
    // unread. Zero is allowed, unlike for a side of --size.
    if (!pixels) return "expected a height from 0 to " + std::to_string(kMaxFramePixels) + " pixels";
    o.bannerPixels = static_cast<int>(*pixels);
    return "";
}

// Stores a text value through `field`; only an empty one is wrong.
template <class Field>
ValueReader text(Field field, std::string_view what) {
    // The returned reader outlives this call, so it captures by value. what is only a view, so
    // callers must pass text that lasts, as the table does with literals.
    return [field, what](ProgramOptions& o, const std::string& v) {
        if (v.empty()) return "expected " + std::string(what);
        o.*field = v;
        return std::string();
    };
}

// One row of the option table, used for both parsing and help. The views point at string literals.
struct OptionRule {
    std::string_view name;
    std::string_view value;  // the value's placeholder; empty for a flag
    std::string_view help;
    // Null for a row that is there only to be printed; parseCommandLine skips such rows.
    ValueReader read;
};

const std::vector<OptionRule>& optionTable() {
    // Built on the first call and shared after that. The rows' order is the order in which the
    // help lists them.
    static const std::vector<OptionRule> table = {
        {"--headless", "", "no window: run S seconds of game time or the script, as fast as it goes",
         [](ProgramOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--script", "FILE", "play the commands in FILE (below), then stop",
         text(&ProgramOptions::scriptFile, "a script file")},
        {"--trace", "FILE|-", "write every event as a JSON line to FILE, or - for standard output",
         text(&ProgramOptions::traceTarget, "a file or -")},
        {"--record", "FILE", "write what the player does as a script that replays it headless",
         text(&ProgramOptions::recordFile, "a file")},
        {"--seconds", "S",
         "how long a run without a script lasts, in game time (headless: default 10; at most 86400)",
         readSeconds},
        {"--resources", "DIR", "where the game's pictures, sounds and scene files are",
         text(&ProgramOptions::resources, "a folder")},
        {"--writable", "DIR", "where the settings and saved photos go",
         text(&ProgramOptions::writable, "a folder")},
        {"--size", "WxH", "emulate a screen of W by H pixels (each 1 to 4096), stretched as on a device",
         readSize},
        {"--set", "KEY=TYPE:VALUE", "store a setting first; TYPE bool, int or string; repeatable",
         readSetting},
        {"--banner", "PIXELS", "in the window, answer banner requests with this height", readBanner},
        {"--version", "", "print the version",
         [](ProgramOptions& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
        {"-h, --help", "", "print this help", nullptr},
    };
    return table;
}

// Level selection keeps the first two levels open; each later one opens
// with the unlock key its predecessor writes when finished.
std::string builtLevelsHelp() {
    std::string text = "Built levels, and how to open them at once:\n";
    for (int index = 0; index < LevelCatalog::kLevelCount; ++index) {
        if (!LevelCatalog::isBuilt(index)) continue;
        text += "  level " + std::to_string(index + 1) + ": ";
        // index counts from 0 and the printed level from 1, so index 2 prints "level 3: --set
        // Unlock2=bool:true".
        text += index < 2 ? "always open\n" : "--set Unlock" + std::to_string(index) + "=bool:true\n";
    }
    return text;
}

bool asksForHelp(const std::string& arg) {
    return arg == "-h" || arg == "--help";
}

}  // namespace

std::variant<ProgramOptions, CommandLineError> parseCommandLine(const std::vector<std::string>& args,
                                                                ProgramOptions defaults) {
    ProgramOptions options = std::move(defaults);
    // Looked for before anything is parsed, so help is given even when other arguments are wrong.
    // The defaults come back with just the help flag set.
    if (std::any_of(args.begin(), args.end(), asksForHelp)) {
        options.help = true;
        return options;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The test of r.read keeps the help row out, as its name "-h, --help" is text for the
        // reader and its reader is null, which must not be called.
        const auto rule = std::find_if(optionTable().begin(), optionTable().end(),
                                       [&](const OptionRule& r) { return r.read && r.name == args[i]; });
        if (rule == optionTable().end()) {
            return CommandLineError{"unknown argument '" + args[i] + "' (pocket-clinic --help lists them)"};
        }
        std::string value;
        // An empty placeholder marks a flag, which leaves the next argument alone.
        if (!rule->value.empty()) {
            if (i + 1 >= args.size()) {
                return CommandLineError{std::string(rule->name) + " needs " + std::string(rule->value)};
            }
            // Stepping i here keeps the loop from reading the value as an option. The value is
            // taken whatever it begins with, which "--trace -" needs.
            value = args[++i];
        }
        // The first problem ends the parsing. When an option is repeated the later value replaces
        // the earlier one, except for --set, which adds to the list.
        if (const std::string problem = rule->read(options, value); !problem.empty()) {
            return CommandLineError{std::string(rule->name) + " " + value + ": " + problem};
        }
    }
    // Checked after the loop, so the order of the two options does not matter; either one coming
    // from the defaults counts too.
    if (options.seconds && options.scriptFile) {
        return CommandLineError{"--seconds and --script: a script lasts as long as its waits; give one"};
    }
    return options;
}

std::string defaultWritableFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME.
    if (dataHome && *dataHome == '/') return std::string(dataHome) + "/pocket-clinic";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/pocket-clinic";
    // With no HOME either, the folder is relative to the current directory.
    return "pocket-clinic-data";
}

std::string usage() {
    std::string text =
        "usage: pocket-clinic [OPTION]...\n"
        "Plays Pocket Clinic in a window, or headless (no display needed) for S seconds or a script.\n"
        "\n"
        "Options:\n";
    for (const auto& rule : optionTable()) {
        std::string left = "  " + std::string(rule.name);
        if (!rule.value.empty()) left += " " + std::string(rule.value);
        // Pads the left column to 26 characters so the help texts line up; a longer entry still
        // gets one space. "  --size WxH" has 12 characters and gains 14.
        left.resize(std::max<std::size_t>(left.size() + 1, 26), ' ');
        text += left + std::string(rule.help) + "\n";
    }
    text +=
        "\n"
        "Script commands, one a line; # starts a comment (in java, the message is the rest of the line).\n"
        "Points are design points, 960 x 640, y up. PATH a/b is the first node named a, breadth first,\n"
        "then the first node named b below it; DX DY move the touch off the node's centre.\n";
    text += scriptCommandsHelp();
    text +=
        "\n"
        "Window keys: F1 outlines what the game accepts now, F1 again every named node with its name,\n"
        "a third F1 nothing; minimising the window sends the game to the background, restoring it\n"
        "brings it back; Escape quits. The mouse is the finger.\n"
        "\n" +
        builtLevelsHelp() +
        "\n"
        "Exit status: 0 success; " +
        std::to_string(kExitBadInput) + " bad argument or script (the message names the line);\n  " +
        std::to_string(kExitFailure) +
        " output that could not be written (trace, record, capture, settings) or any other failure.\n";
    return text;
}

}  // namespace desktop
