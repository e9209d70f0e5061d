/*
 * Loads the play-through scripts of the source tree and builds the command line that replays one.
 * playthroughFiles() reads each .txt file whole and takes its extra options from the first line
 * through argsOf(); headlessArgs() later appends these to the fixed options.
 */
#include "tests/support/playthrough_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

// Splits at whitespace, without quoting: "# args: --seed 7" gives "--seed" and "7". The prefix
// must open the text, otherwise the result is empty. Without a newline the rest of the text counts
// as the line.
std::vector<std::string> argsOf(const std::string& text) {
    constexpr std::string_view kArgs = "# args:";
    std::vector<std::string> args;
    if (text.compare(0, kArgs.size(), kArgs) != 0) return args;
    std::istringstream line(text.substr(kArgs.size(), text.find('\n') - kArgs.size()));
    for (std::string word; line >> word;) args.push_back(word);
    return args;
}

}  // namespace

std::vector<std::string> PlaythroughFile::headlessArgs(const std::filesystem::path& resources,
                                                       const std::filesystem::path& folder) const {
    std::vector<std::string> all{"--headless",
                                 "--resources",
                                 resources.string(),
                                 "--writable",
                                 (folder / "data").string(),
                                 "--script",
                                 path.string(),
                                 "--trace",
                                 (folder / "trace.jsonl").string()};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

std::filesystem::path sourceResources() {
    return std::filesystem::path(POCKET_SOURCE_DIR) / "resources";
}

std::vector<PlaythroughFile> playthroughFiles() {
    std::vector<PlaythroughFile> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(POCKET_SOURCE_DIR) + "/tools/playthroughs")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({entry.path(), argsOf(text.str()), text.str()});
    }
    // directory_iterator promises no order, so sorting by path keeps the list the same from run to
    // run.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

}  // namespace testsupport
