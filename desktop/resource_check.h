#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/lookups.h"

namespace desktop {

struct ProgramOptions;

// What one screen or level looked up while it was made and played: each
// thing once, in the order it was first asked for.
struct ScreenLookups {
    std::string screen;
    std::vector<engine::Lookup> lookups;
};

struct GatheredLookups {
    std::vector<ScreenLookups> screens;
    std::vector<std::string> searchPaths;  // as the game set them up
    std::vector<std::string> stops;        // play-throughs that did not get to their end, and why
};

// Plays each script headless over `resources` (with the options of its
// "# args:" line), recording every lookup the engine answers. A line
// marked "# each choice" is played once more for every sibling of the node
// it touches whose name differs only in its number, so that what only
// another choice would show is gathered too.
GatheredLookups gatherLookups(const std::string& resources,
                              const std::vector<std::filesystem::path>& scripts);

// The play-throughs, then the scripts of their reach/ folder: they go
// where no play-through goes (another page of a choice panel).
inline constexpr const char* kReachFolder = "reach";
std::vector<std::filesystem::path> gatheringScripts(const std::filesystem::path& playthroughs);

// One thing missing or broken, as the report names it.
struct ResourceProblem {
    std::string screen;
    std::string text;  // FourthScene.csb has no child "dummy5"
};

// Every lookup checked against `folder`: the file there and usable
// (a picture decodes within the limits, a scene file and its timeline
// parse, a particle file gives particles, a sound opens), each child,
// animation and frame in its scene file, each picture its timeline shows.
std::vector<ResourceProblem> checkLookups(const GatheredLookups& gathered, const std::string& folder);

// --check-resources: gathers over the resources in use, checks the folder
// asked for, writes the report (--json: for tools) and returns the exit
// status: 0 complete, 1 not.
int checkResources(const ProgramOptions& options, const std::filesystem::path& playthroughs, std::FILE* out,
                   std::FILE* err);

}  // namespace desktop
