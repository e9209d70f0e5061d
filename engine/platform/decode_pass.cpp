#include "engine/platform/decode_pass.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace engine {

namespace {

// The heap's order: a plain picture of a few kilobytes can take as long to
// inflate as any, so the biggest in pixels go first, and no thread is left
// with a big one at the end.
bool smallerInPixels(const std::shared_ptr<PictureDecode>& a, const std::shared_ptr<PictureDecode>& b) {
    return a->file().pixelBytes < b->file().pixelBytes;
}

}  // namespace

struct DecodePass::Queue {
    std::mutex mutex;
    std::condition_variable handedOver;
    std::condition_variable idle;
    std::vector<std::shared_ptr<PictureDecode>> waiting;  // a heap, the biggest on top
    std::size_t working = 0;                              // jobs begun and not ended
    bool closed = false;
    bool ending = false;
};

DecodePass::DecodePass(WorkerPool& workers) : queue_(std::make_shared<Queue>()) {
    for (std::size_t k = workers.threads(); k-- > 0;) workers.run([queue = queue_] { work(*queue); });
}

DecodePass::~DecodePass() {
    // A picture nobody took now nobody will: a program that ends while its
    // menu's background still decodes need not wait for the whole of it.
    for (const auto& [path, k] : untaken_) decodes_[k]->stop();
    std::unique_lock lock(queue_->mutex);
    queue_->ending = true;
    queue_->waiting.clear();
    queue_->handedOver.notify_all();
    queue_->idle.wait(lock, [this] { return queue_->working == 0; });
}

void DecodePass::add(PictureFile file) {
    auto decode = std::make_shared<PictureDecode>(std::move(file));
    decodes_.push_back(decode);
    untaken_.emplace(decode->file().path, decodes_.size() - 1);
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->waiting.push_back(std::move(decode));
        std::push_heap(queue_->waiting.begin(), queue_->waiting.end(), smallerInPixels);
    }
    queue_->handedOver.notify_one();
}

void DecodePass::close() {
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->closed = true;
    }
    queue_->handedOver.notify_all();
}

void DecodePass::work(Queue& queue) {
    std::unique_lock lock(queue.mutex);
    if (queue.ending) return;
    ++queue.working;
    for (;;) {
        queue.handedOver.wait(lock, [&] { return !queue.waiting.empty() || queue.closed || queue.ending; });
        if (queue.ending || queue.waiting.empty()) break;
        std::pop_heap(queue.waiting.begin(), queue.waiting.end(), smallerInPixels);
        std::shared_ptr<PictureDecode> next = std::move(queue.waiting.back());
        queue.waiting.pop_back();
        lock.unlock();
        next->decodeIfNotBegun();
        // Let go unlocked: the last holder frees the file and its pixels.
        next.reset();
        lock.lock();
    }
    if (--queue.working == 0) queue.idle.notify_all();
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
