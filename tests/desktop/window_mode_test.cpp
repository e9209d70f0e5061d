/*
 * Runs the real program in a window on a virtual display and judges it by its exit status, its
 * standard error and the files it writes. runInVirtualDisplay() builds the command and runChild()
 * starts it and waits for its end. The last two tests record a session in the window, replay the
 * recording headless and expect the same trace, so a recording must hold all that the replay
 * needs. The tests skip themselves where xvfb-run is not installed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/texture_cache.h"
#include "tests/desktop/program_run.h"

// POSIX leaves it to the program to declare this; it hands the test's own environment on to the
// child.
extern char** environ;

namespace {

// An unset PATH counts as empty, and empty entries, which a shell would take as the current
// folder, are passed over.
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
    // The list points into the strings of args, which is why args is taken by value and must not
    // change until the child has started. The null pointer marks its end.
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
    // There is no child to wait for when the start fails. An end by a signal gives -1 as well, so
    // a crash is not mistaken for an exit status.
    if (failed) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// For sanitizer builds; other builds ignore it.
constexpr const char* kLeakSuppressions =
    "LSAN_OPTIONS=print_suppressions=0:suppressions=" POCKET_TEST_DATA_DIR "/desktop/lsan.supp";

// The command is a chain of programs, each starting the next. timeout ends a run that hangs after
// 120 seconds, xvfb-run -a picks a free display number, and env sets the SDL and sanitizer
// variables for the program alone, so the test's own environment stays as it was.
class WindowMode : public desktoptest::ProgramRun {
protected:
    // The program in a window on a virtual display, standard error kept in
    // the scratch folder; its exit status.
    int runInVirtualDisplay(const std::vector<std::string>& args) {
        // The window, a virtual display and a device that is not there: ALSA
        // finds no card here, which must cost one line, not a page. Drawing in
        // software keeps Mesa's GL driver, whose allocations outlive it, out of
        // sanitizer builds.
        std::vector<std::string> command = {"timeout",
                                            "120",
                                            "xvfb-run",
                                            "-a",
                                            "-s",
                                            "-screen 0 1280x800x24",
                                            "env",
                                            "SDL_VIDEODRIVER=x11",
                                            "SDL_AUDIODRIVER=alsa",
                                            "SDL_RENDER_DRIVER=software",
                                            "SDL_FRAMEBUFFER_ACCELERATION=0",
                                            kLeakSuppressions,
                                            POCKET_CLINIC_EXE,
                                            "--resources",
                                            std::string(POCKET_SOURCE_DIR) + "/resources",
                                            "--writable",
                                            data().string()};
        command.insert(command.end(), args.begin(), args.end());
        return runChild(command, errors());
    }
    // Each run empties this file first, so read it before starting another.
    std::string errors() const { return (scratch() / "stderr.txt").string(); }
};

TEST_F(WindowMode, StartsInAVirtualDisplayAndShowsTheScene) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::string shot = (scratch() / "window.png").string();
    const std::string script = writeFile("show.txt", "wait 1\ncapture " + shot + "\n");
    const int status = runInVirtualDisplay({"--script", script});
    const std::string err = readFile(errors());
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("no display"), std::string::npos) << err;
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;

    const auto picture = engine::decodePicture(shot);
    ASSERT_NE(picture, nullptr) << err;
    EXPECT_EQ(picture->width, 960);
    EXPECT_EQ(picture->height, 640);
    std::size_t lit = 0;
    // A pixel is four bytes, and it counts as lit when red, green or blue is above 16; alpha is
    // ignored. Of the 614400 pixels in a 960x640 picture, more than 307200 must be lit.
    for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4) {
        if (picture->rgba[i] > 16 || picture->rgba[i + 1] > 16 || picture->rgba[i + 2] > 16) ++lit;
    }
    EXPECT_GT(lit, picture->rgba.size() / 4 / 2) << "most of the loading screen is drawn";
}

TEST_F(WindowMode, EndsAfterTheGivenSecondsOfGameTime) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::string trace = (scratch() / "trace.jsonl").string();
    ASSERT_EQ(runInVirtualDisplay({"--seconds", "0.5", "--trace", trace}), 0) << readFile(errors());
    const auto events = lines(readFile(trace));
    ASSERT_FALSE(events.empty());
    // The time starts after the 5 characters that open each trace line, up to the colon behind t.
    // The tiny slack allows for rounding in the sum of the frame times.
    for (const auto& line : events) EXPECT_LE(std::atof(line.c_str() + 5), 0.5 + 1e-9) << line;
    EXPECT_NE(events.back().find(R"("name":"Splash")"), std::string::npos) << events.back();
}

TEST_F(WindowMode, PlayRecordedInTheWindowReplaysHeadlessToTheSameTrace) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    // Node touches, a touch in the corner, a drag, the stand-in's banner answer, a
    // message of the script's own and the app leaving and coming back.
    const std::string played = writeFile("played.txt",
                                         "wait 8\n"
                                         "tapnode playBtn\n"
                                         "tap 3 3\n"
                                         "wait 1.2\n"
                                         "java {\"calling_method_name\":\"returnFromBanner\","
                                         "\"calling_method_params\":{\"bundleid\":\"40\"}}\n"
                                         "dragnode level_0 level_3 3\n"
                                         "background\n"
                                         "wait 0.5\n"
                                         "foreground\n"
                                         "wait 0.4\n");
    const std::string record = (scratch() / "record.txt").string();
    const std::string windowTrace = (scratch() / "window.jsonl").string();
    const int status =
        runInVirtualDisplay({"--script", played, "--record", record, "--trace", windowTrace, "--banner", "90",
                             "--size", "480x320", "--set", "Unlock3=bool:true"});
    ASSERT_EQ(status, 0) << readFile(errors());

    const auto recorded = lines(readFile(record));
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded[0], "# args: --size 480x320 --set Unlock3=bool:true");
    const auto has = [&](const std::string& line) {
        return std::find(recorded.begin(), recorded.end(), line) != recorded.end();
    };
    const auto afterLoading = std::find(recorded.begin(), recorded.end(), "wait 8");
    ASSERT_LT(afterLoading + 1, recorded.end()) << readFile(record);
    EXPECT_EQ(afterLoading[1].rfind("downnode ", 0), 0u) << "the play button, or what is drawn on it";
    // The drag is recorded by the nodes at its two ends, although the window run produced it as
    // touches at points.
    EXPECT_TRUE(has("downnode level_0") && has("upnode level_3")) << readFile(record);
    EXPECT_TRUE(has("background") && has("foreground")) << readFile(record);
    EXPECT_TRUE(
        has("java {\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{"
            "\"bundleid\":\"90\"}}"))
        << "the stand-in's answer: " << readFile(record);

    // The replay gets its own writable folder, so nothing the window run stored can affect it. It
    // is given no --banner: the recorded java line already brings the answer.
    auto replay = headless();
    const std::string replayTrace = (scratch() / "replay.jsonl").string();
    replay.insert(replay.end(), {"--writable", (scratch() / "replay-data").string(), "--script", record,
                                 "--trace", replayTrace, "--size", "480x320", "--set", "Unlock3=bool:true"});
    const auto replayed = run(replay);
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const auto expected = lines(readFile(windowTrace));
    const auto got = lines(readFile(replayTrace));
    // Two traces that are nearly empty would match as well, so the window run must first prove
    // that it got as far as the selection scene.
    EXPECT_GT(expected.size(), 50u);
    EXPECT_NE(std::find_if(
                  expected.begin(), expected.end(),
                  [](const std::string& l) { return l.find("GamePlaySceneSelection") != std::string::npos; }),
              expected.end());
    // Equal lengths are required before the loop, which indexes both lists. It stops at the first
    // line that differs, since later ones would mostly follow from it.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "line " << i + 1;
}

// A designer records a level in the window; the script names the tools
// and the zones they went to, as the play-throughs do, and replays to the
// same trace.
TEST_F(WindowMode, ARecordedLevelNamesEachToolAndItsZoneAndReplaysToTheSameTrace) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::string played = writeFile("played.txt",
                                         "wait 8\ntapnode playBtn\nwait 1\ntapnode level_0\nwait 2\n"
                                         "dragnode btn0 dummy0\nwait 6.1\ndragnode btn1 dummy1\nwait 1\n");
    const std::string record = (scratch() / "record.txt").string();
    const std::string windowTrace = (scratch() / "window.jsonl").string();
    ASSERT_EQ(runInVirtualDisplay({"--script", played, "--record", record, "--trace", windowTrace}), 0)
        << readFile(errors());

    // The prefixes match the plain down and up as well as the node forms, so a touch that fell
    // back to coordinates would show up in the list and fail the test. Moves and waits are left
    // out.
    std::vector<std::string> touches;
    for (const auto& line : lines(readFile(record)))
        if (line.rfind("down", 0) == 0 || line.rfind("up", 0) == 0) touches.push_back(line);
    EXPECT_EQ(touches, (std::vector<std::string>{"downnode button", "upnode button", "downnode level_0",
                                                 "upnode level_0", "downnode btn0", "upnode dummy0",
                                                 "downnode btn1", "upnode dummy1"}))
        << "the play button is what is drawn on it: " << readFile(record);

    // Only the recording and a fresh writable folder go in; the run in the window used the default
    // size and no settings, so none are repeated here.
    auto replay = headless();
    const std::string replayTrace = (scratch() / "replay.jsonl").string();
    replay.insert(replay.end(), {"--writable", (scratch() / "replay-data").string(), "--script", record,
                                 "--trace", replayTrace});
    const auto replayed = run(replay);
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(readFile(replayTrace), readFile(windowTrace));
}

}  // namespace
