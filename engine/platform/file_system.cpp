#include "engine/platform/file_system.h"

#include <SDL.h>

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
    std::size_t size = 0;
    const std::unique_ptr<void, decltype(&SDL_free)> bytes(SDL_LoadFile(path.c_str(), &size), &SDL_free);
    if (!bytes) return std::nullopt;
    return std::string(static_cast<const char*>(bytes.get()), size);
}

}  // namespace engine
