#pragma once

#include <cstddef>
#include <string>

#include "desktop/player_input.h"
#include "desktop/script.h"
#include "engine/platform/host_input.h"

namespace desktop {

// Plays a script against the running game. Commands run between frames;
// only wait moves time, and the caller turns it into frames: at once when
// headless, in real time in the window.
class ScriptRunner {
public:
    struct Next {
        enum class What { Frames, End, BadScript, Failed };
        What what = What::End;
        long frames = 0;    // Frames: how many the wait asks for
        std::string error;  // BadScript, Failed: names the line
    };

    // `missingArgs`: what the script's "# args:" line asks for that the run
    // lacks, said with a node the script does not find.
    ScriptRunner(Script script, std::string sourceName, engine::HostedGame& game, std::string missingArgs = {});

    // Runs the commands up to the next wait, the end, or a failure.
    Next runUntilWait();
    // Headless: the whole script, stepping the host through every wait.
    Next runToEnd();
    // More commands after the last, for a player who decides as the game
    // goes on (the seeded monkey).
    void append(const Script& more);

private:
    Next run(const ScriptCommand& command);
    Next touchNode(const ScriptCommand& command);
    void checkJava(const ScriptCommand& command) const;
    Next capture(const ScriptCommand& command);
    Next failure(Next::What what, const ScriptCommand& command, const std::string& message) const;

    Script script_;
    std::string source_;
    std::string missingArgs_;
    engine::HostedGame& game_;
    PlayerInput input_;
    std::size_t next_ = 0;
};

}  // namespace desktop
