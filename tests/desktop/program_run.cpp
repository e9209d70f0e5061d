/*
 * Calls desktop::runProgram inside the test process and hands back its status and output as
 * strings. Each test gets a fresh scratch folder, and teardown resets the director before deleting
 * it.
 */
#include "tests/desktop/program_run.h"

#include <fstream>
#include <sstream>

#include "desktop/program.h"
#include "engine/director/director.h"
#include "tests/support/scratch_folder.h"

namespace desktoptest {

namespace {

std::string resources() {
    return std::string(POCKET_SOURCE_DIR) + "/resources";
}

std::string contents(std::FILE* file) {
    // Writing left the position at the end of the file, so reading has to start over.
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

}  // namespace

void ProgramRun::SetUp() {
    scratch_ = testsupport::freshScratchFolder("pocket-desktop");
}

void ProgramRun::TearDown() {
    // The program ran in this process, so its director would otherwise outlive the test.
    engine::Director::reset();
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

std::string ProgramRun::writeFile(const std::string& name, const std::string& text) const {
    const auto path = scratch_ / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

std::string ProgramRun::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ProgramRun::lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> ProgramRun::headless() const {
    return {"--headless", "--resources", resources(), "--writable", data().string()};
}

ProgramRun::Result ProgramRun::run(const std::vector<std::string>& args, std::FILE* out) const {
    // With a caller's stream, result.out stays empty and closing the stream is left to the caller.
    std::FILE* captured = out ? nullptr : std::tmpfile();
    std::FILE* err = std::tmpfile();
    Result result;
    result.status = desktop::runProgram(args, resources(), out ? out : captured, err);
    if (captured) {
        result.out = contents(captured);
        std::fclose(captured);
    }
    result.err = contents(err);
    std::fclose(err);
    return result;
}

}  // namespace desktoptest
