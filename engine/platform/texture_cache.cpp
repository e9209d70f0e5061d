/*
 * Turns picture names into shared textures, keeping one per resolved path until removeAll(). get()
 * resolves the name, and load() tries the map, then a decode still under way, then a decode on the
 * spot. A texture from a pending decode has its size at once but no pixels until hasPixels()
 * returns true, so drawing code must ask that first.
 */
#include "engine/platform/texture_cache.h"

#include <jansson.h>

#include "engine/base/log.h"
#include "engine/base/lookups.h"
#include "engine/director/director.h"
#include "engine/platform/file_system.h"

namespace engine {

std::shared_ptr<Texture> makeTexture(std::string path, const DecodedPicture& picture) {
    auto texture = std::make_shared<Texture>();
    texture->path = std::move(path);
    texture->width = picture.width;
    texture->height = picture.height;
    texture->rgba = picture.rgba;
    texture->opaque = picture.opaque;
    return texture;
}

bool Texture::hasPixels() {
    if (!toCome) return true;
    const PngDecoding& decoding = toCome->result();
    toCome->complainOnce();
    // A failed decode leaves toCome set, so later calls come back here and return false again,
    // without a second complaint.
    if (!decoding.picture) return false;
    rgba = decoding.picture->rgba;
    opaque = decoding.picture->opaque;
    // Drawn every frame: once the pixels are in, nothing is left to ask.
    toCome.reset();
    return true;
}

std::shared_ptr<Texture> decodePicture(const std::string& path) {
    const auto picture = Director::get().pixels().load(path);
    return picture ? makeTexture(path, *picture) : nullptr;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& path) {
    if (const auto cached = textures_.find(path); cached != textures_.end()) return cached->second;
    if (auto later = pixels_.toCome(path)) {
        auto texture = makeTexture(path, DecodedPicture{later->size.width, later->size.height, {}, false});
        texture->toCome = std::move(later->decode);
        textures_.emplace(path, texture);
        return texture;
    }
    const auto picture = pixels_.load(path);
    // A failure is not stored, so the next get() of this path tries the file again.
    if (!picture) return nullptr;
    auto texture = makeTexture(path, *picture);
    textures_.emplace(path, texture);
    return texture;
}

std::vector<std::string> TextureCache::pathsOf(const std::vector<std::string>& names) const {
    std::vector<std::string> paths;
    for (const std::string& name : names)
        if (auto path = name.empty() ? std::nullopt : files_.resolve(name)) paths.push_back(std::move(*path));
    return paths;
}

void TextureCache::preload(const std::vector<std::string>& names,
                           const std::vector<std::string>& drawnLater) {
    pixels_.preload(pathsOf(names), pathsOf(drawnLater));
}

std::shared_ptr<Texture> TextureCache::get(std::string_view name) {
    // Recorded before resolving, so a name that resolves to nothing is recorded too.
    lookups::file(Lookup::Kind::Picture, name);
    const auto path = files_.resolve(name);
    if (!path) {
        // A string_view need not end in a NUL, hence the explicit length.
        log("cannot find the picture \"%.*s\"", int(name.size()), name.data());
        return nullptr;
    }
    return load(*path);
}

void TextureCache::removeAll() {
    textures_.clear();
    Director::get().trace().emit("textures", json_pack("{s:s}", "op", "removeAll"));
}

}  // namespace engine
