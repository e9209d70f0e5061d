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
    // Never destroyed: at exit the system takes back its documents at once,
    // where freeing each of their values one by one costs the last half
    // millisecond of a run. Still reachable here, it is no leak.
    static SceneFileCache* const cache = new SceneFileCache;
    return *cache;
}

SceneFileCache::Document SceneFileCache::load(std::string_view name) {
    lookups::file(Lookup::Kind::SceneFile, name);
    std::string complaint;
    auto document = open(name, complaint);
    if (!complaint.empty()) log("%s", complaint.c_str());
    return document;
}

SceneFileCache::Document SceneFileCache::loadQuietly(std::string_view name) {
    std::string ignored;
    return open(name, ignored);
}

SceneFileCache::Document SceneFileCache::open(std::string_view name, std::string& complaint) {
    // Shown up to a NUL, as the log's printf shows a name.
    const std::string shown = "scene file " + std::string(name.substr(0, name.find('\0')));
    const auto path = Director::get().files().resolve(name);
    if (!path) {
        complaint = shown + " not found";
        return {};
    }
    auto read = readWholeFile(*path);
    if (!read) {
        complaint = shown + " cannot be read";
        return {};
    }
    std::string text = std::move(*read);

    if (auto it = entries_.find(*path); it != entries_.end() && it->second.text == text)
        return {*path, it->second.root};

    json_error_t error;
    json_t* parsed = json_loadb(text.data(), text.size(), 0, &error);
    if (!parsed) {
        complaint = shown + " is not JSON: " + error.text + " (line " + std::to_string(error.line) + ")";
        return {};
    }
    auto root = own(parsed);
    if (!json_is_object(parsed)) {
        complaint = shown + " is not a JSON object";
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
