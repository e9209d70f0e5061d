#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "desktop/game_host.h"
#include "engine/base/geometry.h"

namespace desktop {

struct ProgramOptions {
    bool headless = false;
    bool help = false;
    std::optional<std::string> scriptFile;
    std::optional<std::string> traceTarget;  // a file, or "-" for standard output
    double seconds = 10;
    std::string resources;
    std::string writable;
    engine::Size frameSize{960, 640};
    std::vector<StoreSetting> settings;
    std::optional<int> bannerPixels;
};

struct CommandLineError {
    std::string message;
};

// Options over the given defaults; the arguments exclude the program name.
std::variant<ProgramOptions, CommandLineError> parseCommandLine(const std::vector<std::string>& args,
                                                                ProgramOptions defaults);

// $XDG_DATA_HOME/pocket-clinic, else ~/.local/share/pocket-clinic.
std::string defaultWritableFolder();

extern const char* const kUsage;

}  // namespace desktop
