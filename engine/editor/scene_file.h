#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// Loads a scene file (format: engine/editor/SCENE_FILES.md) as a node tree.
// Null (one log line) for a missing or malformed file; a broken child is
// left out with one log line and the rest loads.
std::shared_ptr<Node> loadSceneFile(std::string_view file);
// The same for a file whose pictures its caller has preloaded already, with
// those of other files in one pass: no look ahead of its own.
std::shared_ptr<Node> loadPreloadedSceneFile(std::string_view file);
// The names of the pictures loadSceneFile(file) will decode: those of its
// sprites, bars and particles, of the files it nests and of their
// timelines' picture keys. Found silently: the load logs what is wrong.
std::vector<std::string> picturesOfSceneFile(std::string_view file);

}  // namespace engine
