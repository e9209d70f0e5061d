#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/player_input.h"
#include "game/framework/LevelScene.h"
#include "game/pieces/ChoiceGrid.h"
#include "game/pieces/DragItem.h"
#include "game/pieces/HeartMonitor.h"
#include "game/pieces/OpacityRub.h"
#include "game/pieces/RepeatedTap.h"
#include "game/pieces/StitchNeedle.h"
#include "game/pieces/WrapRoll.h"
#include "tests/support/headless_engine.h"

namespace gametest {

// A level with one of each piece, built by the test, on the tiny scene
// "pieces.csb": a tool "btn0", zones "dummy0" and "dummy1", a dragged item
// "item0", a tap target "item1", a "needle", a "grid" of three choices, a
// "badge" sprite for the chosen picture and a "roll".
class PieceLevel : public LevelScene {
public:
    PieceLevel();
    static std::shared_ptr<PieceLevel> create(engine::PhysicsWorld* world);

    engine::Node* part(std::string_view name) const { return sceneparts::child(sceneFile, name); }
    const std::shared_ptr<engine::Timeline>& timeline() const { return sceneTimeline; }
    engine::ParticleSystem* trail() const {
        return sceneparts::child<engine::ParticleSystem>(this, "dragTrail");
    }
    using LevelScene::changeExpression;

    // Tool 0 offered with the row the test has set up: a drag into "dummy1"
    // when trayHit is set, else a rub of `rub`.
    void offerTool(int tool);
    void finishToolDrag(int tool, TrailOnHit trail) { tray.finish(ToolIndex(tool), trail); }
    ToolTray& toolTray() { return tray; }

    DragItem item;
    StitchNeedle needle;
    OpacityRub rub;
    ChoiceGrid choices;
    WrapRoll roll;
    HeartMonitor monitor;
    RepeatedTap taps;
    // When set, tool 0 dragged into "dummy1" ends its drag this way.
    std::optional<TrailOnHit> trayHit;

private:
    void offerFirstStep() override {}
    bool levelTouchDown(const TouchPoints& at) override;
    void levelTouchMoved(const TouchPoints& at) override;
    void levelTouchEnded(const TouchPoints& at) override;
};

// The piece level running headless at 30 frames a second, touched as a
// player touches it.
class PieceFixture : public testsupport::HeadlessEngine {
protected:
    static constexpr double kFrame = 1.0 / 30;
    inline static const std::string kFile = "pieces.csb";

    std::string resourceRoot() const override;
    void SetUp() override;
    void TearDown() override;

    PieceLevel& level() { return *level_; }
    engine::Node* part(std::string_view name) const { return level_->part(name); }
    // Centre of the part's box, in the level's (and the screen's) points.
    engine::Vec2 centreOf(std::string_view name) const;
    void advance(double seconds) { director().advanceSeconds(seconds); }

    void down(engine::Vec2 at) { input_.down(at); }
    void move(engine::Vec2 at) { input_.move(at); }
    void up(engine::Vec2 at) { input_.up(at); }
    void tap(engine::Vec2 at) { input_.tap(at); }

    // A mark in the trace, and how many lines after it hold every fragment.
    std::size_t mark() const { return traceLines().size(); }
    std::size_t countSince(std::size_t mark, const std::vector<std::string>& fragments) const;
    bool handShown() const;

    // Timeline lines of the main scene file's root, or of another node.
    static std::vector<std::string> animOf(const std::string& name, bool loop,
                                           const std::string& node = "sceneFile");
    static std::vector<std::string> pauseAt(int frame, const std::string& node = "sceneFile");
    static std::vector<std::string> sound(const std::string& file);
    static std::vector<std::string> trailOp(const char* op);

private:
    std::shared_ptr<PieceLevel> level_;
    desktop::PlayerInput input_;
};

}  // namespace gametest
