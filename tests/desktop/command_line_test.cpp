/*
 * Checks how the desktop program's arguments become options or an error, without starting the
 * game. The tests hand argument lists to the parser through one helper and look at which
 * alternative of the variant comes back: options to compare field by field, or an error whose text
 * must match exactly. The help text is checked as well, against the level catalog, so that it
 * offers just the levels that can be opened. A change to the wording of a message has to be made
 * here too.
 */
#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "game/levels/LevelCatalog.h"

namespace {

using desktop::CommandLineError;
using desktop::ProgramOptions;

// The defaults carry made-up folder names, so a test can tell a value that was left alone from one
// the parser set. The list holds only the arguments themselves, without the program's name in
// front.
std::variant<ProgramOptions, CommandLineError> parse(std::vector<std::string> args) {
    ProgramOptions defaults;
    defaults.resources = "default-resources";
    defaults.writable = "default-writable";
    return desktop::parseCommandLine(args, defaults);
}

TEST(CommandLine, KeepsTheDefaultsWhenNothingIsGiven) {
    const auto options = std::get<ProgramOptions>(parse({}));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.seconds) << "the run lasts kDefaultSeconds";
    EXPECT_EQ(options.resources, "default-resources");
    EXPECT_EQ(options.writable, "default-writable");
    EXPECT_EQ(options.frameSize, (engine::Size{960, 640}));
    EXPECT_FALSE(options.traceTarget);
    EXPECT_FALSE(options.bannerPixels);
}

TEST(CommandLine, ReadsEveryOption) {
    // One command line carries nearly every option, so a parser that takes the wrong number of
    // values for one option spoils those after it. `--set` may be repeated and keeps its order.
    // Its key ends at the first '=' and its type at the first ':' after that, so
    // `note=string:a=b:c` stores "a=b:c" under "note".
    const auto options = std::get<ProgramOptions>(parse({"--headless",
                                                         "--trace",
                                                         "-",
                                                         "--seconds",
                                                         "2.5",
                                                         "--resources",
                                                         "r",
                                                         "--writable",
                                                         "w",
                                                         "--size",
                                                         "1920x1280",
                                                         "--set",
                                                         "Unlock5=bool:true",
                                                         "--set",
                                                         "cLevel=int:-3",
                                                         "--set",
                                                         "note=string:a=b:c",
                                                         "--set",
                                                         "empty=string:",
                                                         "--banner",
                                                         "90"}));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.traceTarget, "-");
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.resources, "r");
    EXPECT_EQ(options.writable, "w");
    EXPECT_EQ(options.frameSize, (engine::Size{1920, 1280}));
    EXPECT_EQ(options.bannerPixels, 90);
    ASSERT_EQ(options.settings.size(), 4u);
    EXPECT_EQ(options.settings[0].key, "Unlock5");
    EXPECT_EQ(options.settings[0].value, engine::KeyValueStore::Value(true));
    EXPECT_EQ(options.settings[1].value, engine::KeyValueStore::Value(-3));
    EXPECT_EQ(options.settings[2].key, "note");
    EXPECT_EQ(options.settings[2].value, engine::KeyValueStore::Value(std::string("a=b:c")));
    // Nothing after `string:` is a valid value, the empty string, and not a missing one.
    EXPECT_EQ(options.settings[3].value, engine::KeyValueStore::Value(std::string()));

    // Parsed separately because `--script` and `--seconds` exclude each other, so the long command
    // line above cannot hold both.
    EXPECT_EQ(std::get<ProgramOptions>(parse({"--script", "s.txt"})).scriptFile, "s.txt");
    EXPECT_TRUE(std::get<ProgramOptions>(parse({"--version"})).version);
}

// Help has to win over an unknown argument, over a bad value that comes before it, and even where
// another option expects its value: in `--script --help` the second word is not taken as a file
// name. The result is then options with `help` set, not an error.
TEST(CommandLine, HelpAnywhereWinsOverEverythingElse) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--help", "--bogus"}, {"--size", "big", "-h"}, {"--script", "--help"}}) {
        const auto result = parse(args);
        ASSERT_TRUE(std::holds_alternative<ProgramOptions>(result)) << args.front();
        EXPECT_TRUE(std::get<ProgramOptions>(result).help) << args.front();
    }
}

// The outermost accepted values, the counterpart of the refusals in the table below: 86400
// seconds, sides of 1 and 4096 pixels, a banner of 4096, and both ends of a 32-bit int. Moving a
// limit means changing both places.
TEST(CommandLine, TheLimitsThemselvesAreAccepted) {
    const auto options = std::get<ProgramOptions>(
        parse({"--size", "4096x1", "--seconds", "86400", "--set", "a=int:-2147483648", "--set",
               "b=int:2147483647", "--banner", "4096"}));
    EXPECT_EQ(options.frameSize, (engine::Size{4096, 1}));
    EXPECT_EQ(options.seconds, 86400);
    EXPECT_EQ(options.settings[0].value, engine::KeyValueStore::Value(INT_MIN));
    EXPECT_EQ(options.settings[1].value, engine::KeyValueStore::Value(INT_MAX));
    EXPECT_EQ(options.bannerPixels, 4096);
}

TEST(CommandLine, HelpListsTheExitCodesTheScriptCommandsTheKeysAndHowToOpenEachLevel) {
    const std::string help = desktop::usage();
    for (const char* part :
         {"--headless", "--set KEY=TYPE:VALUE", "--version", "-h, --help", "Exit status: 0",
          "2 bad argument or script", "1 output that could not be", "dragnode FROM TO [N]",
          "capture FILE.png", "relative to the working folder", "F1", "Escape", "level 1: always open"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part << " in\n" << help;
    }
    // Levels are numbered from 1 and indexes from 0, so index 2 must read "level 3: --set
    // Unlock2=bool:true". The line has to be there exactly when the catalog says the level is
    // built; help that offers an unbuilt level fails as surely as help that leaves out a built
    // one.
    for (int index = 2; index < LevelCatalog::kLevelCount; ++index) {
        const std::string opener =
            "level " + std::to_string(index + 1) + ": --set Unlock" + std::to_string(index) + "=bool:true";
        EXPECT_EQ(help.find(opener) != std::string::npos, LevelCatalog::isBuilt(index)) << opener;
    }
}

// One refused command line and the whole message it must produce.
struct BadArguments {
    std::vector<std::string> args;
    const char* message;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// `BadArguments`. Without it a failing case would be shown as raw bytes instead of its arguments.
void PrintTo(const BadArguments& bad, std::ostream* os) {
    for (const auto& a : bad.args) *os << a << ' ';
}

class BadCommandLine : public ::testing::TestWithParam<BadArguments> {};

// The whole message is compared, so each row also fixes how the refused value is quoted back to
// the user.
TEST_P(BadCommandLine, IsRefusedNamingTheValueAndWhatItMayBe) {
    const auto result = parse(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(result));
    EXPECT_EQ(std::get<CommandLineError>(result).message, GetParam().message);
}

// Rows for one option differ in the reason for refusal. `cLevel=int:2.5` is not a whole number and
// gets the longer message, while 99999999999 and -2147483649 are whole but out of range and get
// the shorter one. The size with twenty digits does not fit a 64-bit integer either, and must
// still be reported as a side out of range, not as a malformed size.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCommandLine,
    ::testing::Values(
        BadArguments{{"--bogus"}, "unknown argument '--bogus' (pocket-clinic --help lists them)"},
        BadArguments{{"headless"}, "unknown argument 'headless' (pocket-clinic --help lists them)"},
        BadArguments{{"--script"}, "--script needs FILE"},
        BadArguments{{"--headless", "--trace"}, "--trace needs FILE|-"},
        BadArguments{{"--script", ""}, "--script : expected a script file"},
        BadArguments{{"--seconds", "-1"}, "--seconds -1: expected seconds from 0 to 86400"},
        BadArguments{{"--seconds", "ten"}, "--seconds ten: expected seconds from 0 to 86400"},
        BadArguments{{"--seconds", "inf"}, "--seconds inf: expected seconds from 0 to 86400"},
        BadArguments{{"--seconds", "1e300"}, "--seconds 1e300: expected seconds from 0 to 86400"},
        BadArguments{{"--seconds", "5", "--script", "s.txt"},
                     "--seconds and --script: a script lasts as long as its waits; give one"},
        BadArguments{{"--size", "1920"}, "--size 1920: expected WxH in pixels, for example 1920x1280"},
        BadArguments{{"--size", "960x640x2"},
                     "--size 960x640x2: expected WxH in pixels, for example 1920x1280"},
        BadArguments{{"--size", "0x640"}, "--size 0x640: each side is 1 to 4096 pixels"},
        BadArguments{{"--size", "99999x99999"}, "--size 99999x99999: each side is 1 to 4096 pixels"},
        BadArguments{{"--size", "16384x16384"}, "--size 16384x16384: each side is 1 to 4096 pixels"},
        BadArguments{{"--size", "960x99999999999999999999"},
                     "--size 960x99999999999999999999: each side is 1 to 4096 pixels"},
        BadArguments{{"--set", "Unlock5"}, "--set Unlock5: expected KEY=TYPE:VALUE"},
        BadArguments{{"--set", "=bool:true"}, "--set =bool:true: expected KEY=TYPE:VALUE"},
        BadArguments{{"--set", "Unlock5=bool:yes"}, "--set Unlock5=bool:yes: a bool is true or false"},
        BadArguments{{"--set", "cLevel=int:2.5"},
                     "--set cLevel=int:2.5: expected a whole number; an int is -2147483648 to 2147483647"},
        BadArguments{{"--set", "cLevel=int:99999999999"},
                     "--set cLevel=int:99999999999: an int is -2147483648 to 2147483647"},
        BadArguments{{"--set", "cLevel=int:-2147483649"},
                     "--set cLevel=int:-2147483649: an int is -2147483648 to 2147483647"},
        BadArguments{{"--set", "x=float:1"}, "--set x=float:1: TYPE is bool, int or string"},
        BadArguments{{"--banner", "-5"}, "--banner -5: expected a height from 0 to 4096 pixels"},
        BadArguments{{"--banner", "99999"}, "--banner 99999: expected a height from 0 to 4096 pixels"},
        BadArguments{{"--banner", "tall"}, "--banner tall: expected a height from 0 to 4096 pixels"}));

}  // namespace
