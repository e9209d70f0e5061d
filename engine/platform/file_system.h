#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Resolves resource names. A name is tried under the resource root as it
// stands, then under each search path in the order they were appended, so
// "welcome.mp3" finds "sounds/welcome.mp3" once "sounds" is a search path.
// Names that climb out of the root ("..") or are absolute resolve to
// nothing: resource names come from data files.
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
    // The whole file at a full path (one already resolved, or in the
    // writable folder), or nothing.
    static std::optional<std::string> readFile(const std::string& path);

    // Where the game may write; created on demand. Ends with '/'.
    void setWritableFolder(std::string folder);
    const std::string& writableFolder() const { return writable_; }

private:
    std::string root_ = ".";
    std::vector<std::string> searchPaths_;
    std::string writable_ = "./";
};

}  // namespace engine
