#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using desktop::CommandLineError;
using desktop::ProgramOptions;

std::variant<ProgramOptions, CommandLineError> parse(std::vector<std::string> args) {
    ProgramOptions defaults;
    defaults.resources = "default-resources";
    defaults.writable = "default-writable";
    return desktop::parseCommandLine(args, defaults);
}

TEST(CommandLine, KeepsTheDefaultsWhenNothingIsGiven) {
    const auto options = std::get<ProgramOptions>(parse({}));
    EXPECT_FALSE(options.headless);
    EXPECT_DOUBLE_EQ(options.seconds, 10);
    EXPECT_EQ(options.resources, "default-resources");
    EXPECT_EQ(options.writable, "default-writable");
    EXPECT_EQ(options.frameSize, (engine::Size{960, 640}));
    EXPECT_FALSE(options.traceTarget);
    EXPECT_FALSE(options.bannerPixels);
}

TEST(CommandLine, ReadsEveryOption) {
    const auto options = std::get<ProgramOptions>(parse({"--headless",
                                                         "--script",
                                                         "s.txt",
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
    EXPECT_EQ(options.scriptFile, "s.txt");
    EXPECT_EQ(options.traceTarget, "-");
    EXPECT_DOUBLE_EQ(options.seconds, 2.5);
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
    EXPECT_EQ(options.settings[3].value, engine::KeyValueStore::Value(std::string()));
}

class BadCommandLine : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLine, IsRefusedWithAReason) {
    const auto result = parse(GetParam());
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(result));
    EXPECT_FALSE(std::get<CommandLineError>(result).message.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCommandLine,
    ::testing::Values(
        std::vector<std::string>{"--bogus"}, std::vector<std::string>{"headless"},
        std::vector<std::string>{"--script"}, std::vector<std::string>{"--headless", "--trace"},
        std::vector<std::string>{"--seconds", "-1"}, std::vector<std::string>{"--seconds", "ten"},
        std::vector<std::string>{"--seconds", "inf"}, std::vector<std::string>{"--size", "1920"},
        std::vector<std::string>{"--size", "0x640"}, std::vector<std::string>{"--size", "960x640x2"},
        std::vector<std::string>{"--size", "99999x640"}, std::vector<std::string>{"--set", "Unlock5"},
        std::vector<std::string>{"--set", "=bool:true"},
        std::vector<std::string>{"--set", "Unlock5=bool:yes"},
        std::vector<std::string>{"--set", "cLevel=int:2.5"},
        std::vector<std::string>{"--set", "cLevel=int:99999999999"},
        std::vector<std::string>{"--set", "x=float:1"}, std::vector<std::string>{"--banner", "-5"},
        std::vector<std::string>{"--banner", "tall"}));

}  // namespace
