#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director/director.h"

namespace testsupport {

// A fresh headless engine per test: fixed-step clock, recording audio, a
// scratch writable folder, and the trace and the remarks kept as lines.
class HeadlessEngine : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the engine (keeping the writable folder), as a relaunch does.
    void restartEngine();
    virtual std::string resourceRoot() const;

    engine::Director& director() { return engine::Director::get(); }
    const std::vector<std::string>& traceLines() const { return trace_; }
    // Trace lines that contain every one of the given fragments.
    std::vector<std::string> traceWith(std::initializer_list<std::string> fragments) const;
    void clearTrace() { trace_.clear(); }
    // The readable log's remarks ("touch at ... did nothing; ..."), as their JSON lines.
    const std::vector<std::string>& remarkLines() const { return remarks_; }
    const std::filesystem::path& writable() const { return writable_; }

private:
    std::filesystem::path writable_;
    std::vector<std::string> trace_;
    std::vector<std::string> remarks_;
};

}  // namespace testsupport
