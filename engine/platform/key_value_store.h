#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Trace;

// The persistent settings: typed values in one flat namespace, kept as one
// JSON file in the writable folder. Every write reaches the disk before the
// call returns (a temporary file renamed over the old one), so a kill right
// after it loses nothing. A missing, empty or corrupt file reads as an empty
// store (one log line); the next write replaces it with a sound file. A
// write that cannot reach the disk is logged once, not once per write, until
// one gets through again.
class KeyValueStore {
public:
    using Value = std::variant<bool, int, std::string>;

    KeyValueStore(std::string filePath, Trace* trace);

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);

    const std::string& filePath() const { return path_; }
    // Why the latest write did not reach the disk; empty once one has.
    const std::string& unsavedReason() const { return unsavedReason_; }
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    void set(std::string_view key, Value value);
    void load();
    void save();

    std::string path_;
    Trace* trace_;
    std::map<std::string, Value, std::less<>> values_;
    std::string unsavedReason_;
};

}  // namespace engine
