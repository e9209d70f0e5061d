#include "engine/base/parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace engine {

namespace {

// A scene's pictures split well over a few cores; more threads only wait
// on memory and cost their start.
constexpr std::size_t kMostWorkers = 8;

}  // namespace

std::size_t workersForThisMachine() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostWorkers);
}

ThreadGroup::ThreadGroup(std::size_t count, const std::function<void()>& run) {
    threads_.reserve(count);
    try {
        while (threads_.size() < count) threads_.emplace_back(run);
    } catch (const std::system_error&) {
        // No thread to be had: those started do what there is.
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    handedOver_.notify_all();
}

std::size_t WorkerPool::threads() {
    if (!group_) group_.emplace(wanted_, [this] { serve(); });
    return group_->size();
}

void WorkerPool::run(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    handedOver_.notify_one();
}

void WorkerPool::serve() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            handedOver_.wait(lock, [this] { return !jobs_.empty() || ending_; });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

void runInParallel(std::size_t count, const std::function<void(std::size_t)>& work, std::size_t workers) {
    std::atomic<std::size_t> next{0};
    const auto takeItems = [&] {
        for (std::size_t item; (item = next.fetch_add(1, std::memory_order_relaxed)) < count;) work(item);
    };
    const std::size_t threads = std::min(std::max<std::size_t>(workers, 1), count);
    const ThreadGroup helpers(threads > 0 ? threads - 1 : 0, takeItems);
    takeItems();
}

}  // namespace engine
