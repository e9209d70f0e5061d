#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/parallel.h"
#include "engine/platform/picture_decode.h"

namespace engine {

// Picture files decoded on worker threads, the biggest in pixels first,
// while the thread that made the pass goes on and takes each decode when
// it needs it. Destroying the pass waits for the decodes begun and begins
// no other: a decode taken and not begun is made by whoever needs it.
class DecodePass {
public:
    DecodePass(std::vector<PictureFile> files, std::size_t workers);

    // Whether the pass has `path` and it has not been taken yet.
    bool has(std::string_view path) const { return untaken_.contains(path); }
    // The decode of `path`, finished or not, once: null when has(path) is false.
    std::shared_ptr<PictureDecode> take(std::string_view path);
    // Each decode not taken yet, in the order the files came.
    void takeEach(const std::function<void(PictureDecode&)>& use);
    // Every decode taken and ended: the workers have nothing left to do,
    // so the pass goes without a wait.
    bool over() const;

private:
    static std::vector<std::shared_ptr<PictureDecode>> decodesOf(std::vector<PictureFile> files);
    std::unordered_map<std::string_view, std::size_t> indexByPath() const;
    std::vector<std::size_t> biggestFirst() const;

    const std::vector<std::shared_ptr<PictureDecode>> decodes_;
    std::unordered_map<std::string_view, std::size_t> untaken_;
    const std::vector<std::size_t> biggestFirst_;
    WorkerThreads workers_;  // last: joined before the decodes go
};

}  // namespace engine
