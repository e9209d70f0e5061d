#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Node;

// One thing the game asked the engine to find by name: a file, a child of
// a scene file, an animation or frames of its timeline. A tool that checks
// a resource folder listens while the game plays; nobody else does, and
// then each hook costs one test.
struct Lookup {
    enum class Kind { Screen, Picture, SceneFile, Child, Animation, Frames, ParticleFile, Sound, Music };
    Kind kind = Kind::Screen;
    // The file asked for; for Child, Animation and Frames the scene file.
    std::string file;
    // Child: the names from the file's root down to the parent, "a/b".
    std::string path;
    std::string name;         // Child, Animation
    int first = 0, last = 0;  // Frames
};

// While one lives, every lookup the engine answers goes to its sink
// (Screen: a new scene is being made, before it is named). One at a time.
class LookupRecording {
public:
    using Sink = std::function<void(const Lookup&)>;
    explicit LookupRecording(Sink sink);
    ~LookupRecording();
    LookupRecording(const LookupRecording&) = delete;
    LookupRecording& operator=(const LookupRecording&) = delete;
};

// The engine's own look-ups while it lives (a timeline finding its
// tracks' nodes) are not the game's and are not recorded.
class UnrecordedLookups {
public:
    UnrecordedLookups();
    ~UnrecordedLookups();
    UnrecordedLookups(const UnrecordedLookups&) = delete;
    UnrecordedLookups& operator=(const UnrecordedLookups&) = delete;

private:
    bool wasOn_;
};

// The hooks, one line where each lookup happens.
namespace lookups {
void screen();
void file(Lookup::Kind kind, std::string_view name);
// The tree a scene file was loaded as, so a child asked of a node in it
// is known by that file.
void sceneRoot(const std::shared_ptr<Node>& root, std::string_view file);
void child(const Node& parent, std::string_view name);
void animation(std::string_view file, std::string_view name);
void frames(std::string_view file, int first, int last);
}  // namespace lookups

}  // namespace engine
