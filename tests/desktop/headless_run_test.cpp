#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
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
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (std::all_of(fragments.begin(), fragments.end(),
                        [&](const std::string& f) { return lines[i].find(f) != std::string::npos; })) {
            return i;
        }
    }
    return lines.size();
}

class HeadlessRun : public ProgramRun {
protected:
    std::vector<std::string> withScript(const std::string& script) {
        auto args = headless();
        args.insert(args.end(), {"--script", writeFile("play.txt", script), "--trace", trace()});
        return args;
    }
    std::string trace() const { return (scratch() / "trace.jsonl").string(); }
    std::vector<std::string> traceLines() const { return lines(readFile(trace())); }
};

TEST_F(HeadlessRun, AScriptPlaysTheStartUpRoadAndThePlayButton) {
    const auto result = run(withScript(
        "# through the loading screen to the main menu\n"
        "wait 9\n"
        "java "
        "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"90\"}}\n"
        "tapnode playBtn\n"
        "wait 1\n"));
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = traceLines();

    const std::size_t policy = find(lines, {R"({"t":0.000,"ev":"scene","name":"Policy"})"});
    const std::size_t splash = find(lines, {R"({"t":0.400,"ev":"scene","name":"Splash"})"}, policy);
    const std::size_t menu = find(lines, {R"("ev":"scene","name":"MainMenu")"}, splash);
    const std::size_t fromJava =
        find(lines, {R"({"t":9.000,"ev":"fromJava","text":)", "returnFromBanner"}, menu);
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
    for (const auto& line : lines) EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
}

TEST_F(HeadlessRun, WithoutAScriptItRunsTheGivenGameTime) {
    auto args = headless();
    args.insert(args.end(), {"--seconds", "0.5", "--trace", trace()});
    ASSERT_EQ(run(args).status, 0);
    const auto lines = traceLines();
    EXPECT_LT(find(lines, {R"("ev":"scene","name":"Splash")"}), lines.size());
    for (const auto& line : lines) EXPECT_LE(std::atof(line.c_str() + 5), 0.5 + 1e-9) << line;
}

TEST_F(HeadlessRun, AMissingNodeFailsNamingTheLineAndKeepsTheTraceSoFar) {
    const auto result = run(withScript("wait 1\n\ntapnode noSuchNode\nwait 1\n"));
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("play.txt:3: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("noSuchNode"), std::string::npos) << result.err;
    const auto lines = traceLines();
    EXPECT_LT(find(lines, {R"({"t":0.400,"ev":"scene","name":"Splash"})"}), lines.size());
    for (const auto& line : lines) EXPECT_LE(std::atof(line.c_str() + 5), 1.0 + 1e-9) << "ran on: " << line;
}

TEST_F(HeadlessRun, AScriptThatDoesNotParseNeverStartsTheGame) {
    const auto result = run(withScript("wait 1\njump 3\n"));
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("play.txt:2: unknown command 'jump'"), std::string::npos) << result.err;
    EXPECT_TRUE(traceLines().empty());
}

TEST_F(HeadlessRun, AFailedCaptureIsAFailure) {
    const auto result =
        run(withScript("wait 0.1\ncapture " + (scratch() / "no-such-folder" / "x.png").string() + "\n"));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("play.txt:2: "), std::string::npos) << result.err;
}

TEST_F(HeadlessRun, CaptureWritesTheEmulatedScreen) {
    auto args = withScript("wait 1\ncapture " + (scratch() / "shot.png").string() + "\n");
    args.insert(args.end(), {"--size", "480x320"});
    ASSERT_EQ(run(args).status, 0);
    const auto shot = engine::decodePicture((scratch() / "shot.png").string());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width, 480);
    EXPECT_EQ(shot->height, 320);
    const auto lines = traceLines();
    EXPECT_LT(find(lines, {R"({"t":1.000,"ev":"capture")", R"("ok":true)"}), lines.size());
}

TEST_F(HeadlessRun, BackgroundStopsTheGameClockUntilForeground) {
    ASSERT_EQ(run(withScript("wait 1\nbackground\nwait 10\nforeground\nwait 0.5\n")).status, 0);
    const auto lines = traceLines();
    EXPECT_EQ(find(lines, {R"("name":"MainMenu")"}), lines.size())
        << "10 s in the background are not game time";
    for (const auto& line : lines) EXPECT_LE(std::atof(line.c_str() + 5), 1.5 + 1e-9) << line;
}

TEST_F(HeadlessRun, SetWritesTheStoreBeforeTheGameStarts) {
    auto args = headless();
    args.insert(args.end(), {"--seconds", "0", "--trace", trace(), "--set", "Unlock5=bool:true", "--set",
                             "cLevel=int:3", "--set", "adImagePath=string:x.png"});
    ASSERT_EQ(run(args).status, 0);
    const auto lines = traceLines();
    const std::size_t unlock =
        find(lines, {R"({"t":0.000,"ev":"store","key":"Unlock5","type":"bool","value":true})"});
    EXPECT_LT(unlock, find(lines, {R"("ev":"scene")"}));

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
    std::vector<std::string> args = {"--resources", std::string(POCKET_SOURCE_DIR) + "/resources",
                                     "--writable",  data().string(),
                                     "--seconds",   "0.5"};
    const auto result = run(args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_LT(find(lines(result.out), {"scene Splash"}), lines(result.out).size()) << result.out;
}

class BadArguments : public ProgramRun, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(BadArguments, ExitWithTwoAndAReason) {
    auto args = headless();
    for (const auto& a : GetParam()) args.push_back(a == "SCRATCH" ? scratch().string() : a);
    const auto result = run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("pocket-clinic: "), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Arguments, BadArguments,
                         ::testing::Values(std::vector<std::string>{"--frobnicate"},
                                           std::vector<std::string>{"--set", "a=bool:maybe"},
                                           std::vector<std::string>{"--size", "big"},
                                           std::vector<std::string>{"--seconds"},
                                           std::vector<std::string>{"--resources", "/no/such/folder"},
                                           std::vector<std::string>{"--script", "/no/such/script.txt"},
                                           std::vector<std::string>{"--trace", "/no/such/folder/trace.jsonl"},
                                           std::vector<std::string>{"--trace", "SCRATCH"}));

TEST_F(ProgramRun, HelpPrintsTheUsage) {
    const auto result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("--headless"), std::string::npos);
    EXPECT_NE(result.out.find("--set KEY=TYPE:VALUE"), std::string::npos);
}

}  // namespace
