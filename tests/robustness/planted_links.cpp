// Links planted in the writable folder before level 6 is played through:
// where the settings and the photo are first written, as the photo itself
// and as the next name in the gallery. The game must replace or step past
// each of them and never write into the files they point at.
//
//   planted_links
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/robustness/robustness_support.h"
#include "tests/support/playthrough_files.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTimeout = 300;

// The result points into the caller's vector, which must outlive it. Null when no such
// play-through exists.
const testsupport::PlaythroughFile* levelSix(const std::vector<testsupport::PlaythroughFile>& files) {
    for (const auto& file : files)
        if (file.path.filename() == "level6.txt") return &file;
    return nullptr;
}

// A link is refused even when it leads to a picture, because reading the path would follow it. The
// size check also keeps compare from starting past the end; the letters PNG stand after the first
// byte of the signature.
bool holdsAPicture(const fs::path& path) {
    const std::string bytes = robustness::readWholeFile(path);
    return !fs::is_symlink(path) && bytes.size() > 8 && bytes.compare(1, 3, "PNG") == 0;
}

}  // namespace

int main() {
    const auto files = testsupport::playthroughFiles();
    const auto* play = levelSix(files);
    if (!play) {
        std::printf("planted links: no level6.txt play-through\n");
        return 1;
    }
    robustness::ScratchFolder scratch("pocket-planted");
    const fs::path run = scratch.path() / "run";
    const fs::path data = run / "data";
    // Beside the run folder, not in it, so the game reaches these files only through the links.
    const fs::path outside = scratch.path() / "outside";
    // The folders must be there before the game starts, or the links could not be planted.
    fs::create_directories(data / "gallery");
    fs::create_directories(outside);
    // The gallery's first name is taken by a link and the temporary name of its second is too, so
    // the photo is expected to end up as photo-0002.png.
    const std::vector<fs::path> planted = {
        data / "settings.json.tmp", data / "GalleryImageName.png", data / "GalleryImageName.png.tmp",
        data / "gallery" / "photo-0001.png", data / "gallery" / "photo-0002.png.tmp"};
    std::vector<fs::path> targets;
    for (const auto& link : planted) {
        targets.push_back(outside / link.filename());
        // Each target gets a known text, and the unnamed stream closes at once, so the text is on
        // file before the link is made. The five file names differ, so one flat folder holds them
        // all.
        std::ofstream(targets.back()) << "not the game's";
        fs::create_symlink(targets.back(), link);
    }

    robustness::ProgramProcess game(play->headlessArgs(testsupport::sourceResources(), run), run);
    // Faults are gathered rather than returned at the first, so a hang or a crash still gets the
    // files checked.
    std::vector<std::string> faults;
    if (!game.waitUntil(kTimeout)) faults.push_back("the play-through hung");
    if (const std::string fault = game.fault(); !fault.empty())
        faults.push_back(fault + "\n" + robustness::tailOf(game.errorFile(), 20));
    // Comparing the whole text shows an overwrite, an addition and a truncation alike.
    for (const auto& target : targets)
        if (robustness::readWholeFile(target) != "not the game's")
            faults.push_back("written through a link: " + target.string());
    const fs::path photo = data / "GalleryImageName.png";
    if (!holdsAPicture(photo)) faults.push_back("no photo of the game's own at " + photo.string());
    if (!holdsAPicture(data / "gallery" / "photo-0002.png"))
        faults.push_back("the photo did not reach the gallery past the planted name");
    // No link was planted at this name itself. One found here could come from renaming the planted
    // temporary link into place, as a rename moves the link and not its target.
    if (fs::is_symlink(data / "settings.json") || robustness::readWholeFile(data / "settings.json").empty())
        faults.push_back("no settings file of the game's own");

    for (const auto& fault : faults) std::printf("FAIL %s\n", fault.c_str());
    std::printf("planted links: %zu links, %zu faults\n", planted.size(), faults.size());
    return faults.empty() ? 0 : 1;
}
