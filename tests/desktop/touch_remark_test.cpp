/*
 * Runs the whole program headless on a script that ends with a tap on nothing, and looks for the
 * remark about it. Without --trace, standard output must tell that the touch did nothing and which
 * action the level was waiting for. With --trace, the remark must be in neither the trace file nor
 * the output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desktop/program_run.h"

namespace {

using desktoptest::ProgramRun;

// Into level 2, past its story card, then a tap where nothing answers.
const char* const kTapOnNothing =
    "wait 8\n"
    "tapnode playBtn\n"
    "wait 1\n"
    "tapnode level_1\n"
    "wait 9\n"
    "tap 20 20\n";

class TouchRemark : public ProgramRun {
protected:
    std::vector<std::string> withScript() const {
        auto args = headless();
        args.insert(args.end(), {"--script", writeFile("play.txt", kTapOnNothing)});
        return args;
    }
};

TEST_F(TouchRemark, TheReadableLogSaysATouchDidNothingAndWhatWasArmed) {
    const auto result = run(withScript());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("touch at (20, 20) did nothing; armed: rub btn0 on dummy0\n"), std::string::npos)
        << result.out;
}

TEST_F(TouchRemark, TheJsonTraceKeepsToWhatTheGameDoes) {
    auto args = withScript();
    const std::string trace = (scratch() / "trace.jsonl").string();
    args.insert(args.end(), {"--trace", trace});
    const auto result = run(args);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string traced = readFile(trace);
    // The checks below look for text that is absent and would also pass if the script had stopped
    // early, so the level's scene must be found first.
    EXPECT_NE(traced.find("\"name\":\"GamePlaySceneScond\""), std::string::npos) << "the level was reached";
    EXPECT_EQ(traced.find("did nothing"), std::string::npos);
    EXPECT_EQ(result.out.find("did nothing"), std::string::npos);
}

}  // namespace
