/*
 * Helpers between JNI and the engine's C++ side: they find the thread's environment, look up
 * static methods, clear exceptions and turn Java strings into standard UTF-8. The conversion reads
 * UTF-16 units and joins surrogate pairs before it writes bytes. The exception helpers leave
 * nothing pending, because most JNI calls may not be made while an exception is.
 */
#include "jni_support.h"

#include <cstdio>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace pocketandroid {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Callers pass no surrogates and nothing above 0x10FFFF; the last branch writes four bytes without
// checking. U+20AC, for example, takes the third branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    const auto byte = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

}  // namespace

JNIEnv* currentEnv(JavaVM* vm) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

jmethodID findStaticMethod(JNIEnv* env, jclass owner, const char* name, const char* signature) {
    const jmethodID method = env->GetStaticMethodID(owner, name, signature);
    if (!method) env->ExceptionClear();
    return method;
}

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    // Printing comes first: once the exception is cleared there is nothing left to describe.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

std::optional<std::string> utf8Of(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    // Copied out, so the VM neither allocates nor pins anything for it.
    std::vector<jchar> units(static_cast<std::size_t>(env->GetStringLength(text)));
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. `++i` consumes the low
            // half, so the loop does not meet it again as a lone surrogate.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else {
            appendUtf8(out, isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacement : unit);
        }
    }
    return out;
}

void logOutsideTheEngine(const std::string& line) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_WARN, "PocketClinic", line.c_str());
#else
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

}  // namespace pocketandroid
