#pragma once

namespace engine {

// The debug log: one printf-style line, no levels. Written to standard error
// and reported to the trace as a "log" event.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line for the readable log alone: the game's own account of what it
// made of an input ("touch at (512, 300) did nothing; ..."). It is no
// effect of the game, so neither the trace nor the debug log gets it.
void remark(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether anyone reads remarks, so that composing one can be skipped.
bool remarking();

}  // namespace engine
