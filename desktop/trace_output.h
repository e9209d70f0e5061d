#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/trace.h"

namespace desktop {

// A file the run writes lines to, flushed line by line so that a run that
// fails or is killed still leaves what happened up to then. It remembers
// the first line that did not get out (a full disk, a closed pipe), so the
// run can say so instead of reporting success.
class LineOutput {
public:
    explicit LineOutput(std::FILE* file);

    void write(const std::string& line) const;
    // The errno of the first line that did not get out; 0 while all did.
    int error() const { return state_->error; }

    // Every trace line as it is.
    engine::Trace::Sink rawTraceSink() const;
    // The events a newcomer wants to see (scenes, sounds, messages to and
    // from the Java side, addresses, captures, background and foreground),
    // one readable line each.
    engine::Trace::Sink readableTraceSink() const;

private:
    struct State {
        std::FILE* file;
        int error = 0;
    };
    // Shared with the sinks, which the engine keeps as copies.
    std::shared_ptr<State> state_;
};

// Empty for an event the readable log leaves out.
std::string readableLine(const std::string& traceLine);
// Whether the readable log shows the event, so that the others need not be composed.
bool readableEvent(std::string_view event);

}  // namespace desktop
