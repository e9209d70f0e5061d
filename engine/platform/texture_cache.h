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
#include "engine/platform/pixel_cache.h"

namespace engine {

// A decoded picture: straight (not premultiplied) RGBA8, rows top to bottom.
struct Texture {
    std::string path;  // resolved file path; the cache key
    int width = 0;
    int height = 0;
    PixelBytes rgba;
    bool opaque = false;  // every alpha 255, so drawing it needs no blending
    // Lets a render backend keep its own upload of the pixels.
    std::shared_ptr<void> backendHandle;
    // The decode of a texture made before its pixels: its size is the
    // header's, and hasPixels() fills in rgba and opaque and lets it go.
    std::shared_ptr<PictureDecode> toCome;

    // Whether there is a picture to draw: false only for one that came
    // before its pixels and could not be decoded (logged once). Waits for
    // pixels still being decoded.
    bool hasPixels();
};

// A texture of decoded pixels, which it shares.
std::shared_ptr<Texture> makeTexture(std::string path, const DecodedPicture& picture);

// A new texture of the PNG file at a full path, its pixels through the
// engine's pixel cache: decoded only if the file is new or was rewritten
// since. Null, with one log line, when it cannot be read or decoded.
std::shared_ptr<Texture> decodePicture(const std::string& path);

// One texture per resolved path until the cache is emptied; the pixels
// come from the pixel cache below it.
class TextureCache {
public:
    TextureCache(const FileSystem& files, PixelCache& pixels) : files_(files), pixels_(pixels) {}

    // Null (with one log line) when the name resolves to nothing or the
    // file cannot be decoded.
    std::shared_ptr<Texture> get(std::string_view name);
    // Decodes the named pictures into the pixel cache at once, on a few
    // threads, where get() would decode them one by one. Silent: get()
    // logs what is missing or broken. The textures of those also in
    // `drawnLater`, which no node draws in the scene's first frames, may
    // come before their pixels.
    void preload(const std::vector<std::string>& names, const std::vector<std::string>& drawnLater = {});
    // Drops every texture, and with it the renderer's upload once no sprite
    // holds it any more; the next get() makes a new texture, from pixels
    // decoded afresh only if the file changed.
    void removeAll();
    std::size_t size() const { return textures_.size(); }

private:
    std::vector<std::string> pathsOf(const std::vector<std::string>& names) const;
    std::shared_ptr<Texture> load(const std::string& path);

    const FileSystem& files_;
    PixelCache& pixels_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
