#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

// How many threads a share of work gets at most: one per core, and never
// so many that they only wait on memory.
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

// Threads kept from the first job on, each taking the jobs handed over one
// after another, in the order they came: a job costs no thread's start and
// end, tens of microseconds each on a phone or a virtual machine, as a
// group of threads for each scene's pictures would. A job handed over while
// the pool has no thread (none asked for, or none to be had) never runs.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads) : wanted_(threads) {}
    // Runs the jobs still waiting, then joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads it has, started now if they were not; on the thread
    // that owns the pool.
    std::size_t threads();
    void run(std::function<void()> job);

private:
    void serve();

    const std::size_t wanted_;
    std::mutex mutex_;
    std::condition_variable handedOver_;
    std::deque<std::function<void()>> jobs_;
    bool ending_ = false;
    std::optional<ThreadGroup> group_;  // last: joined before the rest goes
};

// Calls work(0) to work(count - 1), each once, on the calling thread and
// on those of the pool's threads that come free meanwhile, and returns once
// every item is done: a thread busy elsewhere till then is not waited for.
// Items go out in index order, so the costliest should come first. work()
// must be safe to run on several threads at once.
void runInParallel(std::size_t count, const std::function<void(std::size_t)>& work, WorkerPool& helpers);

}  // namespace engine
