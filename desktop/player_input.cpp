#include "desktop/player_input.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/layer.h"

namespace desktop {

namespace {

void dispatch(engine::TouchPhase phase, int id, engine::Vec2 p) {
    engine::Director::get().events().dispatchTouch(phase, id, p);
}

}  // namespace

engine::Node* findNodeByPath(std::string_view path) {
    return findNodeByPath(engine::Director::get().runningScene(), path);
}

engine::Node* findNodeByPath(const engine::Node* root, std::string_view path) {
    if (!root || path.empty()) return nullptr;
    engine::Node* node = nullptr;
    const engine::Node* from = root;
    while (from) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        node = name.empty() ? nullptr : from->findDescendant(name);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        from = node;
    }
    return node;
}

namespace {

constexpr std::size_t kNearestNames = 2;

std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The number a composed name ends in ("level_" + i), or -1.
long trailingNumber(std::string_view name) {
    constexpr std::size_t kMostDigits = 9;  // fits a long
    std::size_t start = name.size();
    while (start > 0 && name.size() - start < kMostDigits &&
           std::isdigit(static_cast<unsigned char>(name[start - 1])))
        --start;
    return start == name.size() ? -1 : std::stol(std::string(name.substr(start)));
}

// Every name below `from`, each once, breadth first.
std::vector<std::string> namesBelow(const engine::Node& from) {
    std::vector<std::string> names;
    std::vector<const engine::Node*> level{&from};
    while (!level.empty()) {
        std::vector<const engine::Node*> next;
        for (const engine::Node* node : level) {
            for (const auto& child : node->children()) {
                const std::string& name = child->name();
                if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
                next.push_back(child.get());
            }
        }
        level = std::move(next);
    }
    return names;
}

}  // namespace

std::string missingNodeReport(std::string_view path) {
    const engine::Node* scene = engine::Director::get().runningScene();
    const std::string sceneName =
        scene && !scene->children().empty() && !scene->children().front()->name().empty()
            ? scene->children().front()->name()
            : "the running scene";
    std::string report = "no node '" + std::string(path) + "' in " + sceneName;
    // The part that finds nothing, and the node above it that was found.
    const engine::Node* from = scene;
    std::string found;
    std::string_view rest = path;
    while (from) {
        const auto slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        const engine::Node* below = name.empty() ? nullptr : from->findDescendant(name);
        if (!below || slash == std::string_view::npos) {
            rest = name;
            break;
        }
        found += std::string(name) + "/";
        from = below;
        rest.remove_prefix(slash + 1);
    }
    if (!from) return report;
    auto names = namesBelow(*from);
    // Nearest in spelling; among those, a composed name nearest in number.
    const long number = trailingNumber(rest);
    const auto nearness = [&](const std::string& name) {
        const long other = trailingNumber(name);
        return std::pair(editDistance(name, rest), number < 0 || other < 0 ? 0 : std::labs(other - number));
    };
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return nearness(a) < nearness(b); });
    if (names.empty()) return report;
    names.resize(std::min(names.size(), kNearestNames));
    report += "; nearest:";
    for (std::size_t i = 0; i < names.size(); ++i) report += (i ? ", " : " ") + found + names[i];
    return report;
}

std::optional<engine::Vec2> nodeCentre(std::string_view path) {
    const engine::Node* node = findNodeByPath(path);
    if (!node) return std::nullopt;
    const engine::Size size = node->contentSize();
    return node->nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height)).center();
}

void PlayerInput::down(engine::Vec2 p) {
    dispatch(engine::TouchPhase::Began, ++touchId_, p);
}
void PlayerInput::move(engine::Vec2 p) {
    dispatch(engine::TouchPhase::Moved, touchId_, p);
}
void PlayerInput::up(engine::Vec2 p) {
    dispatch(engine::TouchPhase::Ended, touchId_, p);
}

void PlayerInput::cancel(engine::Vec2 p) {
    dispatch(engine::TouchPhase::Cancelled, touchId_, p);
}

void PlayerInput::tap(engine::Vec2 p) {
    down(p);
    up(p);
}

namespace {

// Touches the node's centre with `touch`; false when the path names no node.
template <class Touch>
bool atCentre(std::string_view path, Touch touch) {
    const auto centre = nodeCentre(path);
    if (centre) touch(*centre);
    return centre.has_value();
}

}  // namespace

bool PlayerInput::downNode(std::string_view path) {
    return atCentre(path, [this](engine::Vec2 p) { down(p); });
}
bool PlayerInput::moveNode(std::string_view path) {
    return atCentre(path, [this](engine::Vec2 p) { move(p); });
}
bool PlayerInput::upNode(std::string_view path) {
    return atCentre(path, [this](engine::Vec2 p) { up(p); });
}
bool PlayerInput::tapNode(std::string_view path) {
    return atCentre(path, [this](engine::Vec2 p) { tap(p); });
}

bool PlayerInput::dragNode(std::string_view from, std::string_view to, int moves) {
    const auto start = nodeCentre(from);
    const auto end = nodeCentre(to);
    if (!start || !end) return false;
    down(*start);
    for (int i = 1; i <= moves; ++i) move(*start + (*end - *start) * (static_cast<float>(i) / moves));
    up(*end);
    return true;
}

bool PlayerInput::rubNode(std::string_view from, std::string_view to, int moves) {
    const auto start = nodeCentre(from);
    const auto target = nodeCentre(to);
    if (!start || !target) return false;
    const engine::Vec2 aside = *target + engine::Vec2{2, 0};
    engine::Vec2 last = *start;
    down(*start);
    for (int i = 0; i < moves; ++i) {
        last = i % 2 == 0 ? *target : aside;
        move(last);
    }
    up(last);
    return true;
}

}  // namespace desktop
