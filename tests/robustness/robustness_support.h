#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace robustness {

// "--name value" options of the suites' programs, with defaults.
class Options {
public:
    Options(int argc, char** argv);
    uint64_t number(const std::string& name, uint64_t fallback) const;
    std::string text(const std::string& name, const std::string& fallback) const;

private:
    std::vector<std::string> args_;
};

// A new empty folder in the temporary folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The pocket-clinic program (or another of the suites') run as a child
// process, its output in files.
// Sanitizer reports end it with kSanitizerExit; without ASan its address
// space is bounded, so a flood fails instead of swapping the machine.
class ProgramProcess {
public:
    static constexpr int kSanitizerExit = 86;

    ProgramProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFolder,
                   const std::string& program = POCKET_CLINIC_EXE);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // True once it ended, by then or before.
    bool waitUntil(double secondsSinceStart);
    void kill();
    double secondsSinceStart() const;
    // How it ended, in words; empty for a normal exit with 0, 1 or 2.
    std::string fault() const;
    bool exitedWith(int status) const;
    std::filesystem::path errorFile() const { return folder_ / "stderr.txt"; }

private:
    std::filesystem::path folder_;
    int pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    double started_ = 0;
};

std::string readWholeFile(const std::filesystem::path& path);
// The last lines of a file, for a report.
std::string tailOf(const std::filesystem::path& path, size_t lines);

// A hang is a failure too: the process says which run hung, then aborts.
void abortIfStillRunningAfter(unsigned seconds, const std::string& what);

}  // namespace robustness
