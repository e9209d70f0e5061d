#include "engine/platform/file_system.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/base/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Resource names come from data files, so they may only name files below
// the resource folders.
bool staysInside(const fs::path& name) {
    if (name.empty() || name.has_root_name() || name.has_root_directory()) return false;
    for (const auto& part : name)
        if (part == "..") return false;
    return true;
}

// Reads past the expected size grow by this much, so a bound is never
// allocated ahead of the bytes.
constexpr std::size_t kReadChunk = 64 << 10;

// What `readSome` gives until it gives nothing, but at most `limit` + 1
// bytes: the one past the bound tells a file at the bound from a larger one.
// Every byte asked for is zeroed first, so a read asks for what it expects:
// the whole file and one byte more, then one byte to see the end.
template <class ReadSome>
std::string readBounded(std::size_t limit, std::size_t expected, ReadSome readSome) {
    std::string bytes;
    bytes.reserve(std::min(expected, limit) + 1);
    std::size_t ask = expected > 0 ? std::min(expected, limit) + 1 : kReadChunk;
    while (bytes.size() <= limit) {
        const std::size_t at = bytes.size();
        bytes.resize(std::min(at + ask, limit + 1));
        const std::size_t asked = bytes.size() - at;
        const std::size_t got = readSome(bytes.data() + at, asked);
        bytes.resize(at + got);
        if (got == 0) break;
        ask = got < asked ? 1 : kReadChunk;
    }
    return bytes;
}

bool isFile(const fs::path& path) {
#ifdef __ANDROID__
    // The APK's assets cannot be asked about, only opened.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
#else
    // Opening would also succeed on a folder.
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
#endif
}

}  // namespace

void FileSystem::setResourceRoot(std::string root) {
    root_ = root.empty() ? "." : std::move(root);
    resolved_.clear();
}

void FileSystem::addSearchPath(std::string path) {
    searchPaths_.push_back(std::move(path));
    resolved_.clear();
}

std::optional<std::string> FileSystem::resolve(std::string_view name) const {
    if (const auto known = resolved_.find(name); known != resolved_.end()) return known->second;
    return resolved_.emplace(std::string(name), search(name)).first->second;
}

std::optional<std::string> FileSystem::search(std::string_view name) const {
    const fs::path relative(name);
    if (!staysInside(relative)) return std::nullopt;
    // Normal form before asking: Android's assets know no "./".
    const fs::path root(root_);
    if (const fs::path direct = (root / relative).lexically_normal(); isFile(direct)) return direct.string();
    for (const auto& folder : searchPaths_)
        if (const fs::path found = (root / folder / relative).lexically_normal(); isFile(found))
            return found.string();
    return std::nullopt;
}

std::optional<std::string> FileSystem::readText(std::string_view name) const {
    const auto path = resolve(name);
    if (!path) return std::nullopt;
    return readWholeFile(*path);
}

void FileSystem::setWritableFolder(std::string folder) {
    if (folder.empty()) folder = "./";
    if (folder.back() != '/') folder += '/';
    std::error_code error;
    fs::create_directory(folder, error);
    if (error) log("cannot create the writable folder %s: %s", folder.c_str(), error.message().c_str());
    writable_ = std::move(folder);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> file(SDL_RWFromFile(path.c_str(), "rb"),
                                                                  &SDL_RWclose);
    if (!file) return std::nullopt;
    const Sint64 size = SDL_RWsize(file.get());
    std::string bytes =
        readBounded(kLargestResourceFile, size > 0 ? static_cast<std::size_t>(size) : 0,
                    [&](char* into, std::size_t most) { return SDL_RWread(file.get(), into, 1, most); });
    if (bytes.size() > kLargestResourceFile) return std::nullopt;
    return bytes;
}

FileStamp stampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return {std::int64_t(status.st_size),
            std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + std::int64_t(status.st_mtim.tv_nsec)};
}

BoundedRead readUpTo(const std::string& path, std::size_t limit) {
    BoundedRead read;
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                                  &std::fclose);
    if (!file) {
        read.error = errno;
        return read;
    }
    read.bytes = readBounded(
        limit, 0, [&](char* into, std::size_t most) { return std::fread(into, 1, most, file.get()); });
    if (std::ferror(file.get())) read.error = errno;
    if (read.bytes.size() > limit) {
        read.bytes.resize(limit);
        read.tooLarge = true;
    }
    return read;
}

}  // namespace engine
