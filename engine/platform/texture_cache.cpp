#include "engine/platform/texture_cache.h"

#include <jansson.h>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/file_system.h"

namespace engine {

std::shared_ptr<Texture> makeTexture(std::string path, const DecodedPicture& picture) {
    auto texture = std::make_shared<Texture>();
    texture->path = std::move(path);
    texture->width = picture.width;
    texture->height = picture.height;
    texture->rgba = picture.rgba;
    return texture;
}

std::shared_ptr<Texture> decodePicture(const std::string& path) {
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        log("cannot read the picture \"%s\"", path.c_str());
        return nullptr;
    }
    const auto picture =
        decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), path);
    return picture ? makeTexture(path, *picture) : nullptr;
}

std::shared_ptr<Texture> TextureCache::get(std::string_view name) {
    const auto path = files_.resolve(name);
    if (!path) {
        log("cannot find the picture \"%.*s\"", int(name.size()), name.data());
        return nullptr;
    }
    if (const auto cached = textures_.find(*path); cached != textures_.end()) return cached->second;

    auto texture = decodePicture(*path);
    if (!texture) return nullptr;
    textures_.emplace(*path, texture);
    return texture;
}

void TextureCache::removeAll() {
    textures_.clear();
    Director::get().trace().emit("textures", json_pack("{s:s}", "op", "removeAll"));
}

}  // namespace engine
