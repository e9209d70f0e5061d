/*
 * Plays the last level by taps, drags and clock steps, so a test can start from the stage it
 * needs. The steps follow play order, because a tap has to find its target answering: makePendant
 * runs from the stone through the rubbing to the chain, chooseGirl opens the dress-up, and wear
 * and takePhoto work there. Waits run one frame past the delay they cover. finger_ holds the touch
 * point from holdTool through moveTo to release.
 */
#include "tests/game/level6_fixture.h"

#include "engine/scene/sprite.h"

namespace gametest {

// Rows stand in tool order, since tests index them by tool number. The node rubbed and the node
// read may differ, as in the last two rows.
const RubbingStage kRubStages[3] = {
    {0, "sceneFile/dummy0", "sceneFile/dummy0", true, "sounds/drill-machine.mp3"},
    {1, "sceneFile/dummy0", "sceneFile/dummy1", true, "sounds/polish-rubber.mp3"},
    {2, "sceneFile/dummy2", "sceneFile/stone1/stone2", false, "sounds/polish-rubber.mp3"},
};

const engine::Vec2 kToolHomes[3] = {{799.81f, 142.67f}, {797.59f, 163.29f}, {791.69f, 151.45f}};

namespace {

constexpr int kRisingMark = 240;
constexpr int kFadingMark = 20;
// From a stage's end to the next tool's highlight; from the chain to the
// girls; from a girl to the tabs; one item's flight.
constexpr double kNextToolAfter = 2.0;
constexpr double kStoneToDrill = 2.0;
constexpr double kChainToGirls = 7.0;
constexpr double kGirlToTabs = 4.0;
constexpr double kFlight = 0.7;

}  // namespace

void LastLevelFixture::openLastLevel(desktop::HostOptions options) {
    options.settings.push_back({"Unlock5", true});
    openLevel(5, "GamePlayScenelast", std::move(options));
}

void LastLevelFixture::chooseStone(int number) {
    advanceTo(kStonesAnswer + kFrame);
    ASSERT_TRUE(tap("stoneSelectionbg/stone" + std::to_string(number)));
    advance(kStoneToDrill + kFrame);
}

void LastLevelFixture::holdTool(int tool) {
    finger_ = centreOf("sceneFile/btn" + std::to_string(tool));
    input().down(finger_);
}

void LastLevelFixture::rubInZone(const RubbingStage& stage, int moves) {
    const engine::Vec2 centre = centreOf(stage.zone);
    // Two alternating points make each move a real change of position.
    for (int i = 0; i < moves; ++i) moveTo(i % 2 == 0 ? centre : centre + engine::Vec2{2, 0});
}

void LastLevelFixture::moveTo(engine::Vec2 point) {
    finger_ = point;
    input().move(point);
}

void LastLevelFixture::release() {
    input().up(finger_);
}

int LastLevelFixture::movesToMark(const RubbingStage& stage) const {
    const int opacity = opacityOf(stage.watched);
    // Counts on one opacity step per move: a rising node at 0 needs 240 moves, a fading one at 255
    // needs 235.
    return stage.rises ? kRisingMark - opacity : opacity - kFadingMark;
}

void LastLevelFixture::finishRubStage(const RubbingStage& stage) {
    holdTool(stage.tool);
    rubInZone(stage, movesToMark(stage) + 1);
    release();
    advance(kNextToolAfter + kFrame);
}

void LastLevelFixture::makePendant(int stone, int chain) {
    chooseStone(stone);
    for (const RubbingStage& stage : kRubStages) finishRubStage(stage);
    ASSERT_TRUE(tap("sceneFile/btn3"));
    // Chains count from 1 and their buttons from 0, so chain 2 is btn1.
    ASSERT_TRUE(tap("ChainGrid/btn" + std::to_string(chain - 1)));
    advance(kChainToGirls + kFrame);
}

void LastLevelFixture::chooseGirl(int number) {
    ASSERT_TRUE(tap("dressUpBg/girlbtn" + std::to_string(number)));
    advance(kGirlToTabs + kFrame);
}

void LastLevelFixture::openGrid(int category, int page) {
    ASSERT_TRUE(tap("dressUpBg/btn" + std::to_string(category)));
    // A page already up needs no turn; after two turns the assertion below reports a page that did
    // not come.
    for (int turns = 0; turns < 2 && !shown(gridItem(category, page, 0)); ++turns)
        ASSERT_TRUE(tap("grid/gridbtn1"));
    ASSERT_TRUE(shown(gridItem(category, page, 0)));
}

void LastLevelFixture::wear(int category, int page, int slot) {
    openGrid(category, page);
    ASSERT_TRUE(tap(gridItem(category, page, slot)));
    advance(kFlight + kFrame);
}

void LastLevelFixture::takePhoto() {
    ASSERT_TRUE(tap("captureButton"));
    advanceFrames(1);
}

const engine::Sprite* LastLevelFixture::sprite(std::string_view path) const {
    // A missing node and a node of another type both end as null here, so callers test the
    // pointer.
    const auto* found = dynamic_cast<const engine::Sprite*>(node(path));
    EXPECT_NE(found, nullptr) << "no sprite " << path;
    return found;
}

std::string LastLevelFixture::pictureOf(std::string_view path) const {
    const engine::Sprite* found = sprite(path);
    return found ? found->pictureFile() : std::string();
}

int LastLevelFixture::opacityOf(std::string_view path) const {
    const engine::Node* found = node(path);
    EXPECT_NE(found, nullptr) << "no node " << path;
    return found ? found->opacity() : -1;
}

std::string LastLevelFixture::gridItem(int category, int page, int slot) {
    // Items count from 1 across pages of three: page 1, slot 2 gives 1*3+2+1, item 6.
    return "gridItem" + std::to_string(category) + "-" + std::to_string(page * 3 + slot + 1);
}

std::string LastLevelFixture::photoPath() const {
    return (writable() / "GalleryImageName.png").string();
}

}  // namespace gametest
