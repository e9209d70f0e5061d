#include "engine/platform/disk_syncer.h"

#include <system_error>
#include <utility>

#include "engine/platform/file_writer.h"

namespace engine {

DiskSyncer::~DiskSyncer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DiskSyncer::syncSoon() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable() && !startThread()) {
        // Out of threads: the caller waits for the disk, as it used to.
        error_ = syncToDisk(path_);
        return;
    }
    asked_ = true;
    lock.unlock();
    changed_.notify_all();
}

bool DiskSyncer::startThread() {
    try {
        thread_ = std::thread(&DiskSyncer::run, this);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

int DiskSyncer::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !asked_ && !syncing_; });
    return std::exchange(error_, 0);
}

void DiskSyncer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A request still open when stopping is served first: the owner's
        // destruction waits for it.
        changed_.wait(lock, [this] { return stopping_ || asked_; });
        if (!asked_) return;
        asked_ = false;
        syncing_ = true;
        lock.unlock();
        const int error = syncToDisk(path_);
        lock.lock();
        syncing_ = false;
        error_ = error;
        changed_.notify_all();
    }
}

}  // namespace engine
