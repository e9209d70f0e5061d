#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace engine {

// How many threads work() gets at most: one per core, the caller's among
// them, and never so many that starting them costs more than they save.
std::size_t workersForThisMachine();

// Up to `count` threads, each running `run` from now on, joined when the
// group goes; fewer where the system has no more to give.
class ThreadGroup {
public:
    ThreadGroup(std::size_t count, const std::function<void()>& run);
    std::size_t size() const { return threads_.size(); }

private:
    std::vector<std::jthread> threads_;
};

// Calls work(0) to work(count - 1), each once, on the calling thread and up
// to workers - 1 more, started for this call and joined before it returns.
// Items go out in index order, so the costliest should come first. work()
// must be safe to run on several threads at once.
void runInParallel(std::size_t count, const std::function<void(std::size_t)>& work,
                   std::size_t workers = workersForThisMachine());

}  // namespace engine
