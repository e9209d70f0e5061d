#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes into folders where anyone might have planted a file or a link
// first (the writable folder): bytes always go into a file created fresh,
// exclusively, beside the target, and only then take the target's name. A
// link planted under either name is replaced or refused, never written
// through, and a kill at any moment leaves the old file or the new one,
// never a torn one. Both return 0 or the errno of the step that failed.

enum class WriteSync {
    ToDisk,  // the bytes and the new name reach the disk before the call returns
    Cached,  // the system writes them when it likes: safe from a kill, not from power loss
};

// Replaces the file at `path` (or a link there) whole; EISDIR or EINVAL
// for a folder, device or pipe of that name, which stays as it is.
int replaceFile(const std::string& path, std::string_view bytes, WriteSync sync);

// Creates `path`, EEXIST when anything, a dangling link too, already has the name.
int createNewFile(const std::string& path, std::string_view bytes, WriteSync sync);

}  // namespace engine
