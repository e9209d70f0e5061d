/*
 * Turns JSON trace lines into log lines and writes them to a stdio stream. Each sink holds a copy
 * of its LineOutput, and the copies share one State, so they write to the same file and fall
 * silent together after the first error. The readable sink parses a line, looks its event name up
 * in a table and lets the entry compose the text; an event without an entry becomes an empty
 * string, which the sink drops.
 */
#include "desktop/trace_output.h"

#include <jansson.h>

#include <cerrno>
#include <string_view>

#include "engine/base/json_handle.h"

namespace desktop {

namespace {

// A null event, a missing key and a value that is not a string all give "", because Jansson's
// getters pass null along.
std::string text(json_t* event, const char* key) {
    const char* value = json_string_value(json_object_get(event, key));
    return value ? value : "";
}

// JSON_ENCODE_ANY lets a bare string or number through, not just an object or array. A missing
// value dumps to null and gives "".
std::string compact(json_t* value) {
    const engine::JsonTextPtr dumped(json_dumps(value, JSON_COMPACT | JSON_ENCODE_ANY));
    return dumped ? dumped.get() : "";
}

std::string soundLine(std::string_view ev, json_t* event) {
    return std::string(ev) + " " + text(event, "file") +
           (json_is_true(json_object_get(event, "loop")) ? ", looping" : "");
}

std::string eventName(std::string_view ev, json_t*) {
    return std::string(ev);
}

// Every event the readable log shows, and how.
struct ReadableEvent {
    std::string_view event;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    std::string (*describe)(std::string_view ev, json_t* event);
};
const ReadableEvent kReadableEvents[] = {
    {"scene", [](std::string_view, json_t* event) { return "scene " + text(event, "name"); }},
    {"remark", [](std::string_view, json_t* event) { return text(event, "text"); }},
    {"sound", soundLine},
    {"music", soundLine},
    {"toJava",
     [](std::string_view, json_t* event) { return "to Java: " + compact(json_object_get(event, "message")); }},
    {"fromJava", [](std::string_view, json_t* event) { return "from Java: " + text(event, "text"); }},
    {"url", [](std::string_view, json_t* event) { return "open " + text(event, "url"); }},
    {"background", eventName},
    {"foreground", eventName},
    {"capture",
     [](std::string_view, json_t* event) {
         return "capture " + text(event, "path") + (json_is_true(json_object_get(event, "ok")) ? "" : " failed");
     }},
};

const ReadableEvent* readableOf(std::string_view ev) {
    for (const ReadableEvent& readable : kReadableEvents)
        if (readable.event == ev) return &readable;
    return nullptr;
}

std::string describe(std::string_view ev, json_t* event) {
    const ReadableEvent* readable = readableOf(ev);
    return readable ? readable->describe(ev, event) : "";
}

}  // namespace

LineOutput::LineOutput(std::FILE* file) : state_(std::make_shared<State>(State{file})) {}

void LineOutput::write(const std::string& line) const {
    State& state = *state_;
    // A trace with a hole in it would mislead more than one that stops.
    if (state.error != 0) return;
    // Cleared so that an old errno is not taken for the cause of this failure.
    errno = 0;
    // The flush belongs to the check: a buffered fputs can succeed while the disk is already full.
    const bool written = std::fputs(line.c_str(), state.file) >= 0 && std::fputc('\n', state.file) != EOF &&
                         std::fflush(state.file) == 0;
    // EIO stands in when the library set no errno, since an error of 0 would read as success.
    if (!written) state.error = errno ? errno : EIO;
}

engine::Trace::Sink LineOutput::rawTraceSink() const {
    return [output = *this](const std::string& line) { output.write(line); };
}

engine::Trace::Sink LineOutput::readableTraceSink() const {
    return [output = *this](const std::string& line) {
        const std::string readable = readableLine(line);
        if (!readable.empty()) output.write(readable);
    };
}

bool readableEvent(std::string_view event) {
    return readableOf(event) != nullptr;
}

std::string readableLine(const std::string& traceLine) {
    json_error_t error;
    // A line that does not parse gives a null event, hence an empty name, no table entry and an
    // empty result.
    const engine::JsonPtr event(json_loads(traceLine.c_str(), 0, &error));
    const std::string what = describe(text(event.get(), "ev"), event.get());
    if (what.empty()) return what;
    char time[32];
    // A time of 1.5 becomes "   1.500" and two spaces, so the texts line up. A missing time prints
    // as 0.
    std::snprintf(time, sizeof time, "%8.3f  ", json_number_value(json_object_get(event.get(), "t")));
    return time + what;
}

}  // namespace desktop
