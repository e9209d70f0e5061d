#pragma once

namespace engine {

// Sends standard error to /dev/null for its lifetime. System libraries
// write their own lines while SDL probes for a device (ALSA prints eight
// when there is no card, Wayland one when it has no runtime folder) or a
// decoder reads a broken file; the caller reports the outcome once, from
// SDL's error text, after standard error is back.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

}  // namespace engine
