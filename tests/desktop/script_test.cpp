/*
 * Checks that script text becomes a list of commands, or else one error that names the file, the
 * line and the expected form. parsed() serves the tests of good scripts and reports an unexpected
 * error as a failure. The bad lines stand in one table, and a single parameterized test puts each
 * of them into the same small script. The help text is held against the list of commands as well.
 */
#include "desktop/script.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using desktop::parseScript;
using desktop::Script;
using desktop::ScriptError;
using Kind = desktop::ScriptCommand::Kind;

// On an error this marks the test as failed but does not stop it, and returns an empty script.
// Callers therefore assert the number of commands before they index into them.
Script parsed(const std::string& text) {
    auto result = parseScript(text, "play.txt");
    if (auto* error = std::get_if<ScriptError>(&result)) ADD_FAILURE() << error->message;
    return std::get_if<Script>(&result) ? std::get<Script>(result) : Script{};
}

TEST(ScriptParsing, ReadsEveryCommandWithItsLine) {
    const Script script = parsed(
        "# a whole session\n"
        "wait 1.5\n"
        "\n"
        "down 10 20\n"
        "move 11.5 -3   # trailing comment\n"
        "up 12 22\n"
        "tap 1 2\n"
        "downnode a/b\n"
        "movenode a 3 -4.5\n"
        "upnode a\n"
        "tapnode playBtn\n"
        "dragnode tool target\n"
        "dragnode tool target 4\n"
        "rubnode stone cloth 6\n"
        "java {\"calling_method_name\":\"x\",\"calling_method_params\":{\"c\":\"#fff\"}}\n"
        "background\n"
        "foreground\n"
        "capture shots/one.png\n");
    const auto& c = script.commands;
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Down);
    EXPECT_EQ(c[1].point, (engine::Vec2{10, 20}));
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].point, (engine::Vec2{11.5f, -3}));
    EXPECT_EQ(c[5].kind, Kind::DownNode);
    EXPECT_EQ(c[5].path, "a/b");
    EXPECT_EQ(c[5].point, (engine::Vec2{0, 0})) << "at the centre unless told";
    EXPECT_EQ(c[6].point, (engine::Vec2{3, -4.5f}));
    EXPECT_EQ(c[8].kind, Kind::TapNode);
    EXPECT_EQ(c[9].kind, Kind::DragNode);
    EXPECT_EQ(c[9].toPath, "target");
    EXPECT_EQ(c[9].moves, 10) << "dragnode moves 10 times unless told";
    EXPECT_EQ(c[10].moves, 4);
    EXPECT_EQ(c[11].kind, Kind::RubNode);
    EXPECT_EQ(c[11].moves, 6);
    EXPECT_EQ(c[12].kind, Kind::Java);
    EXPECT_EQ(c[12].text, "{\"calling_method_name\":\"x\",\"calling_method_params\":{\"c\":\"#fff\"}}")
        << "a java message keeps a '#' of its own";
    EXPECT_EQ(c[13].kind, Kind::Background);
    EXPECT_EQ(c[14].kind, Kind::Foreground);
    EXPECT_EQ(c[15].kind, Kind::Capture);
    EXPECT_EQ(c[15].text, "shots/one.png");
    EXPECT_EQ(c[15].line, 18);
}

// The mark is the three bytes EF BB BF in front of the first word; left in place, they would make
// it an unknown command. A hex escape takes in every hex digit after it, so the text that follows
// must not start with one.
TEST(ScriptParsing, SkipsALeadingByteOrderMark) {
    const Script script = parsed("\xEF\xBB\xBFwait 2\n");
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].kind, Kind::Wait);
}

TEST(ScriptParsing, HelpListsEveryCommand) {
    const std::string help = desktop::scriptCommandsHelp();
    for (const char* name :
         {"wait S", "down X Y", "move X Y", "up X Y", "tap X Y", "downnode PATH [DX DY]", "movenode PATH",
          "upnode PATH", "tapnode PATH", "dragnode FROM TO [N]", "rubnode FROM TO N", "java TEXT",
          "background", "foreground", "capture FILE.png"})
        EXPECT_NE(help.find(std::string("  ") + name), std::string::npos) << name;
}

// A carriage return left on the line would become part of its last number.
TEST(ScriptParsing, AcceptsWindowsLineEndsAndIndentation) {
    const Script script = parsed("  wait 2\r\n\ttap 3 4\r\n");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_DOUBLE_EQ(script.commands[0].seconds, 2);
    EXPECT_EQ(script.commands[1].point, (engine::Vec2{3, 4}));
}

struct BadLine {
    const char* line;
    const char* complaint;
};
// googletest finds this by argument lookup, so it has to stay in the namespace of BadLine.
// Failures then show the script line instead of the raw bytes of the struct.
void PrintTo(const BadLine& bad, std::ostream* os) {
    *os << bad.line;
}

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

// The bad line comes third, after a command and a comment, so the expected 3 also proves that
// comments are counted. The good line after it must not hide the error.
TEST_P(ScriptErrors, NameTheFileAndLine) {
    const std::string text = std::string("wait 1\n# fine so far\n") + GetParam().line + "\nwait 1\n";
    auto result = parseScript(text, "play.txt");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(result)) << GetParam().line;
    const std::string& message = std::get<ScriptError>(result).message;
    EXPECT_EQ(message.rfind("play.txt:3: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().complaint), std::string::npos) << message;
}

// Some rows guard less obvious cases. Comparisons with nan are false, so a plain range check could
// let it through, and 1e999 is too large for a double. A comment after capture is no file name,
// .png alone has no name before the ending, and command words are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(
        BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"Wait 1", "unknown command 'Wait'"},
        BadLine{"wait", "wait S"}, BadLine{"wait -1", "wait S"}, BadLine{"wait 1s", "wait S"},
        BadLine{"wait nan", "wait S"}, BadLine{"wait 1 2", "wait S"}, BadLine{"tap 1", "tap X Y"},
        BadLine{"down 1 2 3", "down X Y"}, BadLine{"move x 2", "move X Y"},
        BadLine{"tapnode", "tapnode PATH"}, BadLine{"upnode a b", "upnode PATH"},
        BadLine{"dragnode a", "dragnode FROM TO"},
        BadLine{"dragnode a b 0", "expected 'dragnode FROM TO [N]', N at least 1"},
        BadLine{"rubnode a b", "rubnode FROM TO N"}, BadLine{"rubnode a b -2", "rubnode FROM TO N"},
        BadLine{"java", "java TEXT"}, BadLine{"capture", "capture FILE"},
        BadLine{"capture # no file", "capture FILE"}, BadLine{"background now", "background"},
        BadLine{"wait 86400.5", "expected 'wait S', S from 0 to 86400"},
        BadLine{"wait 1e999", "expected 'wait S', S from 0 to 86400"},
        BadLine{"capture shot.jpg",
                "expected 'capture FILE.png', the picture is PNG, so its name ends in .png"},
        BadLine{"capture shot.PNG.txt", "capture FILE.png"}, BadLine{"capture .png", "capture FILE.png"},
        BadLine{"tapnode a 1", "expected 'tapnode PATH [DX DY]'"}, BadLine{"downnode a 1 y", "downnode PATH"},
        BadLine{"rubnode a b 0", "expected 'rubnode FROM TO N', N at least 1"}));

}  // namespace
