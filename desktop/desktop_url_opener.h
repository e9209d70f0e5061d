#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace desktop {

// Hands an address to the desktop's handler (xdg-open) as one argument of
// its own, never through a shell: the address comes from outside. Without
// a handler the address is only logged.
class DesktopUrlOpener : public engine::UrlOpener {
public:
    explicit DesktopUrlOpener(std::string handler = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    bool open(const std::string& url) override;

private:
    // Collects handlers that have finished, without waiting for the rest.
    void reapFinished();

    std::string handler_;
    std::vector<pid_t> launched_;
};

}  // namespace desktop
