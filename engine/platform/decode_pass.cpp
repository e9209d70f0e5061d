#include "engine/platform/decode_pass.h"

#include <algorithm>
#include <numeric>

namespace engine {

DecodePass::DecodePass(std::vector<PictureFile> files, std::size_t workers)
    : decodes_(decodesOf(std::move(files))),
      untaken_(indexByPath()),
      biggestFirst_(biggestFirst()),
      workers_(
          decodes_.size(), [this](std::size_t k) { decodes_[biggestFirst_[k]]->decodeIfNotBegun(); },
          workers) {}

std::vector<std::shared_ptr<PictureDecode>> DecodePass::decodesOf(std::vector<PictureFile> files) {
    std::vector<std::shared_ptr<PictureDecode>> decodes;
    decodes.reserve(files.size());
    for (PictureFile& file : files) decodes.push_back(std::make_shared<PictureDecode>(std::move(file)));
    return decodes;
}

std::unordered_map<std::string_view, std::size_t> DecodePass::indexByPath() const {
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t k = 0; k < decodes_.size(); ++k) index.emplace(decodes_[k]->file().path, k);
    return index;
}

// The biggest in pixels first, so that no thread is left with a big one at
// the end: a plain picture of a few kilobytes can take as long to inflate
// as any.
std::vector<std::size_t> DecodePass::biggestFirst() const {
    std::vector<std::size_t> order(decodes_.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return decodes_[a]->file().pixelBytes > decodes_[b]->file().pixelBytes;
    });
    return order;
}

std::shared_ptr<PictureDecode> DecodePass::take(std::string_view path) {
    const auto found = untaken_.find(path);
    if (found == untaken_.end()) return nullptr;
    const std::size_t k = found->second;
    untaken_.erase(found);
    return decodes_[k];
}

bool DecodePass::over() const {
    return untaken_.empty() &&
           std::all_of(decodes_.begin(), decodes_.end(), [](const auto& d) { return d->done(); });
}

void DecodePass::takeEach(const std::function<void(PictureDecode&)>& use) {
    for (const auto& decode : decodes_)
        if (untaken_.erase(decode->file().path) > 0) use(*decode);
}

}  // namespace engine
