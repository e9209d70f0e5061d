#include "engine/platform/settings_text.h"

#include <climits>
#include <cstdio>

#include "engine/base/json_handle.h"

namespace engine {

namespace {

// False for anything the store never writes.
bool fromJson(const json_t* json, SettingValue& value) {
    if (json_is_boolean(json)) {
        value.emplace<bool>(json_is_true(json));
    } else if (json_is_integer(json)) {
        const json_int_t number = json_integer_value(json);
        if (number < INT_MIN || number > INT_MAX) return false;
        value.emplace<int>(static_cast<int>(number));
    } else if (json_is_string(json)) {
        value.emplace<std::string>(json_string_value(json), json_string_length(json));
    } else {
        return false;
    }
    return true;
}

// A key as the log shows it: bytes that could break the line escaped.
std::string shownKey(std::string_view key) {
    std::string shown;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            shown += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown;
}

void readMembers(const json_t* object, SettingsText& read) {
    const char* key;
    size_t keyLength;
    json_t* json;
    json_object_keylen_foreach(const_cast<json_t*>(object), key, keyLength, json) {
        SettingValue value;
        if (fromJson(json, value)) {
            read.values.insert_or_assign(std::string(key, keyLength), std::move(value));
            continue;
        }
        if (read.whole) read.problem = "an unknown value under \"" + shownKey({key, keyLength}) + "\"";
        read.whole = false;
        read.dropped.push_back(shownKey({key, keyLength}));
    }
}

size_t skipSpace(std::string_view text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at;
}

// The one JSON value that starts at `at` (after any space), with `at` moved
// past it; null where none stands whole.
JsonPtr decodeAt(std::string_view text, size_t& at) {
    json_error_t error;
    JsonPtr value(json_loadb(text.data() + at, text.size() - at,
                             JSON_DECODE_ANY | JSON_DISABLE_EOF_CHECK | JSON_ALLOW_NUL, &error));
    if (value) at += static_cast<size_t>(error.position);
    return value;
}

// Past a value that starts at `at` by its shape alone, for one jansson
// cannot read (a number too big, a text that is not UTF-8): a string to its
// closing quote, an object or array to its closing bracket, anything else
// up to the next space or delimiter. npos when it never ends.
size_t skipUnreadable(std::string_view text, size_t at) {
    int depth = 0;
    bool inString = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
            if (!inString && depth == 0) return at + 1;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) return at;
            if (--depth == 0) return at + 1;
        } else if (depth == 0 && (c == ',' || c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            return at;
        }
    }
    return std::string_view::npos;
}

// The key or value that starts at `at`, with `at` moved past it, read or
// not; false when even its shape does not end.
bool takeToken(std::string_view text, size_t& at, JsonPtr& json) {
    at = skipSpace(text, at);
    const size_t start = at;
    json = decodeAt(text, at);
    if (json) return true;
    at = skipUnreadable(text, start);
    return at != std::string_view::npos;
}

// A key's name as it reads, or, for one that does not, its text between
// the quotes.
std::string keyName(const json_t* key, std::string_view text) {
    if (json_is_string(key)) return std::string(json_string_value(key), json_string_length(key));
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

// Member after member of the top-level object, up to where the object
// stops standing whole; a member whose key or value cannot be read is
// dropped alone. A member counts only once the comma or brace after it is
// there: "12" cut from "125" must not read as 12.
void salvageMembers(std::string_view text, SettingsText& read) {
    size_t at = skipSpace(text, 0);
    if (at >= text.size() || text[at] != '{') return;
    ++at;
    for (;;) {
        JsonPtr key;
        const size_t keyStart = skipSpace(text, at);
        if (!takeToken(text, at, key)) return;
        const std::string name = keyName(key.get(), text.substr(keyStart, at - keyStart));
        at = skipSpace(text, at);
        if (at >= text.size() || text[at] != ':') return;
        ++at;
        JsonPtr json;
        if (!takeToken(text, at, json)) return;
        at = skipSpace(text, at);
        if (at >= text.size() || (text[at] != ',' && text[at] != '}')) return;
        // A key with a NUL in it could be written but never read whole again.
        SettingValue value;
        if (json_is_string(key.get()) && name.find('\0') == std::string::npos && json &&
            fromJson(json.get(), value))
            read.values.insert_or_assign(name, std::move(value));
        else
            read.dropped.push_back(shownKey(name));
        if (text[at] == '}') return;
        ++at;
    }
}

}  // namespace

json_t* settingToJson(const SettingValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return json_boolean(*flag);
    if (const int* number = std::get_if<int>(&value)) return json_integer(*number);
    const auto& text = std::get<std::string>(value);
    return json_stringn(text.data(), text.size());
}

SettingsText parseSettingsText(std::string_view text) {
    SettingsText read;
    json_error_t error;
    const JsonPtr document(json_loadb(text.data(), text.size(), JSON_ALLOW_NUL, &error));
    if (json_is_object(document.get())) {
        readMembers(document.get(), read);
        return read;
    }
    read.whole = false;
    read.problem = document ? "no object" : error.text;
    salvageMembers(text, read);
    return read;
}

std::optional<std::string> settingsToText(const SettingValues& values) {
    const JsonPtr document(json_object());
    for (const auto& [key, value] : values) {
        if (json_object_setn_new(document.get(), key.data(), key.size(), settingToJson(value)) != 0)
            return std::nullopt;
    }
    const JsonTextPtr text(json_dumps(document.get(), JSON_COMPACT));
    if (!text) return std::nullopt;
    return std::string(text.get());
}

}  // namespace engine
