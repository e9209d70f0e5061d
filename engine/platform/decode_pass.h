#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/parallel.h"
#include "engine/platform/picture_decode.h"

namespace engine {

// Picture files decoded on the pool's threads, one job on each, as the
// thread that made the pass hands them over, the biggest in pixels of those
// waiting first, while that thread goes on and takes each decode when it
// needs it. Destroying the pass begins no decode more, stops those begun and
// not taken at their next row, and waits for them: a decode taken is made
// whole, by whoever needs it if no worker began it.
class DecodePass {
public:
    explicit DecodePass(WorkerPool& workers);
    ~DecodePass();
    DecodePass(const DecodePass&) = delete;
    DecodePass& operator=(const DecodePass&) = delete;

    void add(PictureFile file);
    // No file comes after: the workers end once none is waiting.
    void close();
    // Whether the pass has `path` and it has not been taken yet.
    bool has(std::string_view path) const { return untaken_.contains(path); }
    // The decode of `path`, ended or not, once: null when has(path) is false.
    std::shared_ptr<PictureDecode> take(std::string_view path);
    // Each decode not taken yet, in the order the files came.
    void takeEach(const std::function<void(PictureDecode&)>& use);
    // Every decode taken and ended, so the pass goes without a wait.
    bool over() const;

private:
    struct Queue;
    static void work(Queue& queue);

    // The owning thread's alone.
    std::vector<std::shared_ptr<PictureDecode>> decodes_;
    std::unordered_map<std::string_view, std::size_t> untaken_;

    // Shared with the jobs, which hold it: one the pool begins after the
    // pass has gone finds it ended and touches nothing else.
    std::shared_ptr<Queue> queue_;
};

}  // namespace engine
