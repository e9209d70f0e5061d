#include "desktop/script.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

enum class Shape { Nothing, Seconds, Point, Path, Drag, Rub, Text };

struct CommandRule {
    std::string_view name;
    Kind kind;
    Shape shape;
    std::string_view usage;
};

constexpr CommandRule kCommands[] = {
    {"wait", Kind::Wait, Shape::Seconds, "wait S"},
    {"down", Kind::Down, Shape::Point, "down X Y"},
    {"move", Kind::Move, Shape::Point, "move X Y"},
    {"up", Kind::Up, Shape::Point, "up X Y"},
    {"tap", Kind::Tap, Shape::Point, "tap X Y"},
    {"downnode", Kind::DownNode, Shape::Path, "downnode PATH"},
    {"movenode", Kind::MoveNode, Shape::Path, "movenode PATH"},
    {"upnode", Kind::UpNode, Shape::Path, "upnode PATH"},
    {"tapnode", Kind::TapNode, Shape::Path, "tapnode PATH"},
    {"dragnode", Kind::DragNode, Shape::Drag, "dragnode FROM TO [N], N at least 1"},
    {"rubnode", Kind::RubNode, Shape::Rub, "rubnode FROM TO N, N at least 1"},
    {"java", Kind::Java, Shape::Text, "java TEXT"},
    {"background", Kind::Background, Shape::Nothing, "background"},
    {"foreground", Kind::Foreground, Shape::Nothing, "foreground"},
    {"capture", Kind::Capture, Shape::Text, "capture FILE"},
};

constexpr int kDefaultDragMoves = 10;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        s = trim(s);
        if (s.empty()) return out;
        std::size_t end = 0;
        while (end < s.size() && !isBlank(s[end])) ++end;
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

std::optional<double> number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> positiveCount(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < 1) return std::nullopt;
    return value;
}

// Fills the command's arguments; false when they do not fit its shape.
bool readArguments(Shape shape, std::string_view rest, ScriptCommand& command) {
    if (shape == Shape::Text) {
        command.text = std::string(trim(rest));
        return !command.text.empty();
    }
    const auto args = words(rest);
    switch (shape) {
        case Shape::Nothing:
            return args.empty();
        case Shape::Seconds: {
            const auto seconds = args.size() == 1 ? number(args[0]) : std::nullopt;
            command.seconds = seconds.value_or(-1);
            return command.seconds >= 0;
        }
        case Shape::Point: {
            const auto x = args.size() == 2 ? number(args[0]) : std::nullopt;
            const auto y = args.size() == 2 ? number(args[1]) : std::nullopt;
            if (!x || !y) return false;
            command.point = {static_cast<float>(*x), static_cast<float>(*y)};
            return true;
        }
        case Shape::Path:
            if (args.size() != 1) return false;
            command.path = std::string(args[0]);
            return true;
        case Shape::Drag:
        case Shape::Rub: {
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
            break;
    }
    return false;
}

std::string errorAt(std::string_view source, int line, std::string_view what) {
    return std::string(source) + ":" + std::to_string(line) + ": " + std::string(what);
}

}  // namespace

std::variant<Script, ScriptError> parseScript(std::string_view text, std::string_view sourceName) {
    Script script;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;

        line = trim(line);
        std::size_t nameEnd = 0;
        while (nameEnd < line.size() && !isBlank(line[nameEnd]) && line[nameEnd] != '#') ++nameEnd;
        const std::string_view name = line.substr(0, nameEnd);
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
        if (!readArguments(rule->shape, rest, command)) {
            return ScriptError{
                errorAt(sourceName, lineNumber, "expected '" + std::string(rule->usage) + "'")};
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace desktop
