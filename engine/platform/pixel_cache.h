#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/decode_pass.h"
#include "engine/platform/file_system.h"
#include "engine/platform/picture_decoder.h"

namespace engine {

// A picture handed out before its pixels are decoded: its size, from its
// header, and the decode to wait for when the pixels are first needed.
struct PictureToCome {
    PictureSize size;
    std::shared_ptr<PictureDecode> decode;
};

// Decoded pixels of picture files, kept below the texture cache so that
// emptying that (which every scene does) costs no decode the next time.
// A file is known by its path, size and modification time: a rewritten
// file is decoded afresh, an unchanged one never again. Bounded in bytes;
// the least recently used go first. Textures share the bytes, so what a
// texture still holds stays alive after the cache has let it go.
// A preload decodes on worker threads while its caller goes on; a load of
// one of its pictures waits for that one only, and what asks about the
// cache as a whole (its paths, its bytes) waits for them all.
class PixelCache {
public:
    static constexpr std::size_t kDefaultMostBytes = std::size_t(64) << 20;

    // `workers`: the threads its preloads decode on; with none, a
    // preload's pictures are decoded only as they are asked for.
    explicit PixelCache(WorkerPool& workers, std::size_t mostBytes = kDefaultMostBytes)
        : mostBytes_(mostBytes), workers_(workers) {}

    // The file's pixels; nothing, with one log line, when it cannot be read
    // or decoded.
    std::optional<DecodedPicture> load(const std::string& path);
    // Starts decoding those of the files not held or on their way yet, on a
    // few threads at once, and returns: the loads that follow find them.
    // Silent: a file that cannot be read, decoded or decoded cleanly is left
    // to its load, which logs as usual. Those also in `drawnLater` no node
    // draws in the first frames, so toCome() may hand them out undecoded.
    void preload(const std::vector<std::string>& paths, const std::vector<std::string>& drawnLater = {});
    // A picture preloaded as drawn later and still being decoded, taken out
    // of the preload: its size, and the decode that logs what it complains
    // of once. Nothing where a load should be made instead.
    std::optional<PictureToCome> toCome(const std::string& path);
    // Keeps the pictures handed out by toCome() whose decodes have ended,
    // each complaint logged, and lets go of the preloads whose work is
    // over; waits for none. Once a frame.
    void collectFinished();
    // Pixels just written to `path` by the engine itself (a capture), kept
    // under the file's new size and time, so the next load takes them.
    void put(const std::string& path, const DecodedPicture& picture);
    void clear();
    void setMostBytes(std::size_t mostBytes);

    // The files held, the most recently used first.
    std::vector<std::string> paths();
    std::size_t bytes();
    std::size_t decodes() const { return decodes_; }
    // Of those, the ones load() made: pictures no preload saw coming.
    std::size_t decodesOneByOne() const { return decodesOneByOne_; }

private:
    struct Entry {
        FileStamp stamp;
        DecodedPicture picture;
        std::list<std::string>::iterator age;
    };
    bool holds(const std::string& path, FileStamp stamp) const;
    bool onItsWay(const std::string& path) const;
    std::shared_ptr<PictureDecode> takeFromPasses(const std::string& path);
    // Keeps the decode of `path` once its preload has it, as a load then would.
    void settle(const std::string& path);
    void settleAll();
    void settleToCome(PictureDecode& decode);
    void keepIfClean(PictureDecode& decode);
    void keep(const std::string& path, FileStamp stamp, const DecodedPicture& picture);
    void forget(std::unordered_map<std::string, Entry>::iterator entry);
    void trim();

    std::size_t mostBytes_;
    WorkerPool& workers_;
    std::size_t bytes_ = 0;
    std::size_t decodes_ = 0;
    std::size_t decodesOneByOne_ = 0;
    std::list<std::string> newestFirst_;
    std::unordered_map<std::string, Entry> entries_;
    // What the decodes not kept yet claim, so that together they hold no
    // more at once than the cache could keep.
    std::uint64_t claimedBytes_ = 0;
    std::vector<std::shared_ptr<PictureDecode>> handedOut_;
    std::vector<std::unique_ptr<DecodePass>> passes_;
};

}  // namespace engine
