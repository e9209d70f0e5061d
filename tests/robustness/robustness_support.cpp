/*
 * Runs a program as a child process and turns its wait status into a verdict, with helpers for
 * options, scratch folders and a hang alarm. Constructing a ProgramProcess forks at once;
 * waitUntil() polls the child and stores the status, so exitedWith() stays false and fault() says
 * "still running" until a wait has seen the end. The child's output lands in files that
 * readWholeFile() and tailOf() can read back.
 */
#include "tests/robustness/robustness_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace robustness {

namespace {

// Filled before the alarm is armed, because a signal handler may not call snprintf; reportHang()
// only writes it out.
char hangMessage[512];

void reportHang(int) {
    const ssize_t ignored = ::write(STDERR_FILENO, hangMessage, std::strlen(hangMessage));
    (void)ignored;
    std::abort();
}

double now() {
    timespec clock{};
    ::clock_gettime(CLOCK_MONOTONIC, &clock);
    return static_cast<double>(clock.tv_sec) + static_cast<double>(clock.tv_nsec) * 1e-9;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POCKET_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define POCKET_UNDER_ASAN 1
#endif

void limitAddressSpace() {
#ifndef POCKET_UNDER_ASAN
    // ASan reserves terabytes of shadow; its own RSS limit does the job there.
    const rlimit limit{rlim_t{3} << 30, rlim_t{3} << 30};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
}

// Runs in the child, where 127 is the status fault() reads as a failed start. The descriptor dup2
// makes lacks close-on-exec, so it outlives execv while the original closes.
void redirect(int fd, const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) ::_exit(127);
    ::dup2(file, fd);
}

}  // namespace

ProgramProcess::ProgramProcess(const std::vector<std::string>& args,
                               const std::filesystem::path& outputFolder, const std::string& program)
    : folder_(outputFolder), started_(now()) {
    std::filesystem::create_directories(folder_);
    const std::string sanitizers = "exitcode=" + std::to_string(kSanitizerExit);
    pid_ = ::fork();
    if (pid_ != 0) return;
    redirect(STDOUT_FILENO, folder_ / "stdout.txt");
    redirect(STDERR_FILENO, errorFile());
    ::setenv("ASAN_OPTIONS", (sanitizers + ":hard_rss_limit_mb=3072").c_str(), 1);
    ::setenv("UBSAN_OPTIONS", (sanitizers + ":halt_on_error=1:print_stacktrace=1").c_str(), 1);
    ::setenv("LSAN_OPTIONS", sanitizers.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    limitAddressSpace();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// A child still running is killed and given ten more seconds to be reaped, so that it does not
// linger as a zombie.
ProgramProcess::~ProgramProcess() {
    if (!ended_ && pid_ > 0) {
        kill();
        waitUntil(secondsSinceStart() + 10);
    }
}

// The deadline counts from the start of the process, not from this call, and one already past
// still gets a single check. Once ended_ is set the pid has been reaped and may belong to another
// process, so neither waitpid nor kill() uses it again.
bool ProgramProcess::waitUntil(double secondsSinceStart) {
    while (!ended_) {
        const pid_t done = ::waitpid(pid_, &status_, WNOHANG);
        if (done == pid_) {
            ended_ = true;
            break;
        }
        if (done < 0 || this->secondsSinceStart() >= secondsSinceStart) break;
        ::usleep(2000);
    }
    return ended_;
}

void ProgramProcess::kill() {
    if (pid_ > 0 && !ended_) ::kill(pid_, SIGKILL);
}

double ProgramProcess::secondsSinceStart() const {
    return now() - started_;
}

bool ProgramProcess::exitedWith(int status) const {
    return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == status;
}

std::string ProgramProcess::fault() const {
    if (!ended_) return "still running";
    if (WIFSIGNALED(status_)) return std::string("killed by ") + ::strsignal(WTERMSIG(status_));
    const int status = WEXITSTATUS(status_);
    // 86 and 127 are also above 2, so they must be tested before the general case to get their own
    // words.
    if (status == kSanitizerExit) return "a sanitizer report";
    if (status == 127) return "the program could not be started";
    if (status > 2) return "exit status " + std::to_string(status);
    return {};
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string tailOf(const std::filesystem::path& path, size_t lines) {
    const std::string text = readWholeFile(path);
    size_t at = text.size();
    // Stops at newline number lines + 1 from the end, since a final newline counts too:
    // "a\nb\nc\n" with 2 lines gives "\nb\nc\n", leading newline included. A shorter file comes
    // back whole.
    for (size_t seen = 0; at > 0 && seen <= lines;)
        if (text[--at] == '\n') ++seen;
    return text.substr(at);
}

Options::Options(int argc, char** argv) : args_(argv + 1, argv + argc) {}

uint64_t Options::number(const std::string& name, uint64_t fallback) const {
    const std::string found = text(name, "");
    return found.empty() ? fallback : std::strtoull(found.c_str(), nullptr, 10);
}

std::string Options::text(const std::string& name, const std::string& fallback) const {
    // The first match wins; a name in last place has no value, so the fallback applies.
    for (size_t i = 0; i + 1 < args_.size(); ++i)
        if (args_[i] == "--" + name) return args_[i + 1];
    return fallback;
}

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern holds the real name only afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void abortIfStillRunningAfter(unsigned seconds, const std::string& what) {
    std::snprintf(hangMessage, sizeof hangMessage, "HUNG for %u s: %s\n", seconds, what.c_str());
    ::signal(SIGALRM, &reportHang);
    ::alarm(seconds);
}

}  // namespace robustness
