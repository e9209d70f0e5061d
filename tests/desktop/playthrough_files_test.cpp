/*
 * Runs the program headless and checks the trace it writes, one JSON object a line, in two ways.
 * The trace reference is parsed into a map from event kind to field names, and any kind or field
 * outside that map is reported. The play-through runs are also searched for the completion card
 * and for a return to level selection after it. The first test tries the comparison on handmade
 * lines, without running the program.
 */
#include "tests/support/playthrough_files.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/base/json_handle.h"
#include "tests/desktop/program_run.h"

namespace {

using desktoptest::ProgramRun;

class PlaythroughFilesTest : public ProgramRun {};

size_t lastLineWith(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    // Counts down from the end, testing before the decrement so that the unsigned index stops at
    // 0; an empty list gives npos.
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].find(a) != std::string::npos && lines[i].find(b) != std::string::npos) return i;
    return std::string::npos;
}

// docs/trace.md: each kind is a "### `kind`" heading, each of its fields a
// "| `field` |" table row below it.
std::map<std::string, std::set<std::string>> documentedEvents() {
    std::ifstream in(std::string(POCKET_SOURCE_DIR) + "/docs/trace.md");
    std::map<std::string, std::set<std::string>> kinds;
    const std::regex heading("^### `([A-Za-z]+)`"), field("^\\| `([A-Za-z]+)` \\|");
    // Points at the field set of the latest heading, and is null until the first, so earlier table
    // rows are ignored. Inserting into a std::map leaves references to its elements valid.
    std::set<std::string>* fields = nullptr;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, match, heading))
            fields = &kinds[match[1]];
        else if (fields && std::regex_search(line, match, field))
            fields->insert(match[1]);
    }
    return kinds;
}

// What the trace holds that the reference leaves out: "kind" or "kind.field".
std::set<std::string> undocumented(const std::vector<std::string>& traceLines) {
    // Parsed on the first call and reused for the rest of the process.
    static const auto documented = documentedEvents();
    std::set<std::string> missing;
    for (const auto& line : traceLines) {
        // A line that doesn't parse gives a null event. Jansson's getters pass null through, so it
        // is reported below as a line without "ev".
        const engine::JsonPtr event(json_loads(line.c_str(), 0, nullptr));
        const char* kind = json_string_value(json_object_get(event.get(), "ev"));
        if (!kind) {
            missing.insert("a line without \"ev\": " + line);
            continue;
        }
        const auto entry = documented.find(kind);
        if (entry == documented.end()) {
            // An unknown kind is reported by name alone, without its fields.
            missing.insert(kind);
            continue;
        }
        const char* key = nullptr;
        json_t* value = nullptr;
        json_object_foreach(event.get(), key, value) {
            // The keys "t" and "ev" are exempt, so the reference needs no table rows for them.
            if (std::string(key) != "t" && std::string(key) != "ev" && !entry->second.count(key))
                missing.insert(std::string(kind) + "." + key);
        }
    }
    return missing;
}

TEST(TraceReference, ListsEveryKindWithItsFields) {
    const auto kinds = documentedEvents();
    for (const char* kind : {"scene", "entered", "store", "anim", "pause", "sound", "toJava", "particle",
                             "capture", "log", "stopEffects", "musicVolume", "url", "background"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    // Compared as a whole set, so an extra documented field fails too.
    EXPECT_EQ(kinds.at("anim"), (std::set<std::string>{"file", "node", "name", "loop"}));
    EXPECT_EQ(undocumented({R"({"t":0,"ev":"sound","file":"a.mp3","loop":false})"}), std::set<std::string>{});
    // "volume" is no documented field of "sound", hence "sound.volume"; "beep" has no heading,
    // hence the bare kind.
    EXPECT_EQ(undocumented({R"({"t":0,"ev":"sound","file":"a.mp3","volume":1})", R"({"t":0,"ev":"beep"})"}),
              (std::set<std::string>{"beep", "sound.volume"}));
}

TEST_F(PlaythroughFilesTest, TheTraceReferenceListsWhatTheRunsBesideTheLevelsWrite) {
    auto args = headless();
    args.insert(args.end(),
                {"--trace", (scratch() / "trace.jsonl").string(), "--script",
                 writeFile("play.txt",
                           "wait 1\nbackground\nforeground\njava {\"calling_method_name\":\"x\"}\n"
                           "wait 8\ntapnode moreFun\nwait 1\n")});
    const Result result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    const auto lines = ProgramRun::lines(readFile(scratch() / "trace.jsonl"));
    // Shows that the script got as far as opening the link. An empty trace would otherwise pass
    // the next check, having nothing undocumented in it.
    EXPECT_NE(lastLineWith(lines, R"("ev":"url")", "market:"), std::string::npos);
    EXPECT_EQ(undocumented(lines), std::set<std::string>{}) << "docs/trace.md leaves these out";
}

TEST_F(PlaythroughFilesTest, EachPlaysItsLevelToTheCompletionCardAndBackToLevelSelection) {
    const auto files = testsupport::playthroughFiles();
    // Keeps the loop from passing because too few files were found.
    ASSERT_GE(files.size(), 2u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.path.filename().string());
        // Each play-through gets a folder named after its file without the extension, which keeps
        // the traces apart.
        const auto folder = scratch() / file.path.stem();
        std::filesystem::create_directories(folder);
        const Result result = run(file.headlessArgs(testsupport::sourceResources(), folder));
        EXPECT_EQ(result.status, 0) << result.err;

        const auto lines = ProgramRun::lines(readFile(folder / "trace.jsonl"));
        EXPECT_EQ(undocumented(lines), std::set<std::string>{}) << "docs/trace.md leaves these out";
        const size_t card = lastLineWith(lines, R"("node":"completionCard")", R"("name":"CompletionComing")");
        // Being an ASSERT, this ends the whole test, so later play-throughs are not run.
        ASSERT_NE(card, std::string::npos) << "no completion card";
        const size_t back = lastLineWith(lines, R"("ev":"entered")", R"("name":"GamePlaySceneSelection")");
        // The npos test is needed because npos is the largest size_t and would count as later than
        // the card. An entry into level selection from before the card has a smaller index and
        // fails.
        EXPECT_TRUE(back != std::string::npos && back > card) << "not back in level selection after the card";
    }
}

}  // namespace
