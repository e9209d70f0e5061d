#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/texture_cache.h"
#include "tests/desktop/program_run.h"

extern char** environ;

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Runs the command with standard error in `errFile`; its exit status, or -1.
int runChild(std::vector<std::string> args, const std::string& errFile) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// For sanitizer builds; other builds ignore it.
constexpr const char* kLeakSuppressions =
    "LSAN_OPTIONS=print_suppressions=0:suppressions=" POCKET_TEST_DATA_DIR "/desktop/lsan.supp";

class WindowMode : public desktoptest::ProgramRun {};

TEST_F(WindowMode, StartsInAVirtualDisplayAndShowsTheScene) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::string shot = (scratch() / "window.png").string();
    const std::string script = writeFile("show.txt", "wait 1\ncapture " + shot + "\n");
    const std::string errors = (scratch() / "stderr.txt").string();
    // The window, a virtual display and a device that is not there: ALSA
    // finds no card here, which must cost one line, not a page. Drawing in
    // software keeps Mesa's GL driver, whose allocations outlive it, out of
    // sanitizer builds.
    const int status = runChild(
        {"timeout", "120", "xvfb-run", "-a", "-s", "-screen 0 1280x800x24", "env", "SDL_VIDEODRIVER=x11",
         "SDL_AUDIODRIVER=alsa", "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
         kLeakSuppressions, POCKET_CLINIC_EXE, "--resources", std::string(POCKET_SOURCE_DIR) + "/resources",
         "--writable", data().string(), "--script", script},
        errors);
    const std::string err = readFile(errors);
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("no display"), std::string::npos) << err;
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;

    const auto picture = engine::decodePicture(shot);
    ASSERT_NE(picture, nullptr) << err;
    EXPECT_EQ(picture->width, 960);
    EXPECT_EQ(picture->height, 640);
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4) {
        if (picture->rgba[i] > 16 || picture->rgba[i + 1] > 16 || picture->rgba[i + 2] > 16) ++lit;
    }
    EXPECT_GT(lit, picture->rgba.size() / 4 / 2) << "most of the loading screen is drawn";
}

}  // namespace
