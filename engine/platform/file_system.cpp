#include "engine/platform/file_system.h"

#include <filesystem>
#include <fstream>
#include <iterator>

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
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

}  // namespace

void FileSystem::setResourceRoot(std::string root) {
    root_ = root.empty() ? "." : std::move(root);
}

void FileSystem::addSearchPath(std::string path) {
    searchPaths_.push_back(std::move(path));
}

std::optional<std::string> FileSystem::resolve(std::string_view name) const {
    const fs::path relative(name);
    if (!staysInside(relative)) return std::nullopt;

    const fs::path root(root_);
    if (const fs::path direct = root / relative; isFile(direct)) return direct.lexically_normal().string();
    for (const auto& folder : searchPaths_)
        if (const fs::path found = root / folder / relative; isFile(found))
            return found.lexically_normal().string();
    return std::nullopt;
}

std::optional<std::string> FileSystem::readText(std::string_view name) const {
    const auto path = resolve(name);
    if (!path) return std::nullopt;
    return readFile(*path);
}

std::optional<std::string> FileSystem::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FileSystem::setWritableFolder(std::string folder) {
    if (folder.empty()) folder = "./";
    if (folder.back() != '/') folder += '/';
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) log("cannot create the writable folder %s: %s", folder.c_str(), error.message().c_str());
    writable_ = std::move(folder);
}

}  // namespace engine
