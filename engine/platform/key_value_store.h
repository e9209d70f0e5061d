#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/settings_text.h"

namespace engine {

class Trace;

// The persistent settings: typed values in one flat namespace, kept as one
// JSON file in the writable folder. The file is only ever replaced whole (a
// temporary file renamed over the old one), so a kill at any moment leaves
// either the old contents or the new ones.
//
// Each write reaches the disk before the call returns, unless writes are
// held: then they wait in memory, where reads see them at once, until
// flush(). The director holds them while its frame loop runs and flushes at
// the end of every frame, so the dozen keys a scene change writes cost one
// replace, and a kill after that frame loses none of them. Writes that
// leave the values as the file holds them cost no replace at all.
//
// A missing file is an empty store. A file that cannot be read whole (one
// log line) keeps every value that can still be read from it, and is kept
// beside as "<name>.corrupt" before the next save replaces it. A save that
// cannot reach the disk is logged once, not once per save, until one gets
// through again; a damaged file that cannot be kept, once. Nothing is
// written through a link planted beside the file (see file_writer.h).
class KeyValueStore {
public:
    using Value = SettingValue;

    KeyValueStore(std::string filePath, Trace* trace);
    ~KeyValueStore();  // saves what is held
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);

    // Letting go saves what is held.
    void holdWrites(bool hold);
    bool holdsWrites() const { return holding_; }
    // Saves the writes held since the last save, if any.
    void flush();

    const std::string& filePath() const { return path_; }
    // Why the latest save did not reach the disk; empty once one has.
    const std::string& unsavedReason() const { return unsavedReason_; }
    const SettingValues& values() const { return values_; }

private:
    void set(std::string_view key, Value value);
    void load();
    void save();
    void keepDamagedFile();

    std::string path_;
    Trace* trace_;
    SettingValues values_;
    // What the file holds, as far as this store knows; unknown after a
    // save that failed or a load of a damaged file.
    std::optional<SettingValues> onDisk_;
    bool holding_ = false;
    bool unsaved_ = false;
    bool damaged_ = false;  // the file on disk is still the one that could not be read
    bool keepFailureReported_ = false;
    std::string unsavedReason_;
};

}  // namespace engine
