#include "engine/base/parallel.h"

#include <algorithm>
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

WorkerThreads::WorkerThreads(std::size_t count, std::function<void(std::size_t)> work, std::size_t threads)
    : count_(count), work_(std::move(work)) {
    threads = std::min(threads, count);
    threads_.reserve(threads);
    try {
        while (threads_.size() < threads) threads_.emplace_back([this] { takeItems(); });
    } catch (const std::system_error&) {
        // No thread to be had: those started and takeItems() do it all.
    }
}

WorkerThreads::~WorkerThreads() {
    next_.store(count_, std::memory_order_relaxed);
}

void WorkerThreads::takeItems() {
    for (std::size_t item; (item = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) work_(item);
}

void runInParallel(std::size_t count, const std::function<void(std::size_t)>& work, std::size_t workers) {
    const std::size_t threads = std::min(std::max<std::size_t>(workers, 1), count);
    WorkerThreads helpers(count, work, threads > 0 ? threads - 1 : 0);
    helpers.takeItems();
}

}  // namespace engine
