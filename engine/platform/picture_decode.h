#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/platform/file_system.h"
#include "engine/platform/picture_decoder.h"

namespace engine {

// A picture file read ahead, to be decoded.
struct PictureFile {
    std::string path;
    FileStamp stamp;
    std::string bytes;
    std::uint64_t pixelBytes = 0;  // what its header claims
    // No node draws it in the first frames of the scene that asked for it,
    // so its nodes need not wait for its pixels.
    bool drawnLater = false;
};

// One file's decode, made by whichever thread comes to it first: a worker,
// or a thread that needs the pixels, which otherwise waits for the worker.
class PictureDecode {
public:
    explicit PictureDecode(PictureFile file) : file_(std::move(file)) {}

    const PictureFile& file() const { return file_; }
    // On a worker: the decode, unless another thread has begun it.
    void decodeIfNotBegun();
    bool done() const;
    // The decode, made here or waited for.
    const PngDecoding& result();
    // Logs what the decode complained of, the first time it is asked; on
    // the thread that owns the log.
    void complainOnce();
    // For a decode no one will ask for: from its next row on, and if it is
    // begun only now, it ends with no picture.
    void stop() { stopped_.store(true, std::memory_order_relaxed); }

private:
    bool begin();
    void decode();

    PictureFile file_;
    PngDecoding result_;
    std::atomic<int> state_{0};
    std::atomic<bool> stopped_{false};
    bool complained_ = false;
};

}  // namespace engine
