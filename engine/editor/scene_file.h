#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Node;

// Loads a scene file (format: engine/editor/SCENE_FILES.md) as a node tree.
// Null (one log line) for a missing or malformed file; a broken child is
// left out with one log line and the rest loads.
std::shared_ptr<Node> loadSceneFile(std::string_view file);

}  // namespace engine
