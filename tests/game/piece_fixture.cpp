/*
 * Sets up a small level for the tests, passes its touches to the pieces they have filled in, and
 * searches the trace for them. A touch down goes to the first draggable piece that accepts it,
 * while moves and releases go to all three. The trace helpers build lists of text fragments, and
 * countSince counts the lines that hold a whole list.
 */
#include "tests/game/piece_fixture.h"

#include "engine/director/view.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "tests/game/level_fixture.h"

namespace gametest {

namespace {

const LevelValues kPieceLevel{
    .layerName = "PieceLevel",
    .number = 9,
    .mainSceneFile = "pieces.csb",
    .heroFile = "pieces.csb",
    .expressionAnimation = "Expe1",
    .toolCount = 1,
    .zoneCount = 2,
    .itemCount = 2,
    .poseFrames = {5},
    .handFile = "pieces.csb",
};

}  // namespace

PieceLevel::PieceLevel() : LevelScene(kPieceLevel) {}

std::shared_ptr<PieceLevel> PieceLevel::create(engine::PhysicsWorld* world) {
    return createLevel<PieceLevel>(world);
}

// The || stops at the first piece that takes the touch, so item comes before needle and needle
// before roll. Only a touch none of them picks reaches both the taps and the choices.
bool PieceLevel::levelTouchDown(const TouchPoints& at) {
    if (item.pick(at.layer) || needle.pick(at.layer) || roll.pick(at.layer)) return true;
    taps.tap(at.layer);
    choices.choose(at.gl);
    return true;
}

// trayHit is read here, so a test sets it before this call. The rub is passed by address, as the
// level's own member.
void PieceLevel::offerTool(int tool) {
    TrayTool row{.tool = ToolIndex(tool)};
    if (trayHit) {
        row.zone = targetZones[1];
        row.trail = *trayHit;
    } else {
        row.rub = &rub;
    }
    tray.setTools({row});
    tray.offer(ToolIndex(tool));
}

void PieceLevel::levelTouchMoved(const TouchPoints& at) {
    item.drag(at.layer);
    needle.drag(at.layer);
    roll.drag(at.layer);
}

void PieceLevel::levelTouchEnded(const TouchPoints&) {
    item.release();
    needle.release();
    roll.release();
}

std::string PieceFixture::resourceRoot() const {
    return std::string(POCKET_TEST_DATA_DIR) + "/pieces";
}

void PieceFixture::SetUp() {
    HeadlessEngine::SetUp();
    director().setAnimationInterval(kFrame);
    director().setView(engine::View::create("pieces", {960, 640}));
    // View and design sizes match, so a screen point and a level point have the same coordinates
    // and tests can touch at a node's own position.
    director().view()->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
    auto scene = LevelScene::createSceneOf<PieceLevel>();
    director().runWithScene(scene);
    engine::Node* layer = scene->childByName("PieceLevel");
    ASSERT_NE(layer, nullptr);
    level_ = std::dynamic_pointer_cast<PieceLevel>(layer->shared_from_this());
    // Past the story intro, whose card this level does not have.
    advance(1.5);
}

void PieceFixture::TearDown() {
    // The level is let go before the base class takes the engine down.
    level_.reset();
    HeadlessEngine::TearDown();
}

engine::Vec2 PieceFixture::centreOf(std::string_view name) const {
    const engine::Node* node = part(name);
    EXPECT_NE(node, nullptr) << "no part " << name;
    // A missing part has already failed the test; the far-off point lets it run on without a null
    // node.
    return node ? node->boundingBox().center() : engine::Vec2{-1000, -1000};
}

// Fragments may stand in any order, and a line counts once however often they occur in it. An
// empty list matches each line from `from` on.
std::size_t PieceFixture::countSince(std::size_t from, const std::vector<std::string>& fragments) const {
    std::size_t found = 0;
    const auto& lines = traceLines();
    for (std::size_t i = from; i < lines.size(); ++i) {
        bool all = true;
        for (const auto& fragment : fragments) all = all && lines[i].find(fragment) != std::string::npos;
        if (all) ++found;
    }
    return found;
}

// A level without the hand node counts as not showing it.
bool PieceFixture::handShown() const {
    const engine::Node* hand = part("HandPointerBg");
    return hand && hand->isVisible();
}

std::vector<std::string> PieceFixture::animOf(const std::string& name, bool loop, const std::string& node) {
    return {traceEvent("anim"), traceFile(kFile), "\"node\":\"" + node + "\"", traceName(name),
            traceLoop(loop)};
}

std::vector<std::string> PieceFixture::pauseAt(int frame, const std::string& node) {
    return {traceEvent("pause"), traceFile(kFile), "\"node\":\"" + node + "\"", traceFrame(frame)};
}

std::vector<std::string> PieceFixture::sound(const std::string& file) {
    return {traceEvent("sound"), traceFile(file)};
}

std::vector<std::string> PieceFixture::trailOp(const char* op) {
    return {traceEvent("particle"), "\"node\":\"dragTrail\"", std::string("\"op\":\"") + op + "\""};
}

}  // namespace gametest
