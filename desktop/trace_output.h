#pragma once

#include <cstdio>
#include <string>

#include "engine/base/trace.h"

namespace desktop {

// Every trace line as it is, flushed at once, so a run that fails or is
// killed still leaves what happened up to then.
engine::Trace::Sink rawTraceSink(std::FILE* out);

// The events a newcomer wants to see (scenes, sounds, messages to and from
// the Java side, addresses, captures), one readable line each.
engine::Trace::Sink readableTraceSink(std::FILE* out);
// Empty for an event the readable log leaves out.
std::string readableLine(const std::string& traceLine);

}  // namespace desktop
