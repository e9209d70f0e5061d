#include "game/levels/GamePlaySceneFive.h"

#include <iterator>
#include <utility>

#include "engine/editor/timeline.h"

namespace {

const LevelValues kFifthLevel{
    .layerName = "GamePlaySceneFive",
    .number = 5,
    .mainSceneFile = "fifthScene.csb",
    .heroFile = "fifthGirl.csb",
    .breathingAnimation = nullptr,
    .expressionAnimation = "Expe1",
    .toolCount = 7,
    .zoneCount = 7,
    .itemCount = 4,
    .poseFrames = {60, 160, 330, 430, 700, 800, 1320},
    .fixedToolHomes = {{757.86f, 126.61f},
                       {779.88f, 145.67f},
                       {772.54f, 126.84f},
                       {784.79f, 121.36f},
                       {774.19f, 132.32f},
                       {762.09f, 131.88f}},
    .homeButtonPosition = {60, 550},
    .soundButtonPosition = {60, 470},
    .handFile = "fifthHandPointerBg.csb",
    .handPathZeroLoops = false,
    .hasToolMarker = false,
    .storyCardSeconds = 5,
    .okaySoundBeforeInterstitial = false,
    .sparkOnMove = SparkOnMove::MoveAndStop,
};

constexpr int kFirstCleaningTool = 0;
constexpr int kSecondCleaningTool = 2;
constexpr int kPlasterTool = 6;
constexpr int kCutItem = 1;

// The face while the first cleaning tool is held, and when it is let go.
constexpr int kHurtFaceFrame = 260;
constexpr int kCalmFaceFrame = 355;

// The close-up's clamp and plaster strip. Their drop leaves the trail to
// the touch up.
const DragItem::CloseUpItem kInnerItems[] = {{{389.82f, 86.88f}, 160, "itemAni0", TrailOnHit::RunsOn},
                                             {{398.37f, 111.24f}, 480, "itemAni1", TrailOnHit::RunsOn}};

const engine::Vec2 kNeedleHome{767.25f, 117.28f};

const char* const kSelection = "sounds/selection.mp3";
const char* const kSnip = "sounds/scissor0dragged.mp3";

}  // namespace

GamePlaySceneFive::GamePlaySceneFive() : LevelSceneOf(kFifthLevel) {}

// --- creation

void GamePlaySceneFive::setUpLevel() {
    itemTapEnabled.fill(false);
    buildCleanings();
    findCloseUp();
    buildStitches();
    buildPlasters();
}

// Each move is tested before it changes anything, so the move that brings
// the opacity under the mark only shows it and the next one ends the step.
void GamePlaySceneFive::buildCleanings() {
    const auto zone = [this](int tool) { return targetZones[static_cast<std::size_t>(tool)]; };
    engine::Node* blood = items[2];
    engine::Node* cleanSkin = items[3];
    OpacityRub::Values mud{
        .zone = zone(kFirstCleaningTool),
        .test = ZoneTest::Overlap,
        .changes = {{zone(kFirstCleaningTool), -2}},
        .watched = zone(kFirstCleaningTool),
        .sound = "sounds/cleaning-blood.mp3",
        .done = [this] { cleaned(kFirstCleaningTool); },
    };
    OpacityRub::Values wound{
        .zone = zone(kSecondCleaningTool),
        .test = ZoneTest::Overlap,
        .changes = {{blood, -2}, {cleanSkin, 2}},
        .watched = blood,
        .sound = "sounds/cleaning-blood.mp3",
        .done = [this] { cleaned(kSecondCleaningTool); },
    };
    cleanings[0] = OpacityRub(*this, std::move(mud));
    cleanings[1] = OpacityRub(*this, std::move(wound));
}

void GamePlaySceneFive::findCloseUp() {
    innerWorking = child(sceneFile, "bonejoiningBg");
    innerTimeline = pausedTimeline(innerWorking, "fifthBonejoining.csb");
    engine::Node* breakZone = child(innerWorking, "dummy");
    using Step = void (GamePlaySceneFive::*)();
    static constexpr Step kInnerHits[] = {&GamePlaySceneFive::clampPlaced, &GamePlaySceneFive::stripApplied};
    for (std::size_t k = 0; k < innerItems.size(); ++k) {
        engine::Node* item = child(innerWorking, composed("item", static_cast<int>(k)));
        innerItems[k] = DragItem(*this, DragItem::inCloseUp(item, kInnerItems[k], innerTimeline, breakZone,
                                                            [this, hit = kInnerHits[k]] { (this->*hit)(); }));
    }

    RepeatedTap::Values bone{
        .target = child(innerWorking, "Scissor"),
        .tapSound = nullptr,
        .timeline = innerTimeline,
        .animation = "BoneJoin",
        .sound = "sounds/bone-fine.mp3",
        .allDone = [this] { boneSet(); },
    };
    boneTaps = RepeatedTap(*this, std::move(bone));
}

// Each stitch makes her wince once; she calms again when the needle is back.
void GamePlaySceneFive::buildStitches() {
    StitchNeedle::Values stitches{
        .needle = {.node = child(sceneFile, "needle"),
                   .home = kNeedleHome,
                   .wait = ItemWait::Pulse,
                   .zones = {child(sceneFile, "stitchNeedle")},
                   .test = ZoneTest::Overlap},
        .timeline = sceneTimeline,
        .sewn =
            [this](int) {
                quiet(touchSpark);
                changeExpression("Expe2", Repeat::Once);
            },
        .ready = [this](int) { changeExpression("Expe1"); },
        .allSewn = [this] { woundSewn(); },
    };
    needle = StitchNeedle(*this, std::move(stitches));
}

void GamePlaySceneFive::buildPlasters() {
    appliedPlaster = child(sceneFile, "AppledPluster");
    ChoiceGrid::Values choices{
        .grid = child(sceneFile, "plastergrid"),
        .pictures = {{appliedPlaster, "AppliedPlaster/"}},
        .chosen = [this](int) { plasterChosen(); },
    };
    plasterChoices = ChoiceGrid(*this, std::move(choices));
}

// --- touch down

bool GamePlaySceneFive::levelTouchDown(const TouchPoints& at) {
    const engine::Vec2 finger = at.layer;
    if (pickTrayTool(finger)) return true;
    tapCut(finger);
    if (pickInnerItem(finger)) return true;
    boneTaps.tap(finger);
    if (needle.pick(finger)) return true;
    plasterChoices.choose(at.gl);
    return true;
}

bool GamePlaySceneFive::isPanelTool(int tool) const {
    return tool == kPlasterTool;
}

// The same touch goes on to the plaster choices it has just opened.
void GamePlaySceneFive::openPanel(int tool) {
    const auto i = static_cast<std::size_t>(tool);
    hide(toolButtons[i]);
    plasterChoices.open();
    toolEnabled[i] = false;
}

void GamePlaySceneFive::onToolPicked(int tool) {
    if (tool == kFirstCleaningTool) changeExpression("Expe2", Repeat::Loop, kHurtFaceFrame);
}

void GamePlaySceneFive::tapCut(engine::Vec2 finger) {
    if (!itemTapEnabled[kCutItem] || !contains(items[kCutItem], finger)) return;
    playEffect(kSelection, false);
    woundCut();
    itemTapEnabled[kCutItem] = false;
}

bool GamePlaySceneFive::pickInnerItem(engine::Vec2 finger) {
    for (DragItem& item : innerItems)
        if (item.pick(finger)) return true;
    return false;
}

// --- touch move

void GamePlaySceneFive::onToolDragged(int tool, engine::Vec2 finger) {
    const engine::Node* button = toolButtons[static_cast<std::size_t>(tool)];
    if (tool == kFirstCleaningTool || tool == kSecondCleaningTool) {
        cleanings[tool == kFirstCleaningTool ? 0 : 1].rub(button, finger);
        return;
    }
    if (!zoneHit(button, targetZones[static_cast<std::size_t>(tool)], ZoneTest::Point, finger)) return;
    using Step = void (GamePlaySceneFive::*)();
    static constexpr Step kHits[] = {nullptr,
                                     &GamePlaySceneFive::xrayTaken,
                                     nullptr,
                                     &GamePlaySceneFive::cutterPlaced,
                                     &GamePlaySceneFive::firstScissorsUsed,
                                     &GamePlaySceneFive::secondScissorsUsed};
    const auto i = static_cast<std::size_t>(tool);
    if (i >= std::size(kHits) || !kHits[i]) return;
    finishToolDrag(tool, TrailOnHit::Stops);
    (this->*kHits[i])();
}

void GamePlaySceneFive::levelTouchMoved(const TouchPoints& at) {
    for (DragItem& item : innerItems) item.drag(at.layer);
    needle.drag(at.layer);
}

// --- touch up

void GamePlaySceneFive::onToolReturned(int tool) {
    if (tool == kFirstCleaningTool) changeExpression("Expe1", Repeat::Loop, kCalmFaceFrame);
}

void GamePlaySceneFive::levelTouchEnded(const TouchPoints&) {
    for (DragItem& item : innerItems) item.release();
    needle.release();
}

// --- the steps

void GamePlaySceneFive::cleaned(int tool) {
    finishToolDrag(tool, TrailOnHit::Stops);
    quiet(touchSpark);
    if (tool == kFirstCleaningTool) changeExpression("Expe1", Repeat::Loop, kCalmFaceFrame);
    stopAllEffect();
    restartBurst();
    sendToolHome(tool);
    const bool first = tool == kFirstCleaningTool;
    runSteps({
        {0.5, [this, first] { play(sceneTimeline, first ? "btnout0" : "btn2out", false); }},
        {1.5, [this, tool] { offerTool(tool + 1); }},
    });
}

void GamePlaySceneFive::xrayTaken() {
    hide(toolButtons[1]);
    sendToolHome(1);
    play(sceneTimeline, "Xrayworking", false);
    playEffect("sounds/x-ray.mp3", false);
    runSteps({
        {2.6666, [this] { stopAllEffect(); }},
        {1, [this] { offerTool(2); }},
    });
}

void GamePlaySceneFive::cutterPlaced() {
    hide(toolButtons[3]);
    play(sceneTimeline, "CutterShow", false);
    playEffect(kSnip, false);
    playHandPath(1, false);
    runSteps({{1, [this] {
                   showHand();
                   itemTapEnabled[kCutItem] = true;
               }}});
}

void GamePlaySceneFive::woundCut() {
    hideHand();
    playHandPath(0, false);
    play(sceneTimeline, "CutterWorking", false);
    playEffect("sounds/cut.mp3", false);
    runSteps({
        {1.5, [this] { restartBurst(); }},
        {1, [this] { play(sceneTimeline, "ScissorCome", false); }},
        {1, [this] { offerTool(4); }},
    });
}

// The scissors stay where they were dropped while they snip.
void GamePlaySceneFive::firstScissorsUsed() {
    play(sceneTimeline, "ScissorShow1", false);
    playEffect(kSnip, false);
    runSteps({{1, [this] { offerTool(5); }}});
}

void GamePlaySceneFive::secondScissorsUsed() {
    play(sceneTimeline, "ScissorShow2", false);
    playEffect(kSnip, false);
    runSteps({
        {1.5, [this] { restartBurst(); }},
        {1,
         [this] {
             play(innerTimeline, "XrayBgCome", false);
             playHandPath(2, false);
         }},
        {1.5,
         [this] {
             play(sceneTimeline, "RemoveCut", false);
             innerItems[0].offer();
         }},
    });
}

void GamePlaySceneFive::clampPlaced() {
    hide(innerItems[0].node());
    play(innerTimeline, "ScissorShow", false);
    playEffect(kSnip, false);
    playHandPath(3, false);
    runSteps({{1, [this] { boneTaps.offer(); }}});
}

void GamePlaySceneFive::boneSet() {
    restartBurst();
    runSteps({
        {2,
         [this] {
             play(innerTimeline, "plasterCome", false);
             playHandPath(2, false);
         }},
        {1.5, [this] { innerItems[1].offer(); }},
    });
}

void GamePlaySceneFive::stripApplied() {
    hide(innerItems[1].node());
    play(innerTimeline, "plasterApply", false);
    playHandPath(0, false);
    runSteps({
        {1, [this] { restartBurst(); }},
        {1, [this] { play(innerTimeline, "XrayBgOut", false); }},
        {1, [this] { play(sceneTimeline, "NeedleCome", false); }},
        {1, [this] { needle.offer(); }},
    });
}

void GamePlaySceneFive::woundSewn() {
    restartBurst();
    runSteps({
        {1, [this] { play(sceneTimeline, "NeedleOut", false); }},
        {1.5, [this] { offerTool(kPlasterTool); }},
    });
}

void GamePlaySceneFive::plasterChosen() {
    playEffect("sounds/plaster-locked.mp3", false);
    show(appliedPlaster);
    changeExpression("Expe3");
    runSteps({
        {1,
         [this] {
             restartBurst();
             unlockLevel(5);
         }},
        {1, [this] { ExplosionParticalPlay(); }},
    });
}
