#pragma once

namespace engine {

// The debug log: one printf-style line, no levels. Written to standard error
// and reported to the trace as a "log" event.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
