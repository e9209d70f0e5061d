#include "game/levels/GamePlaySceneFirst.h"

#include <iterator>

#include "engine/actions/basic_actions.h"
#include "engine/editor/timeline.h"

namespace {

const LevelValues kFirstLevel{
    .layerName = "GamePlaySceneFirst",
    .number = 1,
    .mainSceneFile = "FirstSceneInjuries.csb",
    .heroFile = "hero1.csb",
    .breathingAnimation = "breathing",
    .expressionAnimation = "Expe1",
    .toolCount = 8,
    .zoneCount = 7,
    .itemCount = 4,
    .poseFrames = {80, 130, 180, 380, 600, 730, 880, 1030},
    .fixedToolHomes = {},
    .homeButtonPosition = {200, 550},
    .soundButtonPosition = {280, 550},
    .handFile = "FirstSceneHandPointer.csb",
    .handPathZeroLoops = true,
    .hasToolMarker = true,
    .storyCardSeconds = 4,
    .okaySoundBeforeInterstitial = true,
    .sparkOnMove = SparkOnMove::Stop,
};

// The tray tools 0 to 5, by index: the zone each is dragged onto and how
// it must meet it.
struct TrayDrag {
    int zone;
    ZoneTest test;
};
constexpr TrayDrag kTrayDrags[] = {
    {0, ZoneTest::Point}, {1, ZoneTest::Point},   {2, ZoneTest::Overlap},
    {3, ZoneTest::Point}, {4, ZoneTest::Overlap}, {4, ZoneTest::Point},
};
constexpr int kInjectionTool = 2;
constexpr int kMagnetTool = 4;
constexpr int kNeedleTool = 6;
constexpr int kBandageTool = 7;

constexpr int kShockItem = 0;
constexpr int kStethoscopeItem = 1;
constexpr int kInjectionSite = 2;
constexpr int kCutSite = 3;

// The close-up's tweezers and scissors, by index: the frame shown while
// held, the zone they go to and the highlight that loops while they wait.
struct InnerDrag {
    int frame;
    int zone;
    const char* highlight;
};
constexpr InnerDrag kInnerDrags[] = {{210, 5, "itemAni0"}, {310, 6, "itemAni1"}};

constexpr int kWoundZone = 4;
constexpr int kBoneZone = 6;

// The bandage roll follows the finger only inside this X window, and a wrap
// is done once the finger reaches the far window.
constexpr XWindow kRollWindow{191.9f, 613.1f};
constexpr XWindow kWrapDone{192.0f, 210.0f};
const engine::Vec2 kRollStart{613.59f, 365.27f};
constexpr double kBandageGrowSeconds = 0.5;

const HeartMonitor::Values kHeartBar{"heartBar", {753.36f, 261.87f}, 0.4f, 10};

const char* const kSelection = "sounds/selection.mp3";

}  // namespace

GamePlaySceneFirst::GamePlaySceneFirst() : LevelSceneOf(kFirstLevel) {}

// --- creation

void GamePlaySceneFirst::setUpLevel() {
    bgShowPending = true;
    heart = child(items[kStethoscopeItem], "heart");
    scaleUpDown(heart, 0.3f, 1.1f, 1.0f);
    heartMonitor.addTo(*this, kHeartBar);
    findCloseUp();
    buildBandage();
}

void GamePlaySceneFirst::findCloseUp() {
    innerWorking = child(sceneFile, "innerWorkingBg");
    innerTimeline = pausedTimeline(innerWorking, "FirstSceneInnerWorking.csb");
    using Step = void (GamePlaySceneFirst::*)();
    static constexpr Step kInnerHits[] = {&GamePlaySceneFirst::glassRemoved,
                                          &GamePlaySceneFirst::scissorsPlaced};
    for (std::size_t k = 0; k < innerItems.size(); ++k) {
        engine::Node* item = child(innerWorking, composed("item", static_cast<int>(k)));
        const InnerDrag& drag = kInnerDrags[k];
        innerItems[k] = DragItem(
            *this, DragItem::inCloseUp(item, {positionOf(item), drag.frame, drag.highlight}, innerTimeline,
                                       targetZones[static_cast<std::size_t>(drag.zone)],
                                       [this, hit = kInnerHits[k]] { (this->*hit)(); }));
    }

    RepeatedTap::Values bones{
        .target = targetZones[kBoneZone],
        .timeline = innerTimeline,
        .animation = "BoneWorking",
        .numberedFrom = 1,
        .sound = "sounds/bone-fine.mp3",
        .allDone = [this] { bonesSet(); },
    };
    boneTaps = RepeatedTap(*this, std::move(bones));

    // The needle waits in the tray, highlighted like a tool.
    StitchNeedle::Values stitches{
        .needle = {.node = toolButtons[kNeedleTool],
                   .home = toolHome[kNeedleTool],
                   .timeline = sceneTimeline,
                   .poseFrame = poseFrames[kNeedleTool],
                   .highlight = "btnAni6",
                   .zones = {targetZones[kWoundZone]}},
        .timeline = innerTimeline,
        .nextAfter = 0.8888,
        .allSewn = [this] { woundSewn(); },
    };
    needle = StitchNeedle(*this, std::move(stitches));
}

void GamePlaySceneFirst::buildBandage() {
    bandageRoll = child(innerWorking, "BandageRoleApply");
    engine::Node* cutBackground = child(innerWorking, "cutbg");
    bandageLower = child(cutBackground, "bandagelower");
    bandageUpper = child(cutBackground, "bandageupper");
    ChoiceGrid::Values choices{
        .grid = child(sceneFile, "bandageGrid"),
        .pictures = {{bandageRoll, "bandage/ApplyRole/"},
                     {bandageLower, "bandage/lower/"},
                     {bandageUpper, "bandage/Upper/"}},
        .chosen = [this](int) { bandageChosen(); },
    };
    bandageChoices = ChoiceGrid(*this, std::move(choices));
    WrapRoll::Values wraps{
        .roll = bandageRoll,
        .wraps = {{kRollWindow, kWrapDone, [this] { firstWrapDone(); }},
                  {kRollWindow, kWrapDone, [this] { secondWrapDone(); }}},
    };
    roll = WrapRoll(*this, std::move(wraps));
}

// --- touch down

bool GamePlaySceneFirst::levelTouchDown(const TouchPoints& at) {
    const engine::Vec2 finger = at.layer;
    if (pickTrayTool(finger)) return true;
    tapSites(finger);
    if (pickInnerItem(finger)) return true;
    boneTaps.tap(finger);
    if (needle.pick(finger)) return true;
    bandageChoices.choose(at.gl);
    roll.pick(finger);
    return true;
}

bool GamePlaySceneFirst::isPanelTool(int tool) const {
    return tool == kBandageTool;
}

void GamePlaySceneFirst::openPanel(int tool) {
    hide(toolButtons[static_cast<std::size_t>(tool)]);
    bandageChoices.open();
    toolEnabled[static_cast<std::size_t>(tool)] = false;
}

void GamePlaySceneFirst::onToolPicked(int tool) {
    if (tool == kInjectionTool) show(roundStar);
    if (tool == kMagnetTool && bgShowPending) {
        bgShowPending = false;
        playEffect("sounds/completion.mp3", false);
        play(innerTimeline, "BgShow", false);
    }
}

void GamePlaySceneFirst::tapSites(engine::Vec2 finger) {
    struct Site {
        int item;
        void (GamePlaySceneFirst::*tapped)();
    };
    static constexpr Site kSites[] = {{kInjectionSite, &GamePlaySceneFirst::injectionGiven},
                                      {kCutSite, &GamePlaySceneFirst::woundCut}};
    for (const Site& site : kSites) {
        const auto i = static_cast<std::size_t>(site.item);
        if (!itemTapEnabled[i] || !contains(items[i], finger)) continue;
        playEffect(kSelection, false);
        itemTapEnabled[i] = false;
        (this->*site.tapped)();
    }
}

bool GamePlaySceneFirst::pickInnerItem(engine::Vec2 finger) {
    for (DragItem& item : innerItems)
        if (item.pick(finger)) return true;
    return false;
}

// --- touch move

void GamePlaySceneFirst::onToolDragged(int tool, engine::Vec2 finger) {
    const auto i = static_cast<std::size_t>(tool);
    if (i >= std::size(kTrayDrags)) return;
    const TrayDrag& drag = kTrayDrags[i];
    if (!zoneHit(toolButtons[i], targetZones[static_cast<std::size_t>(drag.zone)], drag.test, finger)) return;
    finishToolDrag(tool, TrailOnHit::Stops);
    using Step = void (GamePlaySceneFirst::*)();
    static constexpr Step kHits[] = {
        &GamePlaySceneFirst::shockApplied,    &GamePlaySceneFirst::heartListened,
        &GamePlaySceneFirst::injectionPlaced, &GamePlaySceneFirst::xrayTaken,
        &GamePlaySceneFirst::metalPulled,     &GamePlaySceneFirst::cutterPlaced,
    };
    const Step hit = kHits[i];
    (this->*hit)();
}

void GamePlaySceneFirst::levelTouchMoved(const TouchPoints& at) {
    for (DragItem& item : innerItems) item.drag(at.layer);
    needle.drag(at.layer);
    roll.drag(at.layer);
}

// --- touch up

void GamePlaySceneFirst::onToolReturned(int tool) {
    if (tool == kInjectionTool) hide(roundStar);
}

void GamePlaySceneFirst::levelTouchEnded(const TouchPoints&) {
    for (DragItem& item : innerItems) item.release();
    needle.release();
    roll.release();
}

// --- the steps

void GamePlaySceneFirst::shockApplied() {
    hide(toolButtons[0]);
    show(items[kShockItem]);
    sendToolHome(0);
    playHandPath(1, false);
    playEffect("sounds/electric-shock.mp3", false);
    heartMonitor.start();
    runSteps({
        {5,
         [this] {
             heartMonitor.stopAndHide();
             hide(items[kShockItem]);
             show(toolButtons[0]);
         }},
        {1, [this] { offerTool(1); }},
    });
}

void GamePlaySceneFirst::heartListened() {
    hide(toolButtons[1]);
    show(items[kStethoscopeItem]);
    sendToolHome(1);
    playEffect("sounds/stethoscope.mp3", true);
    playHandPath(2, false);
    runSteps({
        {5,
         [this] {
             stopAllEffect();
             hide(items[kStethoscopeItem]);
             show(toolButtons[1]);
         }},
        {1, [this] { offerTool(2); }},
    });
}

void GamePlaySceneFirst::injectionPlaced() {
    hide(roundStar);
    hide(toolButtons[kInjectionTool]);
    play(sceneTimeline, "InjectionShow", false);
    changeExpression("Expe2");
    sendToolHome(kInjectionTool);
    playHandPath(3, false);
    runSteps({{1, [this] {
                   showHand();
                   itemTapEnabled[kInjectionSite] = true;
               }}});
}

void GamePlaySceneFirst::injectionGiven() {
    hideHand();
    playHandPath(4, false);
    play(sceneTimeline, "injectionAppy", false);
    playEffect("sounds/injection.mp3", false);
    runSteps({
        {2,
         [this] {
             playEffect("sounds/injection.mp3", false);
             show(toolButtons[kInjectionTool]);
             changeExpression("Expe1");
         }},
        {1, [this] { offerTool(3); }},
    });
}

void GamePlaySceneFirst::xrayTaken() {
    hide(toolButtons[3]);
    play(sceneTimeline, "xrayCome", false);
    sendToolHome(3);
    playEffect("sounds/x-ray.mp3", true);
    playHandPath(5, false);
    runSteps({
        {6,
         [this] {
             stopAllEffect();
             play(sceneTimeline, "XrayOut", false);
         }},
        {1,
         [this] {
             offerTool(kMagnetTool);
             show(toolButtons[3]);
         }},
    });
}

void GamePlaySceneFirst::metalPulled() {
    // The magnet stays where it was dropped.
    play(sceneTimeline, "MagnatWorking", false);
    playHandPath(5, false);
    runSteps({
        {0.5, [this] { playEffect("sounds/pick-steel.mp3", false); }},
        {1.5,
         [this] {
             offerTool(5);
             restartBurst();
         }},
    });
}

void GamePlaySceneFirst::cutterPlaced() {
    hide(toolButtons[5]);
    sendToolHome(5);
    play(sceneTimeline, "CutterShow", false);
    playHandPath(6, false);
    runSteps({{0.5, [this] {
                   showHand();
                   itemTapEnabled[kCutSite] = true;
               }}});
}

void GamePlaySceneFirst::woundCut() {
    hideHand();
    playHandPath(7, false);
    play(sceneTimeline, "CutterWorking", false);
    play(innerTimeline, "CutOpen", false);
    playEffect("sounds/cut.mp3", true);
    runSteps({
        {1.5,
         [this] {
             stopAllEffect();
             restartBurst();
             show(toolButtons[5]);
             playEffect("sounds/completion.mp3", false);
             play(innerTimeline, "cutbgOut", false);
         }},
        {1, [this] { play(innerTimeline, "ItemCome", false); }},
        {1, [this] { innerItems[0].offer(); }},
    });
}

void GamePlaySceneFirst::glassRemoved() {
    hide(innerItems[0].node());
    play(innerTimeline, "TuzerWorking", false);
    playEffect("sounds/pick-steel.mp3", false);
    playHandPath(8, false);
    runSteps({{1.6666, [this] { innerItems[1].offer(); }}});
}

void GamePlaySceneFirst::scissorsPlaced() {
    hide(innerItems[1].node());
    play(innerTimeline, "ScissorShow", false);
    playHandPath(9, false);
    runSteps({{0.6666, [this] { boneTaps.offer(); }}});
}

void GamePlaySceneFirst::bonesSet() {
    restartBurst();
    runSteps({
        {2,
         [this] {
             playEffect("sounds/completion.mp3", false);
             play(innerTimeline, "cutbgCome", false);
             playHandPath(10, false);
         }},
        {1.5, [this] { needle.offer(); }},
    });
}

void GamePlaySceneFirst::woundSewn() {
    restartBurst();
    runSteps({{2, [this] {
                   play(sceneTimeline, "btnAni7", true);
                   toolEnabled[kBandageTool] = true;
               }}});
}

void GamePlaySceneFirst::bandageChosen() {
    show(bandageRoll);
    runSteps({{1, [this] {
                   playHandPath(11, true);
                   showHand();
                   roll.offer(0);
               }}});
}

void GamePlaySceneFirst::firstWrapDone() {
    if (bandageLower) bandageLower->runAction(engine::ScaleTo::create(kBandageGrowSeconds, 1));
    place(bandageRoll, kRollStart);
    runSteps({{0.5, [this] {
                   showHand();
                   roll.offer(1);
               }}});
}

void GamePlaySceneFirst::secondWrapDone() {
    playHandPath(12, false);
    if (bandageUpper) bandageUpper->runAction(engine::ScaleTo::create(kBandageGrowSeconds, 1));
    hide(bandageRoll);
    runSteps({
        {1,
         [this] {
             show(toolButtons[kBandageTool]);
             changeExpression("Expe3");
             play(innerTimeline, "cutbgOut1", false);
         }},
        {1, [this] { restartBurst(); }},
        {1, [this] { ExplosionParticalPlay(); }},
    });
}
