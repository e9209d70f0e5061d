#include "engine/platform/settings_text.h"

#include <climits>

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

void readMembers(const json_t* object, SettingsText& read) {
    const char* key;
    size_t keyLength;
    json_t* json;
    json_object_keylen_foreach(const_cast<json_t*>(object), key, keyLength, json) {
        SettingValue value;
        if (fromJson(json, value)) {
            read.values.insert_or_assign(std::string(key, keyLength), std::move(value));
        } else if (read.whole) {
            read.whole = false;
            read.problem = "an unknown value under \"" + std::string(key, keyLength) + "\"";
        }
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

// Member after member of the top-level object, up to the first one that
// does not stand whole. A member counts only once the comma or brace after
// it is there: "12" cut from "125" must not read as 12.
void salvageMembers(std::string_view text, SettingsText& read) {
    size_t at = skipSpace(text, 0);
    if (at >= text.size() || text[at] != '{') return;
    ++at;
    for (;;) {
        const JsonPtr key = decodeAt(text, at);
        if (!json_is_string(key.get())) return;
        at = skipSpace(text, at);
        if (at >= text.size() || text[at] != ':') return;
        ++at;
        const JsonPtr json = decodeAt(text, at);
        if (!json) return;
        at = skipSpace(text, at);
        if (at >= text.size() || (text[at] != ',' && text[at] != '}')) return;
        // A key with a NUL in it could be written but never read whole again.
        const std::string name(json_string_value(key.get()), json_string_length(key.get()));
        SettingValue value;
        if (name.find('\0') == std::string::npos && fromJson(json.get(), value))
            read.values.insert_or_assign(name, std::move(value));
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
