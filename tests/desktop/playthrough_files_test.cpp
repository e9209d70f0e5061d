#include "tests/support/playthrough_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/desktop/program_run.h"

namespace {

using desktoptest::ProgramRun;

class PlaythroughFilesTest : public ProgramRun {};

size_t lastLineWith(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].find(a) != std::string::npos && lines[i].find(b) != std::string::npos) return i;
    return std::string::npos;
}

TEST_F(PlaythroughFilesTest, EachPlaysItsLevelToTheCompletionCardAndBackToLevelSelection) {
    const auto files = testsupport::playthroughFiles();
    ASSERT_GE(files.size(), 2u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.path.filename().string());
        const auto folder = scratch() / file.path.stem();
        std::filesystem::create_directories(folder);
        const Result result = run(file.headlessArgs(testsupport::sourceResources(), folder));
        EXPECT_EQ(result.status, 0) << result.err;

        const auto lines = ProgramRun::lines(readFile(folder / "trace.jsonl"));
        const size_t card = lastLineWith(lines, R"("node":"completionCard")", R"("name":"CompletionComing")");
        ASSERT_NE(card, std::string::npos) << "no completion card";
        const size_t back = lastLineWith(lines, R"("ev":"entered")", R"("name":"GamePlaySceneSelection")");
        EXPECT_TRUE(back != std::string::npos && back > card) << "not back in level selection after the card";
    }
}

}  // namespace
