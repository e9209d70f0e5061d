#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/picture_decoder.h"

namespace engine {

// Decoded pixels of picture files, kept below the texture cache so that
// emptying that (which every scene does) costs no decode the next time.
// A file is known by its path, size and modification time: a rewritten
// file is decoded afresh, an unchanged one never again. Bounded in bytes;
// the least recently used go first. Textures share the bytes, so what a
// texture still holds stays alive after the cache has let it go.
class PixelCache {
public:
    static constexpr std::size_t kDefaultMostBytes = std::size_t(64) << 20;

    explicit PixelCache(std::size_t mostBytes = kDefaultMostBytes) : mostBytes_(mostBytes) {}

    // The file's pixels; nothing, with one log line, when it cannot be read
    // or decoded.
    std::optional<DecodedPicture> load(const std::string& path);
    // Decodes those of the files not held yet on a few threads at once, so
    // the loads that follow find them. Silent: a file that cannot be read,
    // decoded or decoded cleanly is left to its load, which logs as usual.
    void preload(const std::vector<std::string>& paths);
    // Pixels just written to `path` by the engine itself (a capture), kept
    // under the file's new size and time, so the next load takes them.
    void put(const std::string& path, const DecodedPicture& picture);
    void clear();
    void setMostBytes(std::size_t mostBytes);

    // The files held, the most recently used first.
    std::vector<std::string> paths() const { return {newestFirst_.begin(), newestFirst_.end()}; }
    std::size_t bytes() const { return bytes_; }
    std::size_t decodes() const { return decodes_; }
    // Of those, the ones load() made: pictures no preload saw coming.
    std::size_t decodesOneByOne() const { return decodesOneByOne_; }

private:
    // Size and modification time; unknown where the file cannot be asked
    // (an Android asset, which cannot change while the game runs).
    struct Stamp {
        std::int64_t size = -1;
        std::int64_t modifiedNanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        DecodedPicture picture;
        std::list<std::string>::iterator age;
    };
    static Stamp stampOf(const std::string& path);
    bool holds(const std::string& path, Stamp stamp) const;
    void keep(const std::string& path, Stamp stamp, const DecodedPicture& picture);
    void forget(std::unordered_map<std::string, Entry>::iterator entry);
    void trim();

    std::size_t mostBytes_;
    std::size_t bytes_ = 0;
    std::size_t decodes_ = 0;
    std::size_t decodesOneByOne_ = 0;
    std::list<std::string> newestFirst_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
