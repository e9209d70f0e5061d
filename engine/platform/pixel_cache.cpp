#include "engine/platform/pixel_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <numeric>
#include <span>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/base/parallel.h"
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
    ++decodesOneByOne_;
    auto picture =
        decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), path);
    if (picture) keep(path, stamp, *picture);
    return picture;
}

bool PixelCache::holds(const std::string& path, Stamp stamp) const {
    const auto found = entries_.find(path);
    return found != entries_.end() && found->second.stamp == stamp;
}

void PixelCache::preload(const std::vector<std::string>& paths) {
    struct Job {
        const std::string* path;
        Stamp stamp;
        std::string bytes;
        std::uint64_t pixelBytes;
        PngDecoding decoding;
    };
    std::vector<Job> jobs;
    std::unordered_set<std::string_view> seen;
    // Every decode is held at once until the last is done: no more than the
    // cache could keep, whatever a scene file names. The rest load one by one.
    std::uint64_t claimedBytes = 0;
    for (const std::string& path : paths) {
        if (!seen.insert(path).second) continue;
        const Stamp stamp = stampOf(path);
        if (holds(path, stamp)) continue;
        // Read here: on Android an asset is opened through Java, which
        // belongs to this thread.
        auto bytes = readWholeFile(path);
        if (!bytes) continue;
        const std::uint64_t claimed =
            4 * claimedPixels(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        if (claimed > mostBytes_ - std::min<std::uint64_t>(claimedBytes, mostBytes_)) continue;
        claimedBytes += claimed;
        jobs.push_back({&path, stamp, std::move(*bytes), claimed, {}});
    }
    // The biggest first, so that no thread is left with a big one at the
    // end. Big in pixels: a plain picture of a few kilobytes can take as
    // long to inflate as any.
    std::vector<std::size_t> biggestFirst(jobs.size());
    std::iota(biggestFirst.begin(), biggestFirst.end(), std::size_t(0));
    std::sort(biggestFirst.begin(), biggestFirst.end(),
              [&](std::size_t a, std::size_t b) { return jobs[a].pixelBytes > jobs[b].pixelBytes; });
    runInParallel(jobs.size(), [&](std::size_t k) {
        Job& job = jobs[biggestFirst[k]];
        job.decoding = decodePngQuietly(
            std::span(reinterpret_cast<const std::uint8_t*>(job.bytes.data()), job.bytes.size()), *job.path);
    });
    decodes_ += jobs.size();
    // Kept in the order asked for, as loads one by one would have kept them.
    for (Job& job : jobs)
        if (job.decoding.picture && job.decoding.complaint.empty())
            keep(*job.path, job.stamp, *job.decoding.picture);
}

void PixelCache::put(const std::string& path, const DecodedPicture& picture) {
    keep(path, stampOf(path), picture);
}

void PixelCache::keep(const std::string& path, Stamp stamp, const DecodedPicture& picture) {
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
