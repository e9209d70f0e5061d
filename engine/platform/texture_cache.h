#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class FileSystem;

// A decoded picture: straight (not premultiplied) RGBA8, rows top to bottom.
struct Texture {
    std::string path;  // resolved file path; the cache key
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Lets a render backend keep its own upload of the pixels.
    std::shared_ptr<void> backendHandle;
};

// Decodes each picture once per resolved path until the cache is emptied.
class TextureCache {
public:
    explicit TextureCache(const FileSystem& files) : files_(files) {}

    // Null (with one log line) when the name resolves to nothing or the
    // file cannot be decoded.
    std::shared_ptr<Texture> get(std::string_view name);
    // Drops every picture; sprites that hold one keep it alive until they
    // let go, but the next get() decodes the file afresh.
    void removeAll();
    std::size_t size() const { return textures_.size(); }

private:
    const FileSystem& files_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

// Decodes a picture file with SDL2_image into RGBA8; null on failure.
std::shared_ptr<Texture> decodePicture(const std::string& path);

}  // namespace engine
