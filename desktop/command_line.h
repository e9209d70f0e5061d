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
    bool version = false;
    std::optional<std::string> scriptFile;
    std::optional<std::string> traceTarget;  // a file, or "-" for standard output
    std::optional<std::string> recordFile;
    std::optional<double> seconds;  // how long a run without a script lasts
    std::string resources;
    std::string writable;
    bool writableGiven = false;  // --writable: only its last folder is made
    engine::Size frameSize{960, 640};
    std::vector<StoreSetting> settings;
    std::optional<int> bannerPixels;
    // --check-resources: the folder to check; empty for the resources in use.
    std::optional<std::string> checkResources;
    bool json = false;
    // Said once each before the run, which goes ahead.
    std::vector<std::string> warnings;
};

inline constexpr double kDefaultSeconds = 10;
// Larger screens cost gigabytes a frame and draw nothing useful.
inline constexpr int kMaxFramePixels = 4096;

struct CommandLineError {
    std::string message;
};

// Options over the given defaults; the arguments exclude the program name.
// An option's value follows it, or is joined to it by '=' (--size=1920x1280).
// -h or --help anywhere asks for help, whatever else is there.
std::variant<ProgramOptions, CommandLineError> parseCommandLine(const std::vector<std::string>& args,
                                                                ProgramOptions defaults);

// $XDG_DATA_HOME/pocket-clinic, else ~/.local/share/pocket-clinic.
std::string defaultWritableFolder();

// What --help prints: options, script commands, keys and exit codes.
std::string usage();

}  // namespace desktop
