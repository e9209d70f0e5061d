/*
 * Gives each test its own writable folder and an engine whose trace and remark lines collect in
 * the fixture. SetUp() makes the folder before restartEngine(), which puts its path in the
 * configuration. TearDown() resets the engine before the folder goes.
 */
#include "tests/support/headless_engine.h"

#include "tests/support/scratch_folder.h"

namespace testsupport {

void HeadlessEngine::SetUp() {
    writable_ = freshScratchFolder("pocket-test");
    restartEngine();
}

void HeadlessEngine::TearDown() {
    engine::Director::reset();
    std::error_code ignored;
    std::filesystem::remove_all(writable_, ignored);
}

std::string HeadlessEngine::resourceRoot() const {
    return std::string(POCKET_SOURCE_DIR) + "/resources";
}

void HeadlessEngine::restartEngine() {
    engine::EngineConfig config;
    config.resourceRoot = resourceRoot();
    config.writableFolder = writable_.string() + "/";
    // The sinks capture this fixture and append, so lines from before a restart stay until
    // clearTrace() empties the trace; remarks are kept throughout.
    config.traceSink = [this](const std::string& line) { trace_.push_back(line); };
    config.remarkSink = [this](const std::string& line) { remarks_.push_back(line); };
    engine::Director::reset(std::move(config));
}

std::vector<std::string> HeadlessEngine::traceWith(std::initializer_list<std::string> fragments) const {
    std::vector<std::string> found;
    for (const auto& line : trace_) {
        bool all = true;
        for (const auto& f : fragments) all = all && line.find(f) != std::string::npos;
        if (all) found.push_back(line);
    }
    return found;
}

}  // namespace testsupport
