/*
 * Starts the handler as a child process with the address as its one argument, and keeps the
 * child's pid until its exit has been collected. Opening an address and destroying the opener both
 * collect the children that have finished, and neither waits for one still running.
 */
#include "desktop/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/base/log.h"

extern char** environ;

namespace desktop {

DesktopUrlOpener::DesktopUrlOpener(std::string handler) : handler_(std::move(handler)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    reapFinished();
}

bool DesktopUrlOpener::open(const std::string& url) {
    reapFinished();
    // A leading dash would reach the handler as an option, not an address.
    if (url.empty() || url.front() == '-') {
        engine::log("not opening the address \"%s\"", url.c_str());
        return false;
    }
    std::string program = handler_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failure != 0) {
        engine::log("no handler for addresses (%s: %s); would open %s", program.c_str(),
                    std::strerror(failure), url.c_str());
        return false;
    }
    launched_.push_back(child);
    return true;
}

void DesktopUrlOpener::reapFinished() {
    // With WNOHANG, waitpid gives 0 for a child still running, which stays listed. A pid
    // (collected) or -1 (error) takes it off.
    std::erase_if(launched_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace desktop
