/*
 * Checks the resource report from both ends. Through the program's command line, the repository's
 * own resources must come out complete, as text and as JSON. Through the library calls, lookups
 * gathered once from the intact resources are checked against copies that each have one thing
 * spoiled, and the report must name that thing under its screen.
 */
#include "desktop/resource_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/program_run.h"
#include "tests/support/playthrough_files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using desktoptest::ProgramRun;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Replaces every match of `pattern` in the file.
void edit(const fs::path& path, const std::string& pattern, const std::string& replacement) {
    const std::string text = read(path);
    const std::string edited = std::regex_replace(text, std::regex(pattern), replacement);
    // Catches a pattern that no longer matches, which would leave the copy undamaged; a file that
    // can't be read ends here too, since both strings are then empty. The ASSERT returns from this
    // function only, so the calling test carries on.
    ASSERT_NE(edited, text) << pattern << " in " << path;
    write(path, edited);
}

TEST_F(ProgramRun, CheckResourcesFindsTheStandInsCompleteAndSaysSoAsJsonToo) {
    const auto text = run({"--check-resources"});
    EXPECT_EQ(text.status, 0) << text.out << text.err;
    EXPECT_NE(text.out.find(" is complete: all "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" of 10 screens and levels found and usable"), std::string::npos) << text.out;

    const auto json = run({"--check-resources", "--json"});
    EXPECT_EQ(json.status, 0);
    // Only fragments are compared, so the rest of the JSON may change freely.
    for (const char* part :
         {R"("complete": true)", R"("screen": "GamePlaySceneFourth")", R"("problems": [])"})
        EXPECT_NE(json.out.find(part), std::string::npos) << part << " in " << json.out;
}

// A copy of the stand-ins with one thing taken out or broken, and the line
// the report must give for it.
struct Damage {
    const char* what;
    std::function<void(const fs::path& resources)> spoil;
    // The start of the expected line, written as "screen: problem". It may stop before details
    // that vary, such as a parser's message.
    std::string line;
};

// Holds the lookups shared by the whole suite and a scratch folder for each test. The lookups come
// from intact resources, so they still ask for whatever a damaged copy lacks.
class DamagedResources : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<fs::path> scripts;
        // Gathers from the level 4 and level 6 scripts alone. The damages below expect lines for
        // just two screens, GamePlaySceneFourth and GamePlayScenelast, so a damage to another
        // screen may need its script let in here.
        for (const auto& script :
             desktop::gatheringScripts(fs::path(POCKET_SOURCE_DIR) / "tools/playthroughs"))
            if (script.filename().string().starts_with("level4") ||
                script.filename().string().starts_with("level6"))
                scripts.push_back(script);
        gathered_ = new desktop::GatheredLookups(
            desktop::gatherLookups(testsupport::sourceResources().string(), scripts));
    }
    static void TearDownTestSuite() {
        delete gathered_;
        gathered_ = nullptr;
    }
    void SetUp() override { scratch_ = testsupport::freshScratchFolder("pocket-check"); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    static desktop::GatheredLookups* gathered_;
    fs::path scratch_;
};
desktop::GatheredLookups* DamagedResources::gathered_ = nullptr;

TEST_F(DamagedResources, EachMissingOrBrokenThingIsNamedUnderItsScreen) {
    // The message is evaluated only on failure, when there is a first stop to print.
    ASSERT_TRUE(gathered_->stops.empty()) << gathered_->stops.front();
    // Each entry breaks one file in one way. Removing a file and filling it with the wrong content
    // are separate cases because the report words them differently: "missing" against, say, "not a
    // PNG file".
    const std::vector<Damage> damages = {
        {"a child taken out",
         [](const fs::path& r) {
             // Renames the child rather than deleting it, so the file stays valid JSON and only
             // the lookup by name fails. The closing quote in the pattern keeps longer names such
             // as "dummy50" out of the match.
             edit(r / "scenes/FourthScene.csb", R"("name": ?"dummy5")", R"("name":"dummy55")");
         },
         R"(GamePlaySceneFourth: FourthScene.csb has no child "dummy5")"},
        {"an animation renamed",
         [](const fs::path& r) {
             edit(r / "scenes/FourthScene.csb", R"("name": ?"CutterWorking")", R"("name":"CutterWorks")");
         },
         R"(GamePlaySceneFourth: FourthScene.csb has no animation "CutterWorking")"},
        {"a picture that is no PNG",
         [](const fs::path& r) { write(r / "misc/fourthScene/room.png", "GIF89a"); },
         "GamePlaySceneFourth: fourthScene/room.png: not a PNG file"},
        {"a frame picture taken out",
         [](const fs::path& r) { fs::remove(r / "misc/fourthScene/face_ouch.png"); },
         "GamePlaySceneFourth: fourthScene/face_ouch.png: missing (frame 240 of FourthSceneGirl.csb)"},
        {"a sound taken out", [](const fs::path& r) { fs::remove(r / "sounds/x-ray.mp3"); },
         "GamePlaySceneFourth: sounds/x-ray.mp3: missing"},
        {"a sound that does not open",
         [](const fs::path& r) { write(r / "sounds/injection.mp3", std::string(64, '\x7f')); },
         "GamePlaySceneFourth: sounds/injection.mp3: does not open as a sound ("},
        {"a nested scene file taken out",
         [](const fs::path& r) { fs::remove(r / "scenes/FourthSceneGirl.csb"); },
         "GamePlaySceneFourth: FourthSceneGirl.csb: missing"},
        {"a scene file that is no JSON",
         [](const fs::path& r) { write(r / "scenes/FourthBonejoining.csb", "{"); },
         "GamePlaySceneFourth: FourthBonejoining.csb: not JSON: "},
        {"a particle file that is no property list",
         [](const fs::path& r) { write(r / "particles/tinyExp.plist", "<plist"); },
         "GamePlaySceneFourth: particles/tinyExp.plist: not a particle property list"},
        {"a frame the game pauses at cut off the timeline",
         [](const fs::path& r) {
             // Takes the comma before the entry along with it, so the array stays valid JSON. With
             // the entry for frame 140 gone, the timeline ends at 130, as the expected line says.
             edit(r / "scenes/lastSceneStoneSelection.csb", R"(,\s*\[\s*140,\s*0\.6,\s*0\.6\s*\])", "");
         },
         "GamePlayScenelast: lastSceneStoneSelection.csb has no frame 140 (its timeline ends at frame 130)"},
        {"a chain only another choice shows",
         [](const fs::path& r) { fs::remove(r / "misc/stoneSelection/chain/4.png"); },
         "GamePlayScenelast: stoneSelection/chain/4.png: missing"},
        {"a stone only another choice shows",
         [](const fs::path& r) { fs::remove(r / "misc/stoneSelection/PolishStone/5.png"); },
         "GamePlayScenelast: stoneSelection/PolishStone/5.png: missing"},
        {"an earring on the page no play-through opens",
         [](const fs::path& r) { fs::remove(r / "misc/stoneSelection/AppledItem1/2.png"); },
         "GamePlayScenelast: stoneSelection/AppledItem1/2.png: missing"},
        {"a hand item only another choice shows",
         [](const fs::path& r) { fs::remove(r / "misc/stoneSelection/AppledItem2/3.png"); },
         "GamePlayScenelast: stoneSelection/AppledItem2/3.png: missing"},
    };
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(damages[i].what);
        // Every damage gets its own full copy, named by its index, so that one damage can't hide
        // or cause the problem expected of another.
        const fs::path copy = scratch_ / std::to_string(i);
        fs::copy(testsupport::sourceResources(), copy, fs::copy_options::recursive);
        damages[i].spoil(copy);
        std::string said;
        bool found = false;
        // The same lookups serve every round; only the folder they are checked against changes.
        for (const auto& problem : desktop::checkLookups(*gathered_, copy.string())) {
            const std::string line = problem.screen + ": " + problem.text;
            said += line + "\n";
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            // For example, "does not open as a sound (" matches whatever reason follows the
            // bracket. Other problems in the report don't fail the test, as one damage may cause
            // several.
            found = found || line.rfind(damages[i].line, 0) == 0;
        }
        // Prints the whole report on failure, to show whether the problem was worded differently
        // or not found at all.
        EXPECT_TRUE(found) << "expected " << damages[i].line << "\ngot\n" << said;
    }
}

}  // namespace
