/*
 * Turns a JSON scene file into a node tree in two passes. PictureGatherer walks the file and those
 * it nests to collect picture names for preloading, then TreeBuilder walks the same documents and
 * creates the nodes. Both read through the shared SceneFileCache and check root and node objects
 * against the same rule tables, so readers such as numberOf() can take the type of a present
 * member as given. TreeBuilder also keeps a stack of the files being built, which serves its log
 * lines and stops a file nested in itself.
 */
#include "engine/editor/scene_file.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/lookups.h"
#include "engine/director/director.h"
#include "engine/editor/scene_file_cache.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

namespace engine {

namespace {

enum class Kind { Node, Sprite, Particle, LoadingBar };

// What a "kind" implies: the anchor used when the description gives none, and whether the picture
// decides the content size, in which case a "size" member is not applied.
struct KindInfo {
    const char* name;
    Kind kind;
    Vec2 anchor;
    bool sizedByPicture;
};

// The plain node must stay first: buildNode() takes kKinds[0] for a description without a "kind".
constexpr KindInfo kKinds[] = {
    {"node", Kind::Node, {0, 0}, false},
    {"sprite", Kind::Sprite, {0.5f, 0.5f}, true},
    {"particle", Kind::Particle, {0, 0}, false},
    {"loadingBar", Kind::LoadingBar, {0.5f, 0.5f}, true},
};

const KindInfo* findKind(std::string_view name) {
    for (const auto& kind : kKinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

// The count must match exactly, so [1, 2, 3] is no pair.
bool isNumbers(const json_t* value, std::size_t count) {
    if (!json_is_array(value) || json_array_size(value) != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!json_is_number(json_array_get(value, i))) return false;
    return true;
}

bool isPair(const json_t* value) {
    return isNumbers(value, 2);
}
bool isTriple(const json_t* value) {
    return isNumbers(value, 3);
}
bool isNumber(const json_t* value) {
    return json_is_number(value);
}
bool isScale(const json_t* value) {
    return isNumber(value) || isPair(value);
}
bool isString(const json_t* value) {
    return json_is_string(value);
}
bool isBoolean(const json_t* value) {
    return json_is_boolean(value);
}
bool isArray(const json_t* value) {
    return json_is_array(value);
}
// Refusing unknown kinds here is what lets buildNode() dereference the result of findKind()
// unchecked. An empty string is refused too, so an empty kind later on means an absent one.
bool isKind(const json_t* value) {
    return isString(value) && findKind(json_string_value(value));
}

struct MemberRule {
    const char* name;
    bool (*valid)(const json_t*);
};

constexpr MemberRule kRootMembers[] = {{"size", isPair}, {"children", isArray}};

constexpr MemberRule kNodeMembers[] = {
    {"kind", isKind},       {"name", isString},     {"position", isPair},   {"anchor", isPair},
    {"size", isPair},       {"scale", isScale},     {"rotation", isNumber}, {"opacity", isNumber},
    {"visible", isBoolean}, {"color", isTriple},    {"z", isNumber},        {"tag", isNumber},
    {"picture", isString},  {"particle", isString}, {"percent", isNumber},  {"file", isString},
    {"children", isArray},
};

// The first member present with a value its rule refuses, or null.
const char* wrongMember(const json_t* object, std::span<const MemberRule> rules) {
    // Absent members pass, and so do members no rule names. With several wrong ones, the order of
    // the table decides which is reported.
    for (const auto& rule : rules) {
        const json_t* value = json_object_get(object, rule.name);
        if (value && !rule.valid(value)) return rule.name;
    }
    return nullptr;
}

// The fallback covers an absent member only; a value of another type has to be turned away by
// wrongMember() beforehand, since jansson would read it as 0.
float numberOf(const json_t* object, const char* key, float fallback) {
    const json_t* value = json_object_get(object, key);
    return value ? static_cast<float>(json_number_value(value)) : fallback;
}

float item(const json_t* array, std::size_t index) {
    return static_cast<float>(json_number_value(json_array_get(array, index)));
}

Vec2 pairOf(const json_t* object, const char* key, Vec2 fallback) {
    const json_t* value = json_object_get(object, key);
    return value ? Vec2{item(value, 0), item(value, 1)} : fallback;
}

// The view points into the JSON value, so it lasts no longer than the document. A value that is
// not a string gives an empty view, which addTimelinePictures() relies on for its unchecked
// tracks.
std::string_view textOf(const json_t* object, const char* key) {
    const json_t* value = json_object_get(object, key);
    return value ? std::string_view(json_string_value(value), json_string_length(value)) : std::string_view{};
}

std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// The clamp keeps the rounded value within a 32-bit int. Halves round away from zero: 2.5 gives 3,
// -2.5 gives -3.
int wholeOf(const json_t* object, const char* key, int fallback) {
    const json_t* value = json_object_get(object, key);
    if (!value) return fallback;
    return static_cast<int>(std::lround(std::clamp(json_number_value(value), -1e9, 1e9)));
}

std::shared_ptr<Node> createOfKind(const KindInfo& kind, const json_t* description) {
    const std::string_view picture = textOf(description, "picture");
    switch (kind.kind) {
        case Kind::Sprite:
            return picture.empty() ? Sprite::create() : Sprite::create(picture);
        case Kind::LoadingBar: {
            auto bar = LoadingBar::create(picture);
            bar->setPercent(numberOf(description, "percent", 0));
            return bar;
        }
        case Kind::Particle: {
            const std::string_view particle = textOf(description, "particle");
            // Without a file name the system starts from a default configuration instead of a
            // lookup by an empty name.
            if (particle.empty()) return ParticleSystem::create(ParticleConfig{});
            return ParticleSystem::create(particle);
        }
        case Kind::Node:
            break;
    }
    return Node::create();
}

// Sets what belongs to the node itself. "z" is left to addChildren(), which passes it to
// addChild(), and "file" and "children" to buildNode().
void applyMembers(Node& node, const KindInfo& kind, const json_t* description) {
    node.setName(std::string(textOf(description, "name")));
    node.setAnchorPoint(pairOf(description, "anchor", kind.anchor));
    if (!kind.sizedByPicture) {
        const Vec2 size = pairOf(description, "size", {0, 0});
        node.setContentSize({size.x, size.y});
    }
    node.setPosition(pairOf(description, "position", {0, 0}));
    // The rule lets through a number or a pair, so whatever is present and not a number has two
    // items. An absent scale leaves the node as created.
    if (const json_t* scale = json_object_get(description, "scale"); json_is_number(scale))
        node.setScale(static_cast<float>(json_number_value(scale)));
    else if (scale)
        node.setScale(item(scale, 0), item(scale, 1));
    node.setRotation(numberOf(description, "rotation", 0));
    node.setOpacity(channel(numberOf(description, "opacity", 255)));
    if (const json_t* visible = json_object_get(description, "visible"))
        node.setVisible(json_is_true(visible));
    if (const json_t* color = json_object_get(description, "color"))
        node.setColor({channel(item(color, 0)), channel(item(color, 1)), channel(item(color, 2))});
    node.setTag(wholeOf(description, "tag", -1));
}

// Builds trees from scene files, following nested files and cutting any
// file that would contain itself.
class TreeBuilder {
public:
    explicit TreeBuilder(SceneFileCache& cache) : cache_(cache) {}

    // The root is a plain node that takes its size from the file; position, scale and the like are
    // not read at this level.
    std::shared_ptr<Node> loadRoot(std::string_view file) {
        const auto document = open(file);
        if (!document.root) return nullptr;
        auto root = Node::create();
        root->setAnchorPoint({0, 0});
        const Vec2 size = pairOf(document.root.get(), "size", {0, 0});
        root->setContentSize({size.x, size.y});
        addChildrenOf(document, file, *root);
        return root;
    }

private:
    // The document, or one with a null root after one log line when the
    // file cannot be used here.
    SceneFileCache::Document open(std::string_view file) {
        auto document = cache_.load(file);
        // load() has logged the reason already, so a second line here would break the promise of
        // one.
        if (!document.root) return document;
        const std::string shown(file);
        // Resolved paths are compared, so two names for the same file count as one. Only files
        // still being built are on the stack: a file nested by two siblings is built twice, while
        // A nesting B nesting A is cut at the second A.
        if (std::find(openPaths_.begin(), openPaths_.end(), document.path) != openPaths_.end()) {
            log("scene file %s contains itself through %s; cut there", shown.c_str(),
                openNames_.back().c_str());
            return {};
        }
        if (const char* bad = wrongMember(document.root.get(), kRootMembers)) {
            log("scene file %s: member \"%s\" has the wrong type", shown.c_str(), bad);
            return {};
        }
        return document;
    }

    // The file is on both stacks exactly while its children are built, so nested calls of open()
    // and leaveOut() see it. Popping afterwards lets a later sibling nest the same file again.
    void addChildrenOf(const SceneFileCache::Document& document, std::string_view file, Node& parent) {
        openPaths_.push_back(document.path);
        openNames_.emplace_back(file);
        addChildren(parent, json_object_get(document.root.get(), "children"));
        openNames_.pop_back();
        openPaths_.pop_back();
    }

    // A null array, from an absent "children", has size 0 and adds nothing. The index in the log
    // counts from 0 and includes children left out earlier.
    void addChildren(Node& parent, const json_t* children) {
        for (std::size_t i = 0; i < json_array_size(children); ++i) {
            const json_t* description = json_array_get(children, i);
            if (!json_is_object(description)) {
                leaveOut(parent, i, "it is not an object");
                continue;
            }
            if (const char* bad = wrongMember(description, kNodeMembers)) {
                leaveOut(parent, i, "member \"" + std::string(bad) + "\" has the wrong type");
                continue;
            }
            // buildNode() returns with the whole subtree in place, so a child joins its parent
            // complete.
            parent.addChild(buildNode(description), wholeOf(description, "z", 0));
        }
    }

    // The description must have passed kNodeMembers, or the lookup of its kind could yield null.
    std::shared_ptr<Node> buildNode(const json_t* description) {
        const std::string_view kindName = textOf(description, "kind");
        const KindInfo& kind = kindName.empty() ? kKinds[0] : *findKind(kindName);
        auto node = createOfKind(kind, description);
        applyMembers(*node, kind, description);
        if (const std::string_view file = textOf(description, "file"); !file.empty()) {
            // The nested file's children go directly under this node and before its own
            // "children". Nothing else of that file's root is taken over, its "size" included.
            const auto document = open(file);
            if (document.root) addChildrenOf(document, file, *node);
        }
        addChildren(*node, json_object_get(description, "children"));
        return node;
    }

    void leaveOut(const Node& parent, std::size_t index, const std::string& reason) {
        log("scene file %s: child %zu of \"%s\" left out: %s", openNames_.back().c_str(), index,
            parent.name().c_str(), reason.c_str());
    }

    SceneFileCache& cache_;
    // Resolved paths for the comparison in open(), with the names as written for the log beside
    // them. Both are pushed and popped together, so their last entries belong to the same file.
    std::vector<std::string> openPaths_;
    std::vector<std::string> openNames_;
};

// Every picture a scene file will ask for, gathered before its tree is
// built. Looks only where the builder will look, and silently: the builder
// logs what is wrong.
class PictureGatherer {
public:
    explicit PictureGatherer(SceneFileCache& cache) : cache_(cache) {}

    // The result is moved out of the gatherer, so one object serves one call.
    std::vector<std::string> picturesOf(std::string_view file) {
        addFile(file);
        return std::move(names_);
    }

private:
    void addFile(std::string_view file) {
        const auto document = cache_.loadQuietly(file);
        // A file is read once however often it is nested, which also ends the recursion when files
        // nest each other.
        if (!document.root || !visited_.insert(document.path).second) return;
        const json_t* root = document.root.get();
        if (wrongMember(root, kRootMembers)) return;
        addChildren(json_object_get(root, "children"));
        addTimelinePictures(json_object_get(root, "timeline"));
    }

    void addChildren(const json_t* children) {
        for (std::size_t i = 0; i < json_array_size(children); ++i) {
            const json_t* description = json_array_get(children, i);
            // The builder leaves these children out with their subtrees, so their pictures are not
            // wanted either.
            if (!json_is_object(description) || wrongMember(description, kNodeMembers)) continue;
            // Null for a child without a "kind": a plain node has no picture, but its "file" and
            // "children" still count.
            const KindInfo* kind = findKind(textOf(description, "kind"));
            if (kind && kind->sizedByPicture) addName(textOf(description, "picture"));
            if (kind && kind->kind == Kind::Particle) addParticlePicture(textOf(description, "particle"));
            if (const std::string_view file = textOf(description, "file"); !file.empty()) addFile(file);
            addChildren(json_object_get(description, "children"));
        }
    }

    // Timeline members have passed no rule table. The walk leans on jansson instead, whose getters
    // return null or 0 for a null or wrongly typed value, so a malformed part just yields no
    // names.
    void addTimelinePictures(const json_t* timeline) {
        const json_t* tracks = json_object_get(timeline, "tracks");
        for (std::size_t i = 0; i < json_array_size(tracks); ++i) {
            const json_t* track = json_array_get(tracks, i);
            if (textOf(track, "property") != "picture") continue;
            const json_t* keys = json_object_get(track, "keys");
            for (std::size_t k = 0; k < json_array_size(keys); ++k) {
                // A key is an array of frame and value: [12, "a.png"] adds "a.png".
                const json_t* name = json_array_get(json_array_get(keys, k), 1);
                if (json_is_string(name)) addName({json_string_value(name), json_string_length(name)});
            }
        }
    }

    void addName(std::string_view name) {
        if (!name.empty()) names_.emplace_back(name);
    }

    void addParticlePicture(std::string_view file) {
        if (!file.empty()) addName(particlePictureOf(file));
    }

    SceneFileCache& cache_;
    std::set<std::string> visited_;
    std::vector<std::string> names_;
};

}  // namespace

std::vector<std::string> picturesOfSceneFile(std::string_view file) {
    return PictureGatherer(SceneFileCache::instance()).picturesOf(file);
}

std::shared_ptr<Node> loadPreloadedSceneFile(std::string_view file) {
    auto root = TreeBuilder(SceneFileCache::instance()).loadRoot(file);
    // Reached with a null root as well, when the file could not be loaded.
    lookups::sceneRoot(root, file);
    return root;
}

std::shared_ptr<Node> loadSceneFile(std::string_view file) {
    // Must come before the build, which creates the sprites that use these pictures. The files are
    // read again then, but the cache reuses the parse while their bytes are unchanged.
    Director::get().textures().preload(picturesOfSceneFile(file));
    return loadPreloadedSceneFile(file);
}

}  // namespace engine
