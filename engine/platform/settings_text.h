#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

typedef struct json_t json_t;

namespace engine {

using SettingValue = std::variant<bool, int, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// What a settings file says. A damaged file still gives every member that
// stands whole up to where the damage ends the object, and every readable
// member beside one whose key or value cannot be read, so one bad byte
// never costs the player their progress.
struct SettingsText {
    SettingValues values;
    // False when anything could not be read; `problem` then says what.
    bool whole = true;
    std::string problem;
    // The keys of the members left out, as a log line can show them.
    std::vector<std::string> dropped;
};

// A new reference; null for a text that is not UTF-8.
json_t* settingToJson(const SettingValue& value);

SettingsText parseSettingsText(std::string_view text);
// Compact JSON; nothing when a key or text is not UTF-8.
std::optional<std::string> settingsToText(const SettingValues& values);

}  // namespace engine
