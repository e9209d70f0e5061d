#pragma once

#include <jansson.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/editor/timeline.h"

namespace engine {

// A scene file's timeline as parsed once, with the complaints about the
// parts that were left out, which every new timeline repeats in the log.
struct ParsedTimeline {
    std::shared_ptr<const TimelineData> data;
    std::vector<std::string> problems;
};

// Parsed scene files by resolved path. Every load reads the file again and
// reuses the parse only while the bytes are unchanged, so the memo can never
// show stale data and needs no reset between engine runs.
class SceneFileCache {
public:
    struct Document {
        std::string path;
        std::shared_ptr<json_t> root;  // a JSON object; null when the file is unusable
    };

    static SceneFileCache& instance();

    // Null root after one log line when the file is missing or not a JSON object.
    Document load(std::string_view name);
    // The same without the log line, for a look ahead at what a load will find.
    Document loadQuietly(std::string_view name);
    // The timeline of a loaded document, for the name the game gave the file.
    ParsedTimeline timeline(const Document& document, std::string_view name);

private:
    Document open(std::string_view name, std::string& complaint);

    struct Entry {
        std::string text;
        std::shared_ptr<json_t> root;
        std::map<std::string, ParsedTimeline, std::less<>> timelines;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

// Reads the "timeline" member of a scene file's root.
ParsedTimeline parseTimeline(const json_t* root, std::string file);

}  // namespace engine
