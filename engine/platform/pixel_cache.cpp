#include "engine/platform/pixel_cache.h"

#include <sys/stat.h>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"

namespace engine {

PixelCache::Stamp PixelCache::stampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return {std::int64_t(status.st_size),
            std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + std::int64_t(status.st_mtim.tv_nsec)};
}

std::optional<DecodedPicture> PixelCache::load(const std::string& path) {
    const Stamp stamp = stampOf(path);
    if (const auto found = entries_.find(path); found != entries_.end()) {
        if (found->second.stamp == stamp) {
            newestFirst_.splice(newestFirst_.begin(), newestFirst_, found->second.age);
            return found->second.picture;
        }
        forget(found);
    }
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        log("cannot read the picture \"%s\"", path.c_str());
        return std::nullopt;
    }
    ++decodes_;
    auto picture =
        decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), path);
    if (picture) keep(path, stamp, *picture);
    return picture;
}

void PixelCache::put(const std::string& path, const DecodedPicture& picture) {
    if (const auto found = entries_.find(path); found != entries_.end()) forget(found);
    keep(path, stampOf(path), picture);
}

void PixelCache::keep(const std::string& path, Stamp stamp, const DecodedPicture& picture) {
    if (picture.rgba.size() > mostBytes_) return;
    newestFirst_.push_front(path);
    entries_.emplace(path, Entry{stamp, picture, newestFirst_.begin()});
    bytes_ += picture.rgba.size();
    trim();
}

void PixelCache::forget(std::unordered_map<std::string, Entry>::iterator entry) {
    bytes_ -= entry->second.picture.rgba.size();
    newestFirst_.erase(entry->second.age);
    entries_.erase(entry);
}

void PixelCache::trim() {
    while (bytes_ > mostBytes_ && !newestFirst_.empty()) forget(entries_.find(newestFirst_.back()));
}

void PixelCache::clear() {
    entries_.clear();
    newestFirst_.clear();
    bytes_ = 0;
    decodes_ = 0;
}

void PixelCache::setMostBytes(std::size_t mostBytes) {
    mostBytes_ = mostBytes;
    trim();
}

}  // namespace engine
