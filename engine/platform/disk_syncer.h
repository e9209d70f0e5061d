#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Makes the file at one path, already written and renamed into place
// (safe from a kill), survive a power loss too, on a thread of its own, so
// that the frame which wrote it waits for no disk. Its owner waits for it
// where the app may go away: a pause, the exit, its own destruction.
class DiskSyncer {
public:
    explicit DiskSyncer(std::string path) : path_(std::move(path)) {}
    ~DiskSyncer();  // waits for the sync asked for
    DiskSyncer(const DiskSyncer&) = delete;
    DiskSyncer& operator=(const DiskSyncer&) = delete;

    // The file and its folder synced soon. Asked again before the sync
    // starts, the two are one: the latest bytes are the only ones there.
    void syncSoon();
    // Returns once the file is synced as it stood when last asked: 0, or
    // the errno of that latest sync; 0 again until the next one fails.
    int wait();

private:
    bool startThread();
    void run();

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool asked_ = false;
    bool syncing_ = false;
    bool stopping_ = false;
    int error_ = 0;
    std::thread thread_;  // started by the first request
};

}  // namespace engine
