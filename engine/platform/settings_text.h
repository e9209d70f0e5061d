#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

typedef struct json_t json_t;

namespace engine {

using SettingValue = std::variant<bool, int, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// What a settings file says. A damaged file still gives every member that
// stands whole before the damage and every readable value beside an
// unreadable one, so one bad byte never costs the player their progress.
struct SettingsText {
    SettingValues values;
    // False when anything could not be read; `problem` then says what.
    bool whole = true;
    std::string problem;
};

// A new reference; null for a text that is not UTF-8.
json_t* settingToJson(const SettingValue& value);

SettingsText parseSettingsText(std::string_view text);
// Compact JSON; nothing when a key or text is not UTF-8.
std::optional<std::string> settingsToText(const SettingValues& values);

}  // namespace engine
