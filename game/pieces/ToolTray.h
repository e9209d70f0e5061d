#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/geometry.h"
#include "game/chain/SceneParts.h"
#include "game/pieces/Armed.h"
#include "game/pieces/LevelServices.h"

class OpacityRub;
namespace engine {
class Node;
class Timeline;
}  // namespace engine

// A tool by its place in the tray, "btn" + index; levels name their tools
// with an enum class of their own.
struct ToolIndex {
    constexpr ToolIndex() = default;
    template <class Tool>
    requires std::is_enum_v<Tool>
    constexpr ToolIndex(Tool tool) : value(static_cast<int>(tool)) {}
    constexpr explicit ToolIndex(int index) : value(index) {}

    int value = -1;
};

// One row of a level's tray table: what a drag of the tool must do, and
// the step it starts.
struct TrayTool {
    ToolIndex tool;
    // Where the drag must reach and how it must meet it.
    engine::Node* zone = nullptr;
    ZoneTest test = ZoneTest::Point;
    // A rub tool rubs this on every move instead; the rub's end is the hit.
    OpacityRub* rub = nullptr;
    TrailOnHit trail = TrailOnHit::Stops;
    // At the hit, once the tool can no longer be picked and the hand is hidden.
    std::function<void()> step;
    // A panel tool is not dragged: the pick hides it and opens its panel,
    // and the touch goes on to the level's later tests.
    std::function<void()> openPanel;
    // Extras at the pick, before the hand shows.
    std::function<void()> picked;
    // Extras when it was dropped outside its zone, before it goes home.
    std::function<void()> returned;
};

// The tool tray, "btn" + k of the main scene file: a tool is offered with
// its highlight "btnAni" + k and the marker, picked, dragged with the trail
// onto its zone (its step then runs), and dropped outside it goes home,
// highlighted again half a second later.
class ToolTray {
public:
    struct Values {
        std::vector<engine::Node*> buttons;
        std::vector<engine::Vec2> homes;
        std::vector<int> poseFrames;  // shown on the scene's timeline while a tool is held
        std::shared_ptr<engine::Timeline> timeline;
    };

    ToolTray() = default;
    ToolTray(LevelServices& level, Values values);

    // The rows of the level's table; a tool without one does nothing when dragged.
    void setTools(std::vector<TrayTool> tools);
    // "indistar", the marker that moves onto the offered tool.
    void setMarker(engine::Node* marker) { marker_ = marker; }

    // The marker moves onto the tool and shows, its highlight loops, and it may be picked.
    void offer(ToolIndex tool);
    // Its highlight loops and it may be picked; the marker stays where it is.
    void arm(ToolIndex tool);
    // Touch down: true when a drag began, so the touch is answered.
    bool pick(engine::Vec2 finger);
    // Touch move: a held tool follows the finger and meets its zone or rubs.
    void drag(engine::Vec2 finger);
    // Touch up: a held tool goes home and waits again.
    void release();
    // The drag of `tool` is over: it can no longer be picked, and the hand hides.
    void finish(ToolIndex tool, TrailOnHit trail);
    void sendHome(ToolIndex tool);

    engine::Node* button(ToolIndex tool) const;
    engine::Vec2 home(ToolIndex tool) const;
    int poseFrame(ToolIndex tool) const;
    bool enabled(ToolIndex tool) const;
    int count() const { return static_cast<int>(slots_.size()); }

    // Every tool that may be picked now, with the zone it must reach.
    void listArmed(ArmedTargets& out) const;

private:
    struct Slot {
        engine::Node* button = nullptr;
        engine::Vec2 home;
        int poseFrame = 0;
        TrayTool row;
        bool enabled = false;
        bool dragging = false;
    };
    Slot* slot(ToolIndex tool);
    const Slot* slot(ToolIndex tool) const;
    bool reached(Slot& held, engine::Vec2 finger);

    LevelServices* level_ = nullptr;
    std::vector<Slot> slots_;
    std::shared_ptr<engine::Timeline> timeline_;
    engine::Node* marker_ = nullptr;
    std::size_t held_ = 0;  // the tool picked last
};
