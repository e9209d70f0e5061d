#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"

namespace desktop {

// A player's session written down, one command a line (see README.md).
struct ScriptCommand {
    enum class Kind {
        Wait,
        Down,
        Move,
        Up,
        Tap,
        Cancel,
        DownNode,
        MoveNode,
        UpNode,
        TapNode,
        CancelNode,
        DragNode,
        RubNode,
        Java,
        Background,
        Foreground,
        Capture,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;  // wait
    engine::Vec2 point;  // down, move, up, tap; downnode .. tapnode: off the centre
    std::string path;    // node commands: the node; dragnode, rubnode: FROM
    std::string toPath;  // dragnode, rubnode: TO
    int moves = 0;       // dragnode, rubnode
    std::string text;    // java: the message; capture: the file
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// "NAME:LINE: what is wrong", so the message names the line.
struct ScriptError {
    std::string message;
};

// A leading UTF-8 byte-order mark is skipped: editors add it unseen.
std::variant<Script, ScriptError> parseScript(std::string_view text, std::string_view sourceName);

// One line a command: its form and what it does.
std::string scriptCommandsHelp();

// The most game time a run or one wait may ask for: a day. More is a typo,
// and would keep a headless run busy for hours.
inline constexpr double kMaxGameSeconds = 86400;

}  // namespace desktop
