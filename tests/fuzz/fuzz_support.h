#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzzsupport {

// A folder of this process's own, removed when the process exits, so a long
// run leaves nothing behind in the temporary folder.
const std::filesystem::path& scratchFolder();

void writeBytes(const std::filesystem::path& path, const uint8_t* data, size_t size);

// A clean headless engine over the given resources, writing into the
// scratch folder, with the game's handler at the engine's end of the bridge.
void resetEngine(const std::filesystem::path& resourceRoot);

}  // namespace fuzzsupport
