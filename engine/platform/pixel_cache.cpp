#include "engine/platform/pixel_cache.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "engine/base/log.h"

namespace engine {

namespace {

std::span<const std::uint8_t> bytesOf(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::optional<DecodedPicture> PixelCache::load(const std::string& path) {
    settle(path);
    const FileStamp stamp = stampOf(path);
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
    ++decodesOneByOne_;
    auto picture = decodePng(bytesOf(*bytes), path);
    if (picture) keep(path, stamp, *picture);
    return picture;
}

bool PixelCache::holds(const std::string& path, FileStamp stamp) const {
    const auto found = entries_.find(path);
    return found != entries_.end() && found->second.stamp == stamp;
}

bool PixelCache::onItsWay(const std::string& path) const {
    return std::any_of(passes_.begin(), passes_.end(), [&](const auto& pass) { return pass->has(path); }) ||
           std::any_of(handedOut_.begin(), handedOut_.end(),
                       [&](const auto& decode) { return decode->file().path == path; });
}

void PixelCache::preload(const std::vector<std::string>& paths, const std::vector<std::string>& drawnLater) {
    const std::unordered_set<std::string_view> later(drawnLater.begin(), drawnLater.end());
    std::unique_ptr<DecodePass> pass;
    std::unordered_set<std::string_view> seen;
    // Every decode is held until it is kept: no more at once than the cache
    // could keep, whatever a scene file names. The rest load one by one.
    for (const std::string& path : paths) {
        if (!seen.insert(path).second || onItsWay(path)) continue;
        const FileStamp stamp = stampOf(path);
        if (holds(path, stamp)) continue;
        // Read here: on Android an asset is opened through Java, which
        // belongs to this thread. Each is decoding while the next is read.
        auto bytes = readWholeFile(path);
        if (!bytes) continue;
        const std::uint64_t claimed = 4 * claimedPixels(bytesOf(*bytes));
        if (claimed > mostBytes_ - std::min<std::uint64_t>(claimedBytes_, mostBytes_)) continue;
        claimedBytes_ += claimed;
        ++decodes_;
        if (!pass) pass = std::make_unique<DecodePass>(workers_);
        pass->add({path, stamp, std::move(*bytes), claimed, later.contains(path)});
    }
    if (!pass) return;
    pass->close();
    passes_.push_back(std::move(pass));
}

std::shared_ptr<PictureDecode> PixelCache::takeFromPasses(const std::string& path) {
    for (const auto& pass : passes_)
        if (auto decode = pass->take(path)) return decode;
    return nullptr;
}

std::optional<PictureToCome> PixelCache::toCome(const std::string& path) {
    const auto decode = takeFromPasses(path);
    if (!decode) return std::nullopt;
    // One that has ended is kept as a load keeps it, its complaint logged
    // by the load.
    const auto size = claimedSize(bytesOf(decode->file().bytes));
    if (!decode->file().drawnLater || decode->done() || !size) {
        keepIfClean(*decode);
        return std::nullopt;
    }
    handedOut_.push_back(decode);
    return PictureToCome{*size, decode};
}

void PixelCache::collectFinished() {
    std::erase_if(passes_, [](const std::unique_ptr<DecodePass>& pass) { return pass->over(); });
    std::erase_if(handedOut_, [this](const std::shared_ptr<PictureDecode>& decode) {
        if (!decode->done()) return false;
        settleToCome(*decode);
        return true;
    });
}

void PixelCache::settle(const std::string& path) {
    if (const auto decode = takeFromPasses(path)) keepIfClean(*decode);
    std::erase_if(handedOut_, [&](const std::shared_ptr<PictureDecode>& decode) {
        if (decode->file().path != path) return false;
        settleToCome(*decode);
        return true;
    });
}

// In the order the files were asked for, as loads one by one would have
// kept them.
void PixelCache::settleAll() {
    for (const auto& pass : passes_) pass->takeEach([this](PictureDecode& decode) { keepIfClean(decode); });
    passes_.clear();
    for (const auto& decode : handedOut_) settleToCome(*decode);
    handedOut_.clear();
}

// A picture handed out has no load of its own to log its complaint.
void PixelCache::settleToCome(PictureDecode& decode) {
    decode.complainOnce();
    keepIfClean(decode);
}

void PixelCache::keepIfClean(PictureDecode& decode) {
    claimedBytes_ -= decode.file().pixelBytes;
    const PngDecoding& result = decode.result();
    if (result.picture && result.complaint.empty())
        keep(decode.file().path, decode.file().stamp, *result.picture);
}

std::vector<std::string> PixelCache::paths() {
    settleAll();
    return {newestFirst_.begin(), newestFirst_.end()};
}

std::size_t PixelCache::bytes() {
    settleAll();
    return bytes_;
}

void PixelCache::put(const std::string& path, const DecodedPicture& picture) {
    // A decode of the file as it was must not come after these pixels.
    settle(path);
    keep(path, stampOf(path), picture);
}

void PixelCache::keep(const std::string& path, FileStamp stamp, const DecodedPicture& picture) {
    if (const auto found = entries_.find(path); found != entries_.end()) forget(found);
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
    passes_.clear();
    handedOut_.clear();
    claimedBytes_ = 0;
    entries_.clear();
    newestFirst_.clear();
    bytes_ = 0;
    decodes_ = 0;
    decodesOneByOne_ = 0;
}

void PixelCache::setMostBytes(std::size_t mostBytes) {
    mostBytes_ = mostBytes;
    trim();
}

}  // namespace engine
