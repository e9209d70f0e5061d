/*
 * One atomic state, moving only from waiting to begun to done, picks the single thread that
 * decodes and tells the others when the result may be read.
 */
#include "engine/platform/picture_decode.h"

#include <span>

#include "engine/base/log.h"

namespace engine {

namespace {

// kWaiting must stay 0, the value state_ starts from.
enum State : int { kWaiting, kBegun, kDone };

}  // namespace

bool PictureDecode::begin() {
    int waiting = kWaiting;
    return state_.compare_exchange_strong(waiting, kBegun, std::memory_order_acquire);
}

void PictureDecode::decode() {
    const std::string& bytes = file_.bytes;
    result_ = decodePngQuietly(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                               file_.path, &stopped_);
    // Stored after result_ is written, so a thread that loads kDone with acquire sees the whole
    // result.
    state_.store(kDone, std::memory_order_release);
    state_.notify_all();
}

void PictureDecode::decodeIfNotBegun() {
    if (begin()) decode();
}

bool PictureDecode::done() const {
    return state_.load(std::memory_order_acquire) == kDone;
}

const PngDecoding& PictureDecode::result() {
    if (begin()) {
        decode();
    } else {
        // wait() sleeps only while the state is still the one loaded, so a decode ending in
        // between is not missed.
        for (int state; (state = state_.load(std::memory_order_acquire)) != kDone;)
            state_.wait(state, std::memory_order_acquire);
    }
    return result_;
}

void PictureDecode::complainOnce() {
    if (complained_) return;
    complained_ = true;
    // Decodes or blocks here if the decode has not ended.
    if (const std::string& complaint = result().complaint; !complaint.empty()) log("%s", complaint.c_str());
}

}  // namespace engine
