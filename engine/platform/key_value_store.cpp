#include "engine/platform/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/json_handle.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace engine {

namespace {

constexpr const char* kTypeNames[] = {"bool", "int", "string"};

// Null when the value cannot be JSON (a text that is not UTF-8).
json_t* toJson(const KeyValueStore::Value& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return json_boolean(*flag);
    if (const int* number = std::get_if<int>(&value)) return json_integer(*number);
    const auto& text = std::get<std::string>(value);
    return json_stringn(text.data(), text.size());
}

// False for anything the store never writes.
bool fromJson(const json_t* json, KeyValueStore::Value& value) {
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

void syncFolder(const std::filesystem::path& folder) {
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
    syncFolder(std::filesystem::path(path).parent_path());
    return 0;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string filePath, Trace* trace) : path_(std::move(filePath)), trace_(trace) {
    load();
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

void KeyValueStore::set(std::string_view key, Value value) {
    JsonPtr jsonKey(json_stringn(key.data(), key.size()));
    JsonPtr jsonValue(toJson(value));
    if (!jsonKey || !jsonValue) {
        log("settings: \"%.*s\" not stored: keys and texts must be UTF-8", static_cast<int>(key.size()),
            key.data());
        return;
    }
    const char* type = kTypeNames[value.index()];
    values_.insert_or_assign(std::string(key), std::move(value));
    save();
    if (trace_)
        trace_->emit("store", json_pack("{s:o,s:s,s:o}", "key", jsonKey.release(), "type", type, "value",
                                        jsonValue.release()));
}

void KeyValueStore::load() {
    std::error_code ignored;
    if (!std::filesystem::exists(path_, ignored)) return;  // a first launch

    json_error_t error;
    JsonPtr document(json_load_file(path_.c_str(), JSON_ALLOW_NUL, &error));
    if (!document) {
        log("settings file %s is unreadable (%s); starting empty", path_.c_str(), error.text);
        return;
    }
    if (!json_is_object(document.get())) {
        log("settings file %s does not hold an object; starting empty", path_.c_str());
        return;
    }
    std::map<std::string, Value, std::less<>> loaded;
    const char* key;
    size_t keyLength;
    json_t* json;
    json_object_keylen_foreach(document.get(), key, keyLength, json) {
        Value value;
        if (!fromJson(json, value)) {
            log("settings file %s holds an unknown value under \"%s\"; starting empty", path_.c_str(), key);
            return;
        }
        loaded.emplace(std::string(key, keyLength), std::move(value));
    }
    values_ = std::move(loaded);
}

void KeyValueStore::save() {
    JsonPtr document(json_object());
    for (const auto& [key, value] : values_)
        json_object_setn_new(document.get(), key.data(), key.size(), toJson(value));
    JsonTextPtr text(json_dumps(document.get(), JSON_COMPACT));
    const int error = text ? replaceDurably(path_, text.get()) : ENOMEM;
    if (error == 0) {
        unsavedReason_.clear();
        return;
    }
    if (unsavedReason_.empty()) log("settings not saved to %s: %s", path_.c_str(), std::strerror(error));
    unsavedReason_ = std::strerror(error);
}

}  // namespace engine
