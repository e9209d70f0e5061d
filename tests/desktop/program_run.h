#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {

// Runs the pocket-clinic program in this process with a scratch folder for
// its scripts, trace and writable data.
class ProgramRun : public ::testing::Test {
protected:
    struct Result {
        int status = -1;
        std::string out;
        std::string err;
    };

    void SetUp() override;
    void TearDown() override;

    std::filesystem::path scratch() const { return scratch_; }
    std::filesystem::path data() const { return scratch_ / "data"; }
    std::string writeFile(const std::string& name, const std::string& text) const;
    static std::string readFile(const std::filesystem::path& path);
    static std::vector<std::string> lines(const std::string& text);

    // The arguments every headless run here shares: the repository's
    // resources and the scratch writable folder.
    std::vector<std::string> headless() const;
    // Standard output goes to `out` when given (a full disk, say).
    Result run(const std::vector<std::string>& args, std::FILE* out = nullptr) const;

private:
    std::filesystem::path scratch_;
};

}  // namespace desktoptest
