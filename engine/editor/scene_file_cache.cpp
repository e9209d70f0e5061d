#include "engine/editor/scene_file_cache.h"

#include "engine/base/log.h"
#include "engine/base/lookups.h"
#include "engine/director/director.h"

namespace engine {

namespace {

std::shared_ptr<json_t> own(json_t* json) {
    return std::shared_ptr<json_t>(json, [](json_t* j) { json_decref(j); });
}

}  // namespace

SceneFileCache& SceneFileCache::instance() {
    static SceneFileCache cache;
    return cache;
}

SceneFileCache::Document SceneFileCache::load(std::string_view name) {
    lookups::file(Lookup::Kind::SceneFile, name);
    const std::string shown(name);
    const auto path = Director::get().files().resolve(name);
    if (!path) {
        log("scene file %s not found", shown.c_str());
        return {};
    }
    auto read = readWholeFile(*path);
    if (!read) {
        log("scene file %s cannot be read", shown.c_str());
        return {};
    }
    std::string text = std::move(*read);

    if (auto it = entries_.find(*path); it != entries_.end() && it->second.text == text)
        return {*path, it->second.root};

    json_error_t error;
    json_t* parsed = json_loadb(text.data(), text.size(), 0, &error);
    if (!parsed) {
        log("scene file %s is not JSON: %s (line %d)", shown.c_str(), error.text, error.line);
        return {};
    }
    auto root = own(parsed);
    if (!json_is_object(parsed)) {
        log("scene file %s is not a JSON object", shown.c_str());
        return {};
    }
    Entry& entry = entries_[*path];
    entry.text = std::move(text);
    entry.root = root;
    entry.timelines.clear();
    return {*path, root};
}

ParsedTimeline SceneFileCache::timeline(const Document& document, std::string_view name) {
    auto it = entries_.find(document.path);
    if (it == entries_.end() || it->second.root != document.root)
        return parseTimeline(document.root.get(), std::string(name));
    auto& timelines = it->second.timelines;
    auto memo = timelines.find(name);
    if (memo == timelines.end())
        memo =
            timelines.emplace(std::string(name), parseTimeline(document.root.get(), std::string(name))).first;
    return memo->second;
}

}  // namespace engine
