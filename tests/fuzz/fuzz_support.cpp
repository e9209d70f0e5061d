/*
 * Gives the fuzz targets a scratch folder, a way to put input bytes on disk and a fresh engine to
 * run them in. The folder is made once, on the first call that needs it, and each engine reset
 * points its writable files there.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/director/director.h"

namespace fuzzsupport {

namespace {

std::filesystem::path makeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pocket-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and the
    // pattern then holds the real name.
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void removeScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

}  // namespace

const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        auto made = makeScratchFolder();
        std::atexit(&removeScratchFolder);
        return made;
    }();
    return folder;
}

void writeBytes(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    // The temporary stream closes at the end of the statement, so the file can be read as soon as
    // this returns; truncating drops the tail of a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void resetEngine(const std::filesystem::path& resourceRoot) {
    engine::EngineConfig config;
    config.resourceRoot = resourceRoot.string();
    config.writableFolder = scratchFolder().string() + "/";
    // Small, so that drawing is fuzzed without filling big frames.
    config.frameSizePixels = {96, 64};
    engine::Director::reset(std::move(config));
}

}  // namespace fuzzsupport
