/*
 * Turns script text into a list of ScriptCommands, or into the first error met, with its source
 * and line. parseScript cuts the text into lines, finds each line's first word in kCommands and
 * hands the rest to readArguments, which reads it by the Shape in that row. scriptCommandsHelp
 * prints the same table, so parser and help know the same commands. Nothing is played here: node
 * paths are stored as written, without a check that such nodes exist.
 */
#include "desktop/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

// How a command's arguments are read, apart from what the command does: several kinds share one
// shape. Drag and Rub differ only in that Drag may leave out the count.
enum class Shape { Nothing, Seconds, Point, Path, Drag, Rub, Text, Picture };

struct CommandRule {
    std::string_view name;
    Kind kind;
    Shape shape;
    std::string_view usage;
    std::string_view help;
    std::string_view limit = {};  // said with the usage when the arguments do not fit
};

// A new row is enough for both parsing and help as long as an existing Shape fits its arguments.
// The usage text is also what an error shows as expected, so it must match what the Shape accepts.
constexpr CommandRule kCommands[] = {
    {"wait", Kind::Wait, Shape::Seconds, "wait S",
     "advance S seconds of game time; the only command that does", "S from 0 to 86400"},
    {"down", Kind::Down, Shape::Point, "down X Y", "a finger touches the point"},
    {"move", Kind::Move, Shape::Point, "move X Y", "the finger moves there"},
    {"up", Kind::Up, Shape::Point, "up X Y", "the finger leaves there"},
    {"tap", Kind::Tap, Shape::Point, "tap X Y", "down and up at the point"},
    {"cancel", Kind::Cancel, Shape::Point, "cancel X Y", "the touch is cancelled there, as a device does"},
    {"downnode", Kind::DownNode, Shape::Path, "downnode PATH [DX DY]", "down on the node"},
    {"movenode", Kind::MoveNode, Shape::Path, "movenode PATH [DX DY]", "move onto the node"},
    {"upnode", Kind::UpNode, Shape::Path, "upnode PATH [DX DY]", "up on the node"},
    {"tapnode", Kind::TapNode, Shape::Path, "tapnode PATH [DX DY]", "tap the node"},
    {"cancelnode", Kind::CancelNode, Shape::Path, "cancelnode PATH [DX DY]", "cancel the touch on the node"},
    {"dragnode", Kind::DragNode, Shape::Drag, "dragnode FROM TO [N]",
     "down on FROM, N moves (10) straight to TO, up there", "N at least 1"},
    {"rubnode", Kind::RubNode, Shape::Rub, "rubnode FROM TO N",
     "down on FROM, N moves alternating at TO and 2 points right of it", "N at least 1"},
    {"java", Kind::Java, Shape::Text, "java TEXT", "a message from the Java side"},
    {"background", Kind::Background, Shape::Nothing, "background", "the app leaves (game time stands still)"},
    {"foreground", Kind::Foreground, Shape::Nothing, "foreground", "the app comes back"},
    {"capture", Kind::Capture, Shape::Picture, "capture FILE.png",
     "the current frame as PNG, FILE relative to the working folder",
     "the picture is PNG, so its name ends in .png"},
};

// The dragnode help spells this number out as (10), so the two change together.
constexpr int kDefaultDragMoves = 10;

// '\r' counts as blank so that lines ending in "\r\n" parse like those ending in "\n"; the '\n'
// itself is gone before this is asked.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The words are views into s, not copies, so they last only as long as the script text does. A
// blank s gives an empty list.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        s = trim(s);
        if (s.empty()) return out;
        // After the trim the first character is not blank, so each word has at least one character
        // and the loop always moves on.
        std::size_t end = 0;
        while (end < s.size() && !isBlank(s[end])) ++end;
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

std::optional<double> number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "3x" stops at the x and is refused. from_chars does read
    // "inf" and "nan", hence the test for finite.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> positiveCount(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "0" and "-2" fail the range, "2.5" stops at the point, and a count too large for int comes
    // back as an error.
    if (error != std::errc{} || end != word.data() + word.size() || value < 1) return std::nullopt;
    return value;
}

bool readPoint(std::string_view xWord, std::string_view yWord, engine::Vec2& point) {
    const auto x = number(xWord);
    const auto y = number(yWord);
    // Both must be numbers before point is touched, so a failure leaves it as it was.
    if (!x || !y) return false;
    point = {static_cast<float>(*x), static_cast<float>(*y)};
    return true;
}

// Captures are written as PNG whatever the name says, so only a name that
// says PNG is taken.
bool isPictureName(std::string_view name) {
    constexpr std::string_view kSuffix = ".png";
    // The strict > refuses a bare ".png", and the comparison is exact, so "a.PNG" is refused too.
    return name.size() > kSuffix.size() && name.substr(name.size() - kSuffix.size()) == kSuffix;
}

// Fills the command's arguments; false when they do not fit its shape.
bool readArguments(Shape shape, std::string_view rest, ScriptCommand& command) {
    // Taken before the split into words, so inner spaces survive: "capture my shot.png" names one
    // file.
    if (shape == Shape::Text || shape == Shape::Picture) {
        command.text = std::string(trim(rest));
        return !command.text.empty() && (shape == Shape::Text || isPictureName(command.text));
    }
    const auto args = words(rest);
    switch (shape) {
        case Shape::Nothing:
            return args.empty();
        case Shape::Seconds: {
            const auto seconds = args.size() == 1 ? number(args[0]) : std::nullopt;
            // -1 stands for a missing, extra or unreadable argument and then fails the range test
            // below, so one return covers all cases.
            command.seconds = seconds.value_or(-1);
            return command.seconds >= 0 && command.seconds <= kMaxGameSeconds;
        }
        case Shape::Point:
            return args.size() == 2 && readPoint(args[0], args[1], command.point);
        case Shape::Path:
            // The offset comes whole or not at all: two words, a path and a lone DX, are refused.
            // With the path alone, point keeps its initial value.
            if (args.size() != 1 && args.size() != 3) return false;
            command.path = std::string(args[0]);
            return args.size() == 1 || readPoint(args[1], args[2], command.point);
        case Shape::Drag:
        case Shape::Rub: {
            // "dragnode A B" passes and gets 10 moves; "rubnode A B" is refused for want of its
            // count.
            const std::size_t least = shape == Shape::Drag ? 2 : 3;
            if (args.size() < least || args.size() > 3) return false;
            command.path = std::string(args[0]);
            command.toPath = std::string(args[1]);
            const auto moves =
                args.size() == 3 ? positiveCount(args[2]) : std::optional<int>(kDefaultDragMoves);
            command.moves = moves.value_or(0);
            return moves.has_value();
        }
        case Shape::Text:
        case Shape::Picture:
            break;
    }
    return false;
}

std::string errorAt(std::string_view source, int line, std::string_view what) {
    return std::string(source) + ":" + std::to_string(line) + ": " + std::string(what);
}

}  // namespace

std::variant<Script, ScriptError> parseScript(std::string_view text, std::string_view sourceName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and make it an unknown command.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    Script script;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline takes all that remains, which empties text and ends the
        // loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in the file, starting from 1.
        ++lineNumber;

        line = trim(line);
        std::size_t nameEnd = 0;
        while (nameEnd < line.size() && !isBlank(line[nameEnd]) && line[nameEnd] != '#') ++nameEnd;
        const std::string_view name = line.substr(0, nameEnd);
        // Outside java a '#' cuts the arguments even within a word: "capture a#b.png" is left with
        // "a" and refused.
        std::string_view rest = line.substr(nameEnd);
        // A java message is the whole rest of the line: JSON may hold a '#'.
        if (name != "java") rest = rest.substr(0, rest.find('#'));
        if (name.empty()) continue;  // blank or a comment

        const CommandRule* rule = nullptr;
        for (const auto& candidate : kCommands) {
            if (candidate.name == name) rule = &candidate;
        }
        if (!rule) {
            return ScriptError{
                errorAt(sourceName, lineNumber, "unknown command '" + std::string(name) + "'")};
        }
        ScriptCommand command;
        command.kind = rule->kind;
        command.line = lineNumber;
        // The first bad line ends the parse, and the commands read before it are dropped: a caller
        // gets a whole script or none.
        if (!readArguments(rule->shape, rest, command)) {
            return ScriptError{errorAt(sourceName, lineNumber,
                                       "expected '" + std::string(rule->usage) + "'" +
                                           (rule->limit.empty() ? "" : ", " + std::string(rule->limit)))};
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

// Limits are left out here; they are told only in errors.
std::string scriptCommandsHelp() {
    std::string text;
    for (const auto& rule : kCommands) {
        std::string line = "  " + std::string(rule.usage);
        // Pads the usage to 26 columns so the help texts line up: "  wait S" is 8 long and gets 18
        // spaces. A usage too long for that still gets one space.
        line.resize(std::max<std::size_t>(line.size() + 1, 26), ' ');
        text += line + std::string(rule.help) + "\n";
    }
    return text;
}

}  // namespace desktop
