#include "engine/platform/decode_pass.h"

#include <algorithm>

namespace engine {

namespace {

// The heap's order: a plain picture of a few kilobytes can take as long to
// inflate as any, so the biggest in pixels go first, and no thread is left
// with a big one at the end.
bool smallerInPixels(const std::shared_ptr<PictureDecode>& a, const std::shared_ptr<PictureDecode>& b) {
    return a->file().pixelBytes < b->file().pixelBytes;
}

}  // namespace

DecodePass::DecodePass(std::size_t workers) : workers_(workers, [this] { work(); }) {}

DecodePass::~DecodePass() {
    // A picture nobody took now nobody will: a program that ends while its
    // menu's background still decodes need not wait for the whole of it.
    for (const auto& [path, k] : untaken_) decodes_[k]->stop();
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        waiting_.clear();
    }
    handedOver_.notify_all();
}

void DecodePass::add(PictureFile file) {
    auto decode = std::make_shared<PictureDecode>(std::move(file));
    decodes_.push_back(decode);
    untaken_.emplace(decode->file().path, decodes_.size() - 1);
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(decode));
        std::push_heap(waiting_.begin(), waiting_.end(), smallerInPixels);
    }
    handedOver_.notify_one();
}

void DecodePass::close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    handedOver_.notify_all();
}

void DecodePass::work() {
    for (;;) {
        std::shared_ptr<PictureDecode> next;
        {
            std::unique_lock lock(mutex_);
            handedOver_.wait(lock, [this] { return !waiting_.empty() || closed_ || ending_; });
            if (ending_ || waiting_.empty()) return;
            std::pop_heap(waiting_.begin(), waiting_.end(), smallerInPixels);
            next = std::move(waiting_.back());
            waiting_.pop_back();
        }
        next->decodeIfNotBegun();
    }
}

std::shared_ptr<PictureDecode> DecodePass::take(std::string_view path) {
    const auto found = untaken_.find(path);
    if (found == untaken_.end()) return nullptr;
    const std::size_t k = found->second;
    untaken_.erase(found);
    return decodes_[k];
}

void DecodePass::takeEach(const std::function<void(PictureDecode&)>& use) {
    for (const auto& decode : decodes_)
        if (untaken_.erase(decode->file().path) > 0) use(*decode);
}

bool DecodePass::over() const {
    return untaken_.empty() &&
           std::all_of(decodes_.begin(), decodes_.end(), [](const auto& decode) { return decode->done(); });
}

}  // namespace engine
