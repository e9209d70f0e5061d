/*
 * Runs the built program as a separate process and judges it as a user would: by exit status,
 * standard output, standard error and the files it leaves. The playing tests write a script, run
 * it with a trace and then look for JSON lines in the expected order. The refusal tests compare
 * the one line printed on standard error word for word. The last groups spoil an output, a
 * settings folder or a message, to see that the failure is reported and, where play can go on,
 * that it does.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "engine/platform/texture_cache.h"
#include "tests/desktop/program_run.h"

namespace {

using desktoptest::ProgramRun;

// Index of the first line at or after `from` that holds every fragment;
// lines.size() when there is none.
std::size_t find(const std::vector<std::string>& lines, std::initializer_list<std::string> fragments,
                 std::size_t from = 0) {
    // A `from` equal to `lines.size()` skips the loop and returns the size again. Searches can
    // therefore be chained, each starting at the result of the one before: once one fails, the
    // later ones fail too instead of matching an earlier line.
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (std::all_of(fragments.begin(), fragments.end(),
                        [&](const std::string& f) { return lines[i].find(f) != std::string::npos; })) {
            return i;
        }
    }
    return lines.size();
}

// A program run that keeps its trace in the test's scratch folder, where it can be read once the
// process has ended.
class HeadlessRun : public ProgramRun {
protected:
    // The script is always saved as play.txt, the name that error messages quote with a line
    // number. Callers may append further options to the returned list.
    std::vector<std::string> withScript(const std::string& script) {
        auto args = headless();
        args.insert(args.end(), {"--script", writeFile("play.txt", script), "--trace", trace()});
        return args;
    }
    std::string trace() const { return (scratch() / "trace.jsonl").string(); }
    std::vector<std::string> traceLines() const { return lines(readFile(trace())); }
};

TEST_F(HeadlessRun, AScriptPlaysTheStartUpRoadAndThePlayButton) {
    // The first wait has to outlast the loading screens: `tapnode` fails the script when the node
    // is not in the running scene. The waits total 10 seconds of game time, and both the Java
    // message and the tap happen at 9.000.
    const auto result = run(withScript(
        "# through the loading screen to the main menu\n"
        "wait 9\n"
        "java "
        "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"90\"}}\n"
        "tapnode playBtn\n"
        "wait 1\n"));
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = traceLines();

    // Each search starts where the last one ended, so the test demands an order and not just
    // presence. The fragments are raw JSON text, which also fixes the order of the fields and the
    // three decimals of the time.
    const std::size_t policy = find(lines, {R"({"t":0.000,"ev":"scene","name":"Policy"})"});
    const std::size_t splash = find(lines, {R"({"t":0.400,"ev":"scene","name":"Splash"})"}, policy);
    const std::size_t menu = find(lines, {R"("ev":"scene","name":"MainMenu")"}, splash);
    const std::size_t fromJava =
        find(lines, {R"({"t":9.000,"ev":"fromJava","text":)", "returnFromBanner"}, menu);
    // The "90" arrives from Java as a string and is stored as an int, in the same frame time as
    // the message.
    const std::size_t stored =
        find(lines, {R"({"t":9.000,"ev":"store","key":"adData","type":"int","value":90})"}, fromJava);
    const std::size_t showAd =
        find(lines, {R"({"t":9.000,"ev":"toJava","message":{"calling_method_name":"showAd"}})"}, stored);
    const std::size_t selection = find(lines, {R"("ev":"scene","name":"GamePlaySceneSelection")"}, showAd);
    EXPECT_LT(policy, lines.size());
    EXPECT_LT(splash, lines.size());
    EXPECT_LT(menu, lines.size());
    EXPECT_LT(fromJava, lines.size());
    EXPECT_LT(stored, lines.size());
    EXPECT_LT(showAd, lines.size());
    EXPECT_LT(selection, lines.size());
    // Other tests rely on this prefix: they read the time by skipping its five characters.
    for (const auto& line : lines) EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
}

TEST_F(HeadlessRun, WithoutAScriptItRunsTheGivenGameTime) {
    auto args = headless();
    args.insert(args.end(), {"--seconds", "0.5", "--trace", trace()});
    ASSERT_EQ(run(args).status, 0);
    const auto lines = traceLines();
    EXPECT_LT(find(lines, {R"("ev":"scene","name":"Splash")"}), lines.size());
    // Skips the five characters of `{"t":` and lets `atof` stop at the comma, so
    // `{"t":0.400,"ev"...` gives 0.4. The small margin allows for rounding in the summed frame
    // times.
    for (const auto& line : lines) EXPECT_LE(std::atof(line.c_str() + 5), 0.5 + 1e-9) << line;
}

TEST_F(HeadlessRun, AMissingNodeFailsNamingTheLineAndKeepsTheTraceSoFar) {
    const auto result = run(withScript("wait 1\n\ntapnode noSuchNode\nwait 1\n"));
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("play.txt:3: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("noSuchNode"), std::string::npos) << result.err;
    const auto lines = traceLines();
    EXPECT_LT(find(lines, {R"({"t":0.400,"ev":"scene","name":"Splash"})"}), lines.size());
    // Without the stop, the last `wait 1` would carry the trace on to 2 seconds.
    for (const auto& line : lines) EXPECT_LE(std::atof(line.c_str() + 5), 1.0 + 1e-9) << "ran on: " << line;
}

TEST_F(HeadlessRun, AScriptThatDoesNotParseNeverStartsTheGame) {
    const auto result = run(withScript("wait 1\njump 3\n"));
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("play.txt:2: unknown command 'jump'"), std::string::npos) << result.err;
    EXPECT_TRUE(traceLines().empty());
}

TEST_F(HeadlessRun, CaptureWritesTheEmulatedScreen) {
    // The script names the picture by its full path, since a relative one would land in the
    // working folder.
    auto args = withScript("wait 1\ncapture " + (scratch() / "shot.png").string() + "\n");
    args.insert(args.end(), {"--size", "480x320"});
    ASSERT_EQ(run(args).status, 0);
    // Reads the file back with the engine's own decoder, so an empty or broken picture fails as
    // well as a missing one. Its size must be that given with `--size`.
    const auto shot = engine::decodePicture((scratch() / "shot.png").string());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width, 480);
    EXPECT_EQ(shot->height, 320);
    const auto lines = traceLines();
    EXPECT_LT(find(lines, {R"({"t":1.000,"ev":"capture")", R"("ok":true)"}), lines.size());
}

// The `wait 10` passes between `background` and `foreground` and must add nothing: the clock ends
// at 1 + 0.5 = 1.5 seconds, and both events carry the time 1.000.
TEST_F(HeadlessRun, BackgroundStopsTheGameClockUntilForeground) {
    ASSERT_EQ(run(withScript("wait 1\nbackground\nwait 10\nforeground\nwait 0.5\n")).status, 0);
    const auto lines = traceLines();
    const std::size_t left = find(lines, {R"({"t":1.000,"ev":"background"})"});
    EXPECT_LT(left, lines.size());
    EXPECT_LT(find(lines, {R"({"t":1.000,"ev":"foreground"})"}, left), lines.size());
    // Here a result of `lines.size()` is the success: the main menu must not appear anywhere in
    // the trace.
    EXPECT_EQ(find(lines, {R"("name":"MainMenu")"}), lines.size())
        << "10 s in the background are not game time";
    for (const auto& line : lines) EXPECT_LE(std::atof(line.c_str() + 5), 1.5 + 1e-9) << line;
}

TEST_F(HeadlessRun, SetWritesTheStoreBeforeTheGameStarts) {
    auto args = headless();
    // With zero seconds the game still launches and opens its first scene, which is enough to
    // compare the order of events.
    args.insert(args.end(), {"--seconds", "0", "--trace", trace(), "--set", "Unlock5=bool:true", "--set",
                             "cLevel=int:3", "--set", "adImagePath=string:x.png"});
    ASSERT_EQ(run(args).status, 0);
    const auto lines = traceLines();
    const std::size_t unlock =
        find(lines, {R"({"t":0.000,"ev":"store","key":"Unlock5","type":"bool","value":true})"});
    // If the store line is missing, `unlock` equals `lines.size()` and cannot be less than any
    // result, so this check covers its presence as well.
    EXPECT_LT(unlock, find(lines, {R"("ev":"scene")"}));

    // A second store opened on the saved file shows that the values reached the disk and not only
    // the trace.
    engine::KeyValueStore store((data() / "settings.json").string(), nullptr);
    EXPECT_TRUE(store.getBool("Unlock5"));
    EXPECT_EQ(store.getInt("cLevel"), 3);
    EXPECT_EQ(store.getString("adImagePath"), "x.png");
}

TEST_F(HeadlessRun, TraceToStandardOutput) {
    auto args = headless();
    args.insert(args.end(), {"--seconds", "0", "--trace", "-"});
    const auto result = run(args);
    ASSERT_EQ(result.status, 0);
    EXPECT_LT(find(lines(result.out), {R"({"t":0.000,"ev":"scene","name":"Policy"})"}),
              lines(result.out).size());
}

// Without `--trace` the program writes a readable log to standard output. Scenes, music and
// messages to Java belong in it, while store changes and raw JSON lines do not.
TEST_F(HeadlessRun, WithoutATraceANewcomerReadsWhatHappened) {
    auto args = headless();
    args.insert(args.end(), {"--seconds", "8"});
    const auto result = run(args);
    ASSERT_EQ(result.status, 0);
    const auto out = lines(result.out);
    EXPECT_LT(find(out, {"0.000", "scene Policy"}), out.size()) << result.out;
    EXPECT_LT(find(out, {"0.400", "scene Splash"}), out.size()) << result.out;
    EXPECT_LT(find(out, {"music bg.mp3, looping"}), out.size()) << result.out;
    EXPECT_LT(find(out, {"to Java: {\"calling_method_name\":\"loadAdMobBanner\""}), out.size()) << result.out;
    EXPECT_EQ(find(out, {"store"}), out.size()) << "settings are not news";
    EXPECT_EQ(find(out, {"{\"t\""}), out.size()) << "no raw trace";
}

TEST_F(HeadlessRun, WithNoDisplayTheWindowModeSaysSoOnceAndRunsHeadless) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The arguments are spelled out here instead of coming from `headless()`, because the program
    // must try to open a window first. With SDL's dummy video driver it finds no display, prints a
    // single line about it and plays on with status 0.
    std::vector<std::string> args = {"--resources", std::string(POCKET_SOURCE_DIR) + "/resources",
                                     "--writable",  data().string(),
                                     "--seconds",   "0.5"};
    const auto result = run(args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_LT(find(lines(result.out), {"scene Splash"}), lines(result.out).size()) << result.out;
}

// A run that must not go ahead: its arguments or script, the one line it
// prints and its exit status. SCRATCH stands for the test's own folder,
// SCRIPT for a script file holding `script`.
struct RefusedRun {
    // Both markers may also appear in `script` and `message`. `message` leaves out the
    // "pocket-clinic: " in front and the line break at the end, which the test adds itself.
    std::vector<std::string> args;
    std::string script;
    std::string message;
    int status;
};
// Names the failing row in googletest's output; it has to stay in the same namespace as
// `RefusedRun` to be found.
void PrintTo(const RefusedRun& run, std::ostream* os) {
    for (const auto& a : run.args) *os << a << ' ';
    *os << run.script;
}

// `ProgramRun` is already a fixture, so the parameter comes in through `WithParamInterface` and
// not through `TestWithParam`, which would bring a second `Test` base.
class RefusedRuns : public ProgramRun, public ::testing::WithParamInterface<RefusedRun> {};

TEST_P(RefusedRuns, SayWhyInOneLineAndExitWithTheirStatus) {
    const std::string script = (scratch() / "play.txt").string();
    // Fills in the markers with paths known only at run time. The search starts from the front
    // after each replacement, so neither path may contain a marker itself, or the loop would not
    // end.
    const auto placed = [&](std::string text) {
        for (const auto& [marker, value] :
             {std::pair<std::string, std::string>{"SCRIPT", script}, {"SCRATCH", scratch().string()}}) {
            for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker))
                text.replace(at, marker.size(), value);
        }
        return text;
    };
    // Written for every row, even those that never name the script, which then leave it unread.
    writeFile("play.txt", placed(GetParam().script));
    auto args = headless();
    for (const auto& a : GetParam().args) args.push_back(placed(a));
    const std::string expected = placed(GetParam().message);
    const auto result = run(args);
    EXPECT_EQ(result.status, GetParam().status);
    // Compares all of standard error, so a second line or a stray warning fails the test too.
    EXPECT_EQ(result.err, "pocket-clinic: " + expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedRuns,
    ::testing::Values(
        RefusedRun{
            {"--frobnicate"}, "", "unknown argument '--frobnicate' (pocket-clinic --help lists them)", 2},
        RefusedRun{{"--set", "a=bool:maybe"}, "", "--set a=bool:maybe: a bool is true or false", 2},
        RefusedRun{{"--size", "99999x99999"}, "", "--size 99999x99999: each side is 1 to 4096 pixels", 2},
        RefusedRun{{"--set", "cLevel=int:99999999999"},
                   "",
                   "--set cLevel=int:99999999999: an int is -2147483648 to 2147483647",
                   2},
        RefusedRun{{"--seconds"}, "", "--seconds needs S", 2},
        RefusedRun{{"--seconds", "3", "--script", "SCRIPT"},
                   "wait 1\n",
                   "--seconds and --script: a script lasts as long as its waits; give one",
                   2},
        RefusedRun{{"--resources", "/no/such/folder"}, "", "no resources folder at /no/such/folder", 2},
        RefusedRun{{"--script", "/no/such/script.txt"},
                   "",
                   "cannot read the script /no/such/script.txt: No such file or directory",
                   2},
        RefusedRun{{"--script", "SCRATCH"}, "", "cannot read the script SCRATCH: it is a folder", 2},
        RefusedRun{
            {"--script", "/dev/zero"}, "", "cannot read the script /dev/zero: it is larger than 16 MB", 2},
        RefusedRun{{"--trace", "/no/such/folder/trace.jsonl"},
                   "",
                   "cannot write the trace to /no/such/folder/trace.jsonl: No such file or directory",
                   2},
        RefusedRun{{"--trace", "SCRATCH"}, "", "cannot write the trace to SCRATCH: Is a directory", 2},
        RefusedRun{{"--record", "/no/such/folder/play.txt"},
                   "",
                   "cannot write the record to /no/such/folder/play.txt: No such file or directory",
                   2},
        RefusedRun{{"--script", "SCRIPT"}, "wait 1\njump 3\n", "SCRIPT:2: unknown command 'jump'", 2},
        RefusedRun{{"--script", "SCRIPT"},
                   "wait 1\ncapture shot.jpg\n",
                   "SCRIPT:2: expected 'capture FILE.png', the picture is PNG, so its name ends in .png",
                   2},
        RefusedRun{
            {"--script", "SCRIPT"}, "wait 100000\n", "SCRIPT:1: expected 'wait S', S from 0 to 86400", 2},
        RefusedRun{{"--script", "SCRIPT"},
                   "\xEF\xBB\xBFwait 1\n\xEF\xBB\xBFwait 1\n",
                   "SCRIPT:2: unknown command '\xEF\xBB\xBFwait'",
                   2},
        RefusedRun{{"--script", "SCRIPT"},
                   "wait 1\n\ntapnode noSuchNode\nwait 1\n",
                   "SCRIPT:3: no node 'noSuchNode' in the running scene",
                   2},
        RefusedRun{{"--script", "SCRIPT"},
                   "wait 0.1\ncapture SCRATCH/no-such-folder/x.png\n",
                   "SCRIPT:2: cannot write SCRATCH/no-such-folder/x.png",
                   1}));

// A pipe has no size to ask before reading, and `yes` never ends.
TEST_F(ProgramRun, AScriptFromAnEndlessPipeIsRefusedAtTheBound) {
    // `ends[0]` is the end to read from, `ends[1]` the end to write to.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    struct sigaction ignore = {};
    struct sigaction before = {};
    // By default, writing to a pipe that nobody reads any more kills the process, which here is
    // the test program itself. With the signal ignored, `write` returns an error instead and the
    // writer can stop. The old handling is kept in `before` and put back at the end.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &before);
    // Needs a thread of its own: a pipe holds only a limited amount, so `write` blocks until the
    // program reads. Each round offers 65536 line breaks, which are valid blank script lines, so
    // only the size can be the reason for refusal.
    std::thread writer([in = ends[1]] {
        const std::string lines(1 << 16, '\n');
        while (::write(in, lines.data(), lines.size()) > 0) {
        }
    });
    // The program inherits the descriptor under the same number, and this path opens it like a
    // file.
    const std::string script = "/dev/fd/" + std::to_string(ends[0]);
    auto args = headless();
    args.insert(args.end(), {"--script", script});
    const auto result = run(args);
    ::close(ends[0]);  // the writer's next write fails
    // Joining has to come after the read end is closed, since a writer blocked on a full pipe
    // would otherwise never return. The write end is closed last, when the thread no longer uses
    // it.
    writer.join();
    ::close(ends[1]);
    ::sigaction(SIGPIPE, &before, nullptr);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "pocket-clinic: cannot read the script " + script + ": it is larger than 16 MB\n");
}

// A valid request for help leaves standard error empty and ends with 0, even beside an argument
// that would be refused on its own.
TEST_F(ProgramRun, HelpAndVersionGoToStandardOutputWhateverElseIsGiven) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--help", "--bogus"}}) {
        const auto result = run(args);
        EXPECT_EQ(result.status, 0) << args.front();
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out.find("--set KEY=TYPE:VALUE"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("Exit status:"), std::string::npos) << result.out;
    }
    const auto version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // Only the start is compared, so the version itself may change.
    EXPECT_EQ(version.out.rfind("pocket-clinic ", 0), 0u) << version.out;
}

// /dev/full takes the file open and refuses every byte, as a full disk does.
class FullDisk : public HeadlessRun {
protected:
    void SetUp() override {
        HeadlessRun::SetUp();
        full_ = std::fopen("/dev/full", "w");
        // Skipping here leaves out the test's body, but `TearDown` still runs; that is why it
        // checks `full_` before closing it.
        if (!full_) GTEST_SKIP() << "no /dev/full here";
    }
    void TearDown() override {
        if (full_) std::fclose(full_);
        HeadlessRun::TearDown();
    }
    std::FILE* full_ = nullptr;
};

// Covers each output a run can lose: a trace file, a trace on standard output, the readable log
// that takes its place when no trace is asked for, and a record. The run is otherwise valid, so
// its status is 1 and not 2.
TEST_F(FullDisk, ALostTraceOrLogIsAFailureSaidOnceAtTheEnd) {
    struct Case {
        std::vector<std::string> args;
        // Whether the program's own standard output is connected to /dev/full for this case.
        bool toStandardOutput;
        std::string message;
    };
    for (const auto& c : std::vector<Case>{
             {{"--trace", "/dev/full"},
              false,
              "cannot write the trace to /dev/full: No space left on device"},
             {{"--trace", "-"}, true, "cannot write the trace to standard output: No space left on device"},
             {{}, true, "cannot write the log to standard output: No space left on device"},
             {{"--record", "/dev/full", "--trace", "SCRATCH/trace.jsonl"},
              false,
              "cannot write the record to /dev/full: No space left on device"}}) {
        auto args = headless();
        args.insert(args.end(), {"--seconds", "1"});
        // The trace path is not known when the table is built, so this one exact argument is
        // swapped for it. That trace can be written, which leaves the record as the only output
        // that fails.
        for (const auto& a : c.args) args.push_back(a == "SCRATCH/trace.jsonl" ? trace() : a);
        const auto result = run(args, c.toStandardOutput ? full_ : nullptr);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_EQ(result.err, "pocket-clinic: " + c.message + "\n");
    }
    // Help counts as output too: when it cannot be printed, the status is 1, although asking for
    // help normally ends with 0.
    const auto help = run({"--help"}, full_);
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.err, "pocket-clinic: cannot write to standard output: No space left on device\n");
}

TEST_F(HeadlessRun, SettingsThatCannotBeSavedAreSaidOnceWhenFoundAndOnceAtTheEndWhilePlayGoesOn) {
    namespace fs = std::filesystem;
    // `how` names the case in a failure, `spoil` prepares the folder before the run, and `reason`
    // is the system's error text expected in the message.
    struct Case {
        const char* how;
        std::function<void(const fs::path& folder)> spoil;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a folder where the file belongs, which stops even root",
         [](const fs::path& folder) { fs::create_directories(folder / "settings.json" / "in-the-way"); },
         "Is a directory"}};
    // Root may write whatever the permission bits say, so this case could not fail as intended and
    // is added for other users only.
    if (::geteuid() != 0) {
        cases.push_back({"a folder nobody may write to",
                         [](const fs::path& folder) {
                             fs::create_directories(folder);
                             // Read and execute let the program open the folder and look inside,
                             // but without write it cannot create a file there.
                             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                         },
                         "Permission denied"});
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].how);
        // Each case gets a folder of its own, so what one `spoil` leaves behind cannot affect the
        // next.
        const fs::path folder = scratch() / ("data" + std::to_string(i));
        cases[i].spoil(folder);
        auto args = withScript("wait 9\ntapnode playBtn\nwait 1\n");
        // Put after the arguments that `headless()` and `withScript()` supply; the message
        // expected below names this folder.
        args.insert(args.end(), {"--writable", folder.string()});
        const auto result = run(args);
        // Gives the owner write permission back before the checks, so that the folder can be
        // deleted whatever their outcome.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(result.status, 1);
        // The whole of standard error is this single line, however many settings the run tried to
        // save.
        EXPECT_EQ(result.err, "pocket-clinic: settings not saved to " + (folder / "settings.json").string() +
                                  " (" + cases[i].reason + "): progress was not kept\n");
        const auto lines = traceLines();
        EXPECT_LT(find(lines, {R"("ev":"scene","name":"GamePlaySceneSelection")"}), lines.size())
            << "play goes on";
        std::size_t reports = 0;
        // Each comparison adds 0 or 1, which counts the lines that report the failure.
        for (const auto& line : lines) reports += line.find("settings not saved") != std::string::npos;
        EXPECT_EQ(reports, 1u);
        // The values still change in memory: more than five store events show that the game kept
        // setting them although none could be saved.
        EXPECT_GT(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.find(R"("ev":"store")") != std::string::npos;
                                }),
                  5);
    }
}

// Unlike an unknown command, a bad message does not stop the script. It is logged with its place
// in the script and then still delivered as it stands, so the `fromJava` line is looked for after
// the log line.
TEST_F(HeadlessRun, AJavaMessageThatIsNotJsonIsLoggedWithItsScriptLineAndPlayGoesOn) {
    const auto result = run(withScript("wait 1\njava {not json\nwait 1\n"));
    EXPECT_EQ(result.status, 0) << result.err;
    const auto lines = traceLines();
    const std::size_t logged =
        find(lines, {R"({"t":1.000,"ev":"log","text":")", "play.txt:2: the java message is not JSON"});
    EXPECT_LT(logged, lines.size());
    EXPECT_LT(find(lines, {R"("ev":"fromJava","text":"{not json")"}, logged), lines.size());
}

// Some editors put these three bytes in front of UTF-8 text. If they were not skipped, the first
// command would be read as an unknown one and the run would end with status 2.
TEST_F(HeadlessRun, AScriptSavedWithAByteOrderMarkRuns) {
    const auto result = run(withScript("\xEF\xBB\xBFwait 1\n"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_LT(find(traceLines(), {R"("name":"Splash")"}), traceLines().size());
}

}  // namespace
