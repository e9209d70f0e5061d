#include "engine/base/parallel.h"

#include <algorithm>
#include <atomic>
#include <memory>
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

void runInParallel(std::size_t count, const std::function<void(std::size_t)>& work, WorkerPool& helpers) {
    // Shared with the jobs: one the pool begins after the items are done
    // finds them so and leaves `work`, gone by then, alone.
    struct Items {
        std::atomic<std::size_t> next{0};
        std::size_t count = 0;
        const std::function<void(std::size_t)>* work = nullptr;
        std::mutex mutex;
        std::condition_variable idle;
        std::size_t working = 0;
        bool done = false;

        void take() {
            for (std::size_t item; (item = next.fetch_add(1, std::memory_order_relaxed)) < count;)
                (*work)(item);
        }
    };
    const auto items = std::make_shared<Items>();
    items->count = count;
    items->work = &work;
    const std::size_t jobs = count > 1 ? std::min(helpers.threads(), count - 1) : 0;
    for (std::size_t k = 0; k < jobs; ++k) {
        helpers.run([items] {
            {
                const std::lock_guard lock(items->mutex);
                if (items->done) return;
                ++items->working;
            }
            items->take();
            const std::lock_guard lock(items->mutex);
            if (--items->working == 0) items->idle.notify_all();
        });
    }
    items->take();
    std::unique_lock lock(items->mutex);
    items->done = true;
    items->idle.wait(lock, [&] { return items->working == 0; });
}

}  // namespace engine
