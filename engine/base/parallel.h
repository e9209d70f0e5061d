#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace engine {

// How many threads work() gets at most: one per core, the caller's among
// them, and never so many that starting them costs more than they save.
std::size_t workersForThisMachine();

// Calls work(0) to work(count - 1), each at most once, on up to `threads`
// threads started for it, while the caller goes on. Items go out in index
// order, so the costliest should come first. Where no thread could be
// started, the items wait for takeItems(). Destroying it hands out no more
// items and waits for those begun. work() must be safe to run on several
// threads at once.
class WorkerThreads {
public:
    WorkerThreads(std::size_t count, std::function<void(std::size_t)> work, std::size_t threads);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Takes the items left on the calling thread too, until none is left.
    void takeItems();

private:
    const std::size_t count_;
    const std::function<void(std::size_t)> work_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::jthread> threads_;  // last, so joined before the rest goes
};

// Calls work(0) to work(count - 1), each once, on the calling thread and up
// to workers - 1 more, started for this call and joined before it returns.
// Items go out in index order, so the costliest should come first. work()
// must be safe to run on several threads at once.
void runInParallel(std::size_t count, const std::function<void(std::size_t)>& work,
                   std::size_t workers = workersForThisMachine());

}  // namespace engine
