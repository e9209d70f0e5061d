#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/picture_decoder.h"

namespace engine {

// A decoded picture: straight (not premultiplied) RGBA8, rows top to bottom.
struct Texture {
    std::string path;  // resolved file path; the cache key
    int width = 0;
    int height = 0;
    PixelBytes rgba;
    // Lets a render backend keep its own upload of the pixels.
    std::shared_ptr<void> backendHandle;
};

// A texture of decoded pixels, which it shares.
std::shared_ptr<Texture> makeTexture(std::string path, const DecodedPicture& picture);

// Reads a PNG file whole and decodes it into RGBA8; null, with one log
// line, when it cannot be read or decoded.
std::shared_ptr<Texture> decodePicture(const std::string& path);

// Decodes each picture once per resolved path until the cache is emptied.
class TextureCache {
public:
    explicit TextureCache(const FileSystem& files) : files_(files) {}

    // Null (with one log line) when the name resolves to nothing or the
    // file cannot be decoded.
    std::shared_ptr<Texture> get(std::string_view name);
    // A picture the game wrote itself, by its full path in the writable
    // folder (resource names never reach there). Cached under that path like
    // the others, so a file rewritten under the same name shows anew only
    // once the cache has been emptied. Null (with one log line) otherwise.
    std::shared_ptr<Texture> getWritten(const std::string& path) {
        if (const auto cached = textures_.find(path); cached != textures_.end()) return cached->second;
        auto texture = path.starts_with(files_.writableFolder()) ? decodePicture(path) : nullptr;
        if (!texture) {
            log("cannot load the written picture \"%s\"", path.c_str());
            return nullptr;
        }
        textures_.emplace(path, texture);
        return texture;
    }
    // Drops every picture; sprites that hold one keep it alive until they
    // let go, but the next get() decodes the file afresh.
    void removeAll();
    std::size_t size() const { return textures_.size(); }

private:
    const FileSystem& files_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
