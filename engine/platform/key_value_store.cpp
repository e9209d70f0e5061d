#include "engine/platform/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/json_handle.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTypeNames[] = {"bool", "int", "string"};

// Far above what the game stores; a file past it is damage, and reading
// all of it could exhaust the memory of a phone.
constexpr size_t kLargestSettingsFile = 4 << 20;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// At most `limit` bytes of the file; false with the reason when the file
// could not be read to its end.
bool readUpTo(const std::string& path, size_t limit, std::string& text, std::string& problem) {
    const FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        problem = std::strerror(errno);
        return false;
    }
    text.resize(limit + 1);
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    if (std::ferror(file.get())) {
        problem = std::strerror(errno);
        return false;
    }
    if (text.size() > limit) {
        text.resize(limit);
        problem = "over " + std::to_string(limit) + " bytes";
        return false;
    }
    return true;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A kill at any moment leaves either the old file or the new one, never a
// torn mix: the text reaches the disk under a temporary name first. Returns
// 0 or the errno of the step that failed.
int replaceDurably(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return errno;
    int error = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0 ||
        ::fsync(::fileno(file)) != 0)
        error = errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        std::remove(temporary.c_str());
        return error;
    }
    syncFolder(fs::path(path).parent_path());
    return 0;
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
    if (!fs::exists(path_, ignored)) return;  // a first launch

    std::string text;
    std::string problem;
    const bool complete = readUpTo(path_, kLargestSettingsFile, text, problem);
    SettingsText read = parseSettingsText(text);
    values_ = std::move(read.values);
    if (complete && read.whole) return;
    damaged_ = true;
    log("settings file %s is damaged (%s); %zu values read from it; it moves to %s.corrupt at the next save",
        path_.c_str(), complete ? read.problem.c_str() : problem.c_str(), values_.size(), path_.c_str());
}

void KeyValueStore::keepDamagedFile() {
    const std::string kept = path_ + ".corrupt";
    std::error_code error;
    fs::remove(kept, error);
    // A link costs no copy; some card file systems have none.
    fs::create_hard_link(path_, kept, error);
    if (error) fs::copy_file(path_, kept, fs::copy_options::overwrite_existing, error);
    if (error) log("settings: the damaged %s not kept: %s", path_.c_str(), error.message().c_str());
}

void KeyValueStore::save() {
    const auto text = settingsToText(values_);
    int error = ENOMEM;
    if (text) {
        if (damaged_) keepDamagedFile();
        error = replaceDurably(path_, *text);
    }
    if (error == 0) {
        damaged_ = false;
        unsavedReason_.clear();
        return;
    }
    if (unsavedReason_.empty()) log("settings not saved to %s: %s", path_.c_str(), std::strerror(error));
    unsavedReason_ = std::strerror(error);
}

}  // namespace engine
