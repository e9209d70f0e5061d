#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Resolves resource names. A name is tried under the resource root as it
// stands, then under each search path in the order they were appended, so
// "welcome.mp3" finds "sounds/welcome.mp3" once "sounds" is a search path.
// Names that climb out of the root ("..") or are absolute resolve to
// nothing: resource names come from data files.
//
// Files are read through SDL, so on Android a relative root reaches the
// APK's assets. Each answer, found or not, is remembered until the root or
// the search paths change: resources do not come and go while the game runs.
class FileSystem {
public:
    void setResourceRoot(std::string root);
    const std::string& resourceRoot() const { return root_; }
    void addSearchPath(std::string path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of an existing file, or nothing.
    std::optional<std::string> resolve(std::string_view name) const;
    bool exists(std::string_view name) const { return resolve(name).has_value(); }
    std::optional<std::string> readText(std::string_view name) const;

    // Where the game may write; made when only the folder itself is missing
    // (a missing parent is a wrong path, not one to build). Ends with '/'.
    void setWritableFolder(std::string folder);
    const std::string& writableFolder() const { return writable_; }

private:
    std::optional<std::string> search(std::string_view name) const;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::string root_ = ".";
    std::vector<std::string> searchPaths_;
    std::string writable_ = "./";
    mutable std::unordered_map<std::string, std::optional<std::string>, NameHash, std::equal_to<>> resolved_;
};

// Far above any picture, sound or scene file the game ships (a picture at
// the decoder's limits compresses well below it); a file past it is damage,
// and reading it whole could exhaust a phone's memory.
inline constexpr std::size_t kLargestResourceFile = 64 << 20;

// Everything in the file at `path` (a resolved resource or a file the game
// wrote), or nothing when it cannot be read or holds more than
// kLargestResourceFile bytes.
std::optional<std::string> readWholeFile(const std::string& path);

// A file's size and modification time, which tell a rewritten file from
// the one read before; unknown where the file cannot be asked (an Android
// asset, which cannot change while the game runs).
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const std::string& path);

// A file of the host's own (not an APK asset) read whole, but never past
// `limit` bytes, whatever it is: a pipe or a device ends the read at the
// bound as a regular file does.
struct BoundedRead {
    std::string bytes;      // at most `limit` of them
    int error = 0;          // the errno that stopped the read
    bool tooLarge = false;  // more than `limit` bytes were there
    bool complete() const { return error == 0 && !tooLarge; }
};
BoundedRead readUpTo(const std::string& path, std::size_t limit);

}  // namespace engine
