#include "engine/platform/key_value_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/json_handle.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/file_system.h"
#include "engine/platform/file_writer.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTypeNames[] = {"bool", "int", "string"};

// Far above what the game stores; a file past it is damage, and reading
// all of it could exhaust the memory of a phone.
constexpr size_t kLargestSettingsFile = 4 << 20;

// The keys a damaged file lost, for its log line; a file of thousands of
// them must not make the line as long.
std::string leftOut(const std::vector<std::string>& dropped) {
    constexpr std::size_t kMostNamed = 8;
    std::string text;
    for (std::size_t i = 0; i < std::min(dropped.size(), kMostNamed); ++i)
        text += (i == 0 ? "; left out: \"" : ", \"") + dropped[i] + "\"";
    if (dropped.size() > kMostNamed) text += " and " + std::to_string(dropped.size() - kMostNamed) + " more";
    return text;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string filePath, Trace* trace) : path_(std::move(filePath)), trace_(trace) {
    load();
}

KeyValueStore::~KeyValueStore() {
    flush();
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    const auto found = values_.find(key);
    const bool* value = found == values_.end() ? nullptr : std::get_if<bool>(&found->second);
    return value ? *value : fallback;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    const int* value = found == values_.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    const std::string* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

void KeyValueStore::setBool(std::string_view key, bool value) {
    set(key, value);
}
void KeyValueStore::setInt(std::string_view key, int value) {
    set(key, value);
}
void KeyValueStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void KeyValueStore::holdWrites(bool hold) {
    holding_ = hold;
    if (!hold) flush();
}

void KeyValueStore::flush() {
    if (!unsaved_) return;
    unsaved_ = false;
    save();
}

void KeyValueStore::set(std::string_view key, Value value) {
    JsonPtr jsonKey(json_stringn(key.data(), key.size()));
    JsonPtr jsonValue(settingToJson(value));
    // jansson reads no key with a NUL in it: stored, it would damage the file.
    if (!jsonKey || !jsonValue || key.find('\0') != std::string_view::npos) {
        log("settings: \"%.*s\" not stored: keys and texts must be UTF-8, keys without NUL",
            static_cast<int>(key.size()), key.data());
        return;
    }
    const char* type = kTypeNames[value.index()];
    values_.insert_or_assign(std::string(key), std::move(value));
    if (holding_)
        unsaved_ = true;
    else
        save();
    if (trace_)
        trace_->emit("store", json_pack("{s:o,s:s,s:o}", "key", jsonKey.release(), "type", type, "value",
                                        jsonValue.release()));
}

void KeyValueStore::load() {
    std::error_code ignored;
    const fs::file_status status = fs::status(path_, ignored);
    if (!fs::exists(status)) {  // a first launch
        onDisk_ = SettingValues{};
        return;
    }

    // A pipe under the name would hold the start until someone writes to it.
    const bool isFile = fs::is_regular_file(status);
    const BoundedRead file = isFile ? readUpTo(path_, kLargestSettingsFile) : BoundedRead{};
    SettingsText read = parseSettingsText(file.bytes);
    values_ = std::move(read.values);
    if (isFile && file.complete() && read.whole) {
        onDisk_ = values_;
        return;
    }
    damaged_ = true;
    const std::string problem = !isFile           ? "not a file"
                                : file.error != 0 ? std::strerror(file.error)
                                : file.tooLarge   ? "over " + std::to_string(kLargestSettingsFile) + " bytes"
                                                  : read.problem;
    log("settings file %s is damaged (%s); %zu values read from it%s; it moves to %s.corrupt at the next "
        "save",
        path_.c_str(), problem.c_str(), values_.size(), leftOut(read.dropped).c_str(), path_.c_str());
}

void KeyValueStore::keepDamagedFile() {
    const std::string kept = path_ + ".corrupt";
    std::error_code error;
    fs::remove(kept, error);
    // A link costs no copy; some card file systems have none.
    fs::create_hard_link(path_, kept, error);
    if (error) fs::copy_file(path_, kept, fs::copy_options::overwrite_existing, error);
    if (!error) return;
    // Tried again at every save, but said once: the save's own failure is
    // what the player loses.
    if (!keepFailureReported_)
        log("settings: the damaged %s not kept: %s", path_.c_str(), error.message().c_str());
    keepFailureReported_ = true;
}

void KeyValueStore::save() {
    // The disk holds these already: a launch that writes what is stored
    // costs no write, and no wait for the disk.
    if (onDisk_ == values_) return;
    const auto text = settingsToText(values_);
    int error = ENOMEM;
    if (text) {
        if (damaged_) keepDamagedFile();
        error = replaceFile(path_, *text, WriteSync::ToDisk);
    }
    if (error == 0) {
        damaged_ = false;
        unsavedReason_.clear();
        onDisk_ = values_;
        return;
    }
    onDisk_.reset();
    if (unsavedReason_.empty()) log("settings not saved to %s: %s", path_.c_str(), std::strerror(error));
    unsavedReason_ = std::strerror(error);
}

}  // namespace engine
