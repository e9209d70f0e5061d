/*
 * Turns printf-style calls into one string each and passes it on through the Director's trace;
 * log() writes to standard error first.
 */
#include "engine/base/log.h"

#include <jansson.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/director/director.h"

namespace engine {

namespace {

// Formats twice: once on a copy of args to measure, since vsnprintf uses a list up, then for real.
// The text "42" measures 2, is written into 3 bytes with its terminator and cut back to 2. An
// error or an empty result gives an empty string.
std::string format(const char* pattern, va_list args) {
    va_list measuring;
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, measuring);
    va_end(measuring);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), pattern, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

void log(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);

    std::fprintf(stderr, "%s\n", text.c_str());
    json_t* fields = json_object();
    json_object_set_new(fields, "text", jsonText(text));
    Director::get().trace().emit("log", fields);
}

void remark(const char* pattern, ...) {
    if (!remarking()) return;
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    Director::get().trace().remark(text);
}

bool remarking() {
    return Director::get().trace().remarking();
}

}  // namespace engine
