#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A known play-through of one level: tools/playthroughs/*.txt, a
// pocket-clinic script from launch through the level and back to level
// selection. A first line "# args: ..." gives the options it needs.
struct PlaythroughFile {
    std::filesystem::path path;
    std::vector<std::string> args;
    std::string text;

    // The pocket-clinic arguments that play it headless over `resources`,
    // writing into folder/data and tracing to folder/trace.jsonl.
    std::vector<std::string> headlessArgs(const std::filesystem::path& resources,
                                          const std::filesystem::path& folder) const;
};

// The repository's own resources.
std::filesystem::path sourceResources();

// Every play-through in the source tree, by name, so a new level is
// covered as soon as its file is there.
std::vector<PlaythroughFile> playthroughFiles();

}  // namespace testsupport
