#include "desktop/trace_output.h"

#include <jansson.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace desktop {

namespace {

struct JsonDeleter {
    void operator()(json_t* json) const { json_decref(json); }
};

std::string text(json_t* event, const char* key) {
    const char* value = json_string_value(json_object_get(event, key));
    return value ? value : "";
}

std::string compact(json_t* value) {
    std::unique_ptr<char, decltype(&std::free)> dumped(json_dumps(value, JSON_COMPACT | JSON_ENCODE_ANY),
                                                       &std::free);
    return dumped ? dumped.get() : "";
}

std::string describe(std::string_view ev, json_t* event) {
    if (ev == "scene") return "scene " + text(event, "name");
    if (ev == "sound" || ev == "music") {
        return std::string(ev) + " " + text(event, "file") +
               (json_is_true(json_object_get(event, "loop")) ? ", looping" : "");
    }
    if (ev == "toJava") return "to Java: " + compact(json_object_get(event, "message"));
    if (ev == "fromJava") return "from Java: " + text(event, "text");
    if (ev == "url") return "open " + text(event, "url");
    if (ev == "capture") {
        return "capture " + text(event, "path") +
               (json_is_true(json_object_get(event, "ok")) ? "" : " failed");
    }
    return "";
}

void writeLine(std::FILE* out, const std::string& line) {
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

}  // namespace

engine::Trace::Sink rawTraceSink(std::FILE* out) {
    return [out](const std::string& line) { writeLine(out, line); };
}

engine::Trace::Sink readableTraceSink(std::FILE* out) {
    return [out](const std::string& line) {
        const std::string readable = readableLine(line);
        if (!readable.empty()) writeLine(out, readable);
    };
}

std::string readableLine(const std::string& traceLine) {
    json_error_t error;
    std::unique_ptr<json_t, JsonDeleter> event(json_loads(traceLine.c_str(), 0, &error));
    const std::string what = describe(text(event.get(), "ev"), event.get());
    if (what.empty()) return what;
    char time[32];
    std::snprintf(time, sizeof time, "%8.3f  ", json_number_value(json_object_get(event.get(), "t")));
    return time + what;
}

}  // namespace desktop
