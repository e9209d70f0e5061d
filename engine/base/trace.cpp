/*
 * Turns events into single JSON lines and hands them to the sinks a Trace holds. emit() asks the
 * filter before composing, whereas remark() goes to its own sink and bypasses the filter; both
 * build the line through lineOf(), which reads the clock at that moment and gives 0.000 when none
 * is set.
 */
#include "engine/base/trace.h"

#include <cstdio>

#include "engine/base/json_handle.h"

namespace engine {

namespace {

constexpr size_t kDumpFlags = JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER;

std::string dump(const json_t* json) {
    JsonTextPtr text(json_dumps(json, kDumpFlags | JSON_ENCODE_ANY));
    return text ? std::string(text.get()) : std::string();
}

}  // namespace

json_t* jsonText(std::string_view text) {
    if (json_t* exact = json_stringn(text.data(), text.size())) return exact;
    std::string ascii(text);
    for (char& c : ascii)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return json_stringn(ascii.data(), ascii.size());
}

Trace::Wants alsoWanting(Trace::Wants wants, std::string_view event) {
    if (!wants) return wants;
    return [wants = std::move(wants), event = std::string(event)](std::string_view asked) {
        return asked == event || wants(asked);
    };
}

void Trace::emit(std::string_view event, json_t* fields) {
    // Ownership is taken before the tests, so the fields are freed even when nobody reads the
    // event.
    JsonPtr owned(fields);
    if (sink_ && (!wants_ || wants_(event))) sink_(lineOf(event, fields));
}

void Trace::remark(std::string_view text) {
    if (!remarkSink_) return;
    JsonPtr fields(json_object());
    json_object_set_new(fields.get(), "text", jsonText(text));
    remarkSink_(lineOf("remark", fields.get()));
}

std::string Trace::lineOf(std::string_view event, const json_t* fields) const {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", clock_ ? clock_() : 0.0);
    JsonPtr name(jsonText(event));

    std::string line = std::string("{\"t\":") + time + ",\"ev\":" + dump(name.get());
    const std::string members = json_is_object(fields) ? dump(fields) : std::string();
    // An empty object dumps as "{}", two characters, and adds nothing.
    if (members.size() > 2) {
        // The fields' own braces are dropped so their members continue this object.
        line += ',';
        line.append(members, 1, std::string::npos);
    } else {
        line += '}';
    }
    return line;
}

}  // namespace engine
