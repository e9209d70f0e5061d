/*
 * Runs the first level as a chain of treatment steps: each step plays its animation and sound,
 * then after a delay enables the input that the next step waits for. Touch handlers look for an
 * enabled item under the finger, drag it, and call the matching step once it meets its zone; some
 * steps are started by a tap instead. The enabled and dragging flags are the state shared between
 * touches and steps, and they keep the order. The chain goes from the tray tools to the close-up's
 * items, the bone taps, the stitches and the two bandage wraps.
 */
#include "game/GamePlaySceneFirst.h"

#include <iterator>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/base/log.h"
#include "engine/editor/timeline.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

namespace {

// The constructor hands these values to LevelScene. poseFrames has eight entries, matching
// toolCount, and is indexed by tool: the needle, tool 6, has 880.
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
// The row number is the tool index, and the rows must stay in the order of kHits in
// onToolDragged(). Tools 4 and 5 share zone 4 but meet it by different tests.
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
// Row order matches innerItems and the kHits table in dragInnerItems(). The second row's zone 6 is
// also kBoneZone, where the bone is tapped afterwards.
constexpr InnerDrag kInnerDrags[] = {{210, 5, "itemAni0"}, {310, 6, "itemAni1"}};

constexpr int kWoundZone = 4;
constexpr int kBoneZone = 6;

// The bandage roll follows the finger only inside this X window, and a wrap
// is done once the finger reaches the far window.
constexpr float kRollMinX = 191.9f;
constexpr float kRollMaxX = 613.1f;
// This window lies inside the one above, so the roll can reach it: a finger at 400 only moves the
// roll, one at 200 moves it and completes the wrap.
constexpr float kWrapMinX = 192.0f;
constexpr float kWrapMaxX = 210.0f;
// firstWrapDone() puts the roll back here, just right of the window in which it follows the
// finger, ready to be pulled left again.
const engine::Vec2 kRollStart{613.59f, 365.27f};
constexpr double kBandageGrowSeconds = 0.5;

const engine::Vec2 kHeartBarPosition{753.36f, 261.87f};
constexpr float kHeartBarScale = 0.4f;
constexpr int kHeartBarZ = 10;

const char* const kSelection = "sounds/selection.mp3";

// Both ends are excluded, so a finger at exactly 192 does not complete a wrap.
bool strictlyBetween(float value, float low, float high) {
    return value > low && value < high;
}

}  // namespace

GamePlaySceneFirst::GamePlaySceneFirst() : LevelScene(kFirstLevel) {}

std::shared_ptr<engine::Scene> GamePlaySceneFirst::createScene() {
    return createSceneOf<GamePlaySceneFirst>();
}

std::shared_ptr<GamePlaySceneFirst> GamePlaySceneFirst::create(engine::PhysicsWorld* world) {
    return createLevel<GamePlaySceneFirst>(world);
}

// --- creation

void GamePlaySceneFirst::setUpLevel() {
    // Used up by onToolPicked() the first time the magnet is picked.
    bgShowPending = true;
    // Nodes are looked up under items here and under sceneFile in findCloseUp(), so both must be
    // filled before this runs.
    heart = child(items[kStethoscopeItem], "heart");
    scaleUpDown(heart, 0.3f, 1.1f, 1.0f);
    addHeartBar();
    findCloseUp();
}

void GamePlaySceneFirst::addHeartBar() {
    auto bar = engine::ProgressBar::create("firstScene/heartbeat.png");
    bar->setName("heartBar");
    bar->setPosition(kHeartBarPosition);
    // With this midpoint and the rate below the bar fills from its left edge. At 0 percent it
    // draws nothing, so it stays unseen until shockApplied() animates it.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setScale(kHeartBarScale);
    // Only a plain pointer is kept, so the bar lives on through its place as a child of the scene.
    heartBar = bar.get();
    addChild(bar, kHeartBarZ);
}

void GamePlaySceneFirst::findCloseUp() {
    innerWorking = child(sceneFile, "innerWorkingBg");
    innerTimeline = pausedTimeline(innerWorking, "FirstSceneInnerWorking.csb");
    for (std::size_t k = 0; k < innerItems.size(); ++k) {
        innerItems[k] = child(innerWorking, composed("item", static_cast<int>(k)));
        // Taken before any drag can move the item; levelTouchEnded() returns an item dropped
        // outside its zone to this place.
        innerItemHome[k] = positionOf(innerItems[k]);
    }
    bandageGrid = child(sceneFile, "bandageGrid");
    bandageRoll = child(innerWorking, "BandageRoleApply");
    engine::Node* cutBackground = child(innerWorking, "cutbg");
    bandageLower = child(cutBackground, "bandagelower");
    bandageUpper = child(cutBackground, "bandageupper");
    for (std::size_t j = 0; j < bandageChoices.size(); ++j)
        bandageChoices[j] = child(bandageGrid, composed("btn", static_cast<int>(j)));
}

// --- touch down

bool GamePlaySceneFirst::levelTouchDown(const TouchPoints& at) {
    // The order decides who wins where nodes overlap, with tray tools first. Picking a tray tool,
    // inner item or needle ends the search, while taps act and let it go on. The result is true
    // even when nothing was hit.
    const engine::Vec2 finger = at.layer;
    if (pickTrayTool(finger)) return true;
    tapSites(finger);
    if (pickInnerItem(finger)) return true;
    tapBone(finger);
    if (pickNeedle(finger)) return true;
    // Gets the screen point instead of the layer point, because the choices are tested in the
    // grid's own space.
    chooseBandage(at.gl);
    pickRoll(finger);
    return true;
}

bool GamePlaySceneFirst::isPanelTool(int tool) const {
    return tool == kBandageTool;
}

void GamePlaySceneFirst::openPanel(int tool) {
    const auto i = static_cast<std::size_t>(tool);
    hide(toolButtons[i]);
    show(bandageGrid);
    // All choices open together here and close together in bandageChosen().
    bandageChoiceEnabled.fill(true);
    // Keeps the tool from opening the grid twice. secondWrapDone() shows the button again but does
    // not enable it.
    toolEnabled[i] = false;
}

void GamePlaySceneFirst::onToolPicked(int tool) {
    // The star is visible only while the injection is held; onToolReturned() or injectionPlaced()
    // hides it.
    if (tool == kInjectionTool) show(roundStar);
    // A magnet dropped short of its zone can be picked again, and this flag keeps the close-up
    // from coming in a second time.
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
        // Cleared before the step runs, so further taps on the site do nothing while the step
        // plays.
        itemTapEnabled[i] = false;
        (this->*site.tapped)();
    }
}

bool GamePlaySceneFirst::pickInnerItem(engine::Vec2 finger) {
    for (std::size_t k = 0; k < innerItems.size(); ++k) {
        if (!innerItemEnabled[k] || !contains(innerItems[k], finger)) continue;
        playEffect(kSelection, false);
        // Halts the looping highlight on the frame for a held item; levelTouchEnded() starts the
        // loop again if the item is dropped.
        stopAndPause(innerTimeline, kInnerDrags[k].frame);
        showHand();
        startDragTrail(positionOf(innerItems[k]));
        // The enabled flag stays set during the drag, so an item that misses its zone can be
        // picked up again.
        innerItemDragging[k] = true;
        return true;
    }
    return false;
}

void GamePlaySceneFirst::tapBone(engine::Vec2 finger) {
    for (std::size_t k = 0; k < boneTapEnabled.size(); ++k) {
        if (!boneTapEnabled[k] || !contains(targetZones[kBoneZone], finger)) continue;
        playEffect(kSelection, false);
        // boneTapped() clears this flag and enables the next one only after a delay, so one touch
        // cannot run through several taps in this loop.
        boneTapped(static_cast<int>(k));
    }
}

bool GamePlaySceneFirst::pickNeedle(engine::Vec2 finger) {
    engine::Node* needle = toolButtons[kNeedleTool];
    for (std::size_t k = 0; k < stitchEnabled.size(); ++k) {
        if (!stitchEnabled[k]) continue;
        // Giving up at the first enabled stitch is enough: a stitch is enabled only once the one
        // before it is sewn, so no two are open together.
        if (!contains(needle, finger)) return false;
        playEffect(kSelection, false);
        stopAndPause(sceneTimeline, poseFrames[kNeedleTool]);
        showHand();
        startDragTrail(positionOf(needle));
        // dragNeedle(), stitchSewn() and levelTouchEnded() find the current stitch through this
        // index.
        stitchIndex = static_cast<int>(k);
        stitchDragging[k] = true;
        return true;
    }
    return false;
}

void GamePlaySceneFirst::chooseBandage(engine::Vec2 screenPoint) {
    if (!bandageGrid) return;
    // The choice buttons are children of the grid, so the finger has to be in the grid's space
    // before contains() compares them.
    const engine::Vec2 inGrid = bandageGrid->convertToNodeSpace(screenPoint);
    for (std::size_t j = 0; j < bandageChoices.size(); ++j) {
        if (!bandageChoiceEnabled[j] || !contains(bandageChoices[j], inGrid)) continue;
        playEffect(kSelection, false);
        // bandageChosen() clears every choice flag, so the rest of the loop cannot pick a second
        // bandage.
        bandageChosen(static_cast<int>(j));
    }
}

bool GamePlaySceneFirst::pickRoll(engine::Vec2 finger) {
    for (std::size_t w = 0; w < rollEnabled.size(); ++w) {
        if (!rollEnabled[w] || !contains(bandageRoll, finger)) continue;
        playEffect(kSelection, false);
        // The reverse of the other picks, which show the hand during the drag; levelTouchEnded()
        // shows it again if the roll is let go.
        hideHand();
        rollDragging[w] = true;
        return true;
    }
    return false;
}

// --- touch move

void GamePlaySceneFirst::onToolDragged(int tool, engine::Vec2 finger) {
    const auto i = static_cast<std::size_t>(tool);
    // Tools 6 and 7 have no row: the needle is handled by dragNeedle() and the bandage tool opens
    // the panel.
    if (i >= std::size(kTrayDrags)) return;
    const TrayDrag& drag = kTrayDrags[i];
    if (!zoneHit(toolButtons[i], targetZones[static_cast<std::size_t>(drag.zone)], drag.test, finger)) return;
    finishToolDrag(tool);
    using Step = void (GamePlaySceneFirst::*)();
    // Needs one entry for each row of kTrayDrags, in the same order, since the index was checked
    // only against that table.
    static constexpr Step kHits[] = {
        &GamePlaySceneFirst::shockApplied,    &GamePlaySceneFirst::heartListened,
        &GamePlaySceneFirst::injectionPlaced, &GamePlaySceneFirst::xrayTaken,
        &GamePlaySceneFirst::metalPulled,     &GamePlaySceneFirst::cutterPlaced,
    };
    const Step hit = kHits[i];
    (this->*hit)();
}

void GamePlaySceneFirst::levelTouchMoved(const TouchPoints& at) {
    dragInnerItems(at.layer);
    dragNeedle(at.layer);
    dragRoll(at.layer);
}

void GamePlaySceneFirst::dragInnerItems(engine::Vec2 finger) {
    using Step = void (GamePlaySceneFirst::*)();
    static constexpr Step kHits[] = {&GamePlaySceneFirst::glassRemoved, &GamePlaySceneFirst::scissorsPlaced};
    for (std::size_t k = 0; k < innerItems.size(); ++k) {
        if (!innerItemDragging[k]) continue;
        // The item is moved before the zone test, so the test sees where it is now.
        followFinger(innerItems[k], finger);
        const auto zone = static_cast<std::size_t>(kInnerDrags[k].zone);
        if (!zoneHit(innerItems[k], targetZones[zone], ZoneTest::Point, finger)) continue;
        quiet(dragTrail);
        // Clearing this stops a new pick; clearing the dragging flag below stops levelTouchEnded()
        // from sending the item home as if it had missed.
        innerItemEnabled[k] = false;
        innerItemDragging[k] = false;
        hideHand();
        const Step hit = kHits[k];
        (this->*hit)();
    }
}

void GamePlaySceneFirst::dragNeedle(engine::Vec2 finger) {
    const auto k = static_cast<std::size_t>(stitchIndex);
    // stitchIndex keeps its last value between drags, so this flag, not the index, tells whether
    // the needle is held.
    if (!stitchDragging[k]) return;
    engine::Node* needle = toolButtons[kNeedleTool];
    followFinger(needle, finger);
    if (!zoneHit(needle, targetZones[kWoundZone], ZoneTest::Point, finger)) return;
    quiet(dragTrail);
    stitchEnabled[k] = false;
    stitchDragging[k] = false;
    hideHand();
    stitchSewn(stitchIndex);
}

void GamePlaySceneFirst::dragRoll(engine::Vec2 finger) {
    for (std::size_t w = 0; w < rollDragging.size(); ++w) {
        // Outside the window the roll stays where it was, but the drag goes on and resumes when
        // the finger comes back.
        if (!rollDragging[w] || !strictlyBetween(finger.x, kRollMinX, kRollMaxX)) continue;
        if (bandageRoll) bandageRoll->setPositionX(finger.x);
        engine::log("position X = %f", static_cast<double>(finger.x));
        if (!strictlyBetween(finger.x, kWrapMinX, kWrapMaxX)) continue;
        // The second wrap needs a new touch: only pickRoll() sets its dragging flag, and only
        // after firstWrapDone() has enabled it.
        if (w == 0)
            firstWrapDone();
        else
            secondWrapDone();
    }
}

// --- touch up

void GamePlaySceneFirst::onToolReturned(int tool) {
    if (tool == kInjectionTool) hide(roundStar);
}

// Handles drags that ended without reaching their goal. A completed drag has already cleared its
// flag and is passed over.
void GamePlaySceneFirst::levelTouchEnded(const TouchPoints&) {
    for (std::size_t k = 0; k < innerItems.size(); ++k) {
        if (!innerItemDragging[k]) continue;
        innerItemDragging[k] = false;
        hideHand();
        place(innerItems[k], innerItemHome[k]);
        runSteps({{kReturnHighlightDelay, [this, k] {
                       // Checked again after the delay, because by then the player may hold the
                       // item again or have finished with it, and the loop would replace the
                       // animation then playing.
                       if (!innerItemEnabled[k] || innerItemDragging[k]) return;
                       play(innerTimeline, kInnerDrags[k].highlight, true);
                   }}});
    }
    const auto k = static_cast<std::size_t>(stitchIndex);
    if (stitchDragging[k]) {
        stitchDragging[k] = false;
        hideHand();
        // The needle is a tray tool, so it goes back to its toolHome place and its highlight loops
        // on the scene's timeline, not the close-up's.
        place(toolButtons[kNeedleTool], toolHome[kNeedleTool]);
        runSteps({{kReturnHighlightDelay, [this, k] {
                       if (!stitchEnabled[k] || stitchDragging[k]) return;
                       play(sceneTimeline, "btnAni6", true);
                   }}});
    }
    for (std::size_t w = 0; w < rollDragging.size(); ++w) {
        if (!rollDragging[w]) continue;
        // The roll is not sent back. It stays where it was let go, still enabled, and can be
        // picked up from there.
        rollDragging[w] = false;
        showHand();
    }
}

// --- the steps

void GamePlaySceneFirst::shockApplied() {
    hide(toolButtons[0]);
    show(items[kShockItem]);
    // Moved while hidden, so the tool is already in its place when the delayed step shows it
    // again.
    sendToolHome(0);
    playHandPath(1, false);
    playEffect("sounds/electric-shock.mp3", false);
    if (heartBar)
        heartBarAction =
            heartBar->runAction(engine::RepeatForever::create(engine::ProgressFromTo::create(1, 0, 100)));
    runSteps({
        {5,
         [this] {
             // The action repeats forever, so the bar would keep refilling if it were not stopped
             // here through the kept pointer.
             if (heartBar) heartBar->stopAction(heartBarAction);
             heartBarAction = nullptr;
             hide(heartBar);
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
             // Ends the stethoscope sound started above.
             stopAllEffect();
             hide(items[kStethoscopeItem]);
             show(toolButtons[1]);
         }},
        {1, [this] { offerTool(2); }},
    });
}

// First half of the injection: the drop only brings in the animation, and the tool stays hidden
// until injectionGiven() has run.
void GamePlaySceneFirst::injectionPlaced() {
    hide(roundStar);
    hide(toolButtons[kInjectionTool]);
    play(sceneTimeline, "InjectionShow", false);
    changeExpression("Expe2");
    sendToolHome(kInjectionTool);
    playHandPath(3, false);
    runSteps({{1, [this] {
                   showHand();
                   // tapSites() ignores the site until this is set, so a tap cannot start the
                   // injection before the delay is over.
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
             // Undoes the change to Expe2 made when the injection was placed.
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
             // Picking the magnet is also what first brings in the close-up, through
             // onToolPicked().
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

// Works in two halves like the injection: the drop brings in the cutter, and a tap on the cut site
// then runs woundCut().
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
    // The cut plays on both timelines at once, the scene's and the close-up's. The delayed steps
    // then lead the close-up through its next animations up to the first waiting item.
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
        {1,
         [this] {
             play(innerTimeline, "itemAni0", true);
             // From here pickInnerItem() accepts item 0, whose zone leads to glassRemoved().
             innerItemEnabled[0] = true;
         }},
    });
}

void GamePlaySceneFirst::glassRemoved() {
    hide(innerItems[0]);
    play(innerTimeline, "TuzerWorking", false);
    playEffect("sounds/pick-steel.mp3", false);
    playHandPath(8, false);
    runSteps({{1.6666, [this] {
                   play(innerTimeline, "itemAni1", true);
                   // Item 1 is opened only now, so the two inner items can be used only in this
                   // order.
                   innerItemEnabled[1] = true;
               }}});
}

void GamePlaySceneFirst::scissorsPlaced() {
    hide(innerItems[1]);
    play(innerTimeline, "ScissorShow", false);
    playHandPath(9, false);
    runSteps({{0.6666, [this] {
                   showHand();
                   // Opens only the first tap; boneTapped() opens each following one.
                   boneTapEnabled[0] = true;
               }}});
}

void GamePlaySceneFirst::boneTapped(int tap) {
    hideHand();
    // Animation names count from 1 here, so tap 0 plays BoneWorking1; the stitches below count
    // from 0.
    play(innerTimeline, composed("BoneWorking", tap + 1), false);
    boneIndex = tap;
    playEffect("sounds/bone-fine.mp3", false);
    boneTapEnabled[static_cast<std::size_t>(tap)] = false;
    runSteps({{1, [this] {
                   // boneIndex still names this tap, since no other tap is enabled until this step
                   // runs. Every tap but the last opens the next one and stops there.
                   if (boneIndex < kBoneTaps - 1) {
                       showHand();
                       boneTapEnabled[static_cast<std::size_t>(boneIndex + 1)] = true;
                       return;
                   }
                   restartBurst();
                   // Queued from inside the step because only the last tap leads on to the
                   // stitches.
                   runSteps({
                       {2,
                        [this] {
                            playEffect("sounds/completion.mp3", false);
                            play(innerTimeline, "cutbgCome", false);
                            playHandPath(10, false);
                        }},
                       {1.5,
                        [this] {
                            play(sceneTimeline, "btnAni6", true);
                            stitchEnabled[0] = true;
                        }},
                   });
               }}});
}

void GamePlaySceneFirst::stitchSewn(int stitch) {
    hide(toolButtons[kNeedleTool]);
    // The needle goes home while hidden, so each stitch starts with a new drag from the tray.
    sendToolHome(kNeedleTool);
    play(innerTimeline, composed("stitchApply", stitch), false);
    playEffect("sounds/stitch.mp3", false);
    runSteps({{0.8888, [this] {
                   show(toolButtons[kNeedleTool]);
                   // Works like the bone taps: each stitch opens the next, and the last one opens
                   // the bandage tool instead.
                   if (stitchIndex < kStitches - 1) {
                       play(sceneTimeline, "btnAni6", true);
                       stitchEnabled[static_cast<std::size_t>(stitchIndex + 1)] = true;
                       return;
                   }
                   restartBurst();
                   runSteps({{2, [this] {
                                  play(sceneTimeline, "btnAni7", true);
                                  toolEnabled[kBandageTool] = true;
                              }}});
               }}});
}

void GamePlaySceneFirst::bandageChosen(int choice) {
    hide(bandageGrid);
    // Choices count from 0 and files from 1: choice 0 loads 1.png from each folder. The same
    // number is used three times, so the roll and both wraps match.
    setPicture(bandageRoll, composed("bandage/ApplyRole/", choice + 1, ".png"));
    setPicture(bandageLower, composed("bandage/lower/", choice + 1, ".png"));
    setPicture(bandageUpper, composed("bandage/Upper/", choice + 1, ".png"));
    show(bandageRoll);
    bandageChoiceEnabled.fill(false);
    runSteps({{1, [this] {
                   playHandPath(11, true);
                   showHand();
                   // Only the first wrap is opened; firstWrapDone() opens the second.
                   rollEnabled[0] = true;
               }}});
}

void GamePlaySceneFirst::firstWrapDone() {
    playEffect("sounds/bandage-apply.mp3", false);
    hideHand();
    rollEnabled[0] = false;
    // Lets go of the roll although the finger is still down, so further moves cannot pull it away
    // from the start position set below.
    rollDragging[0] = false;
    if (bandageLower) bandageLower->runAction(engine::ScaleTo::create(kBandageGrowSeconds, 1));
    place(bandageRoll, kRollStart);
    // The delay equals kBandageGrowSeconds, so the second wrap opens about when the first has
    // finished growing.
    runSteps({{0.5, [this] {
                   showHand();
                   rollEnabled[1] = true;
               }}});
}

void GamePlaySceneFirst::secondWrapDone() {
    playEffect("sounds/bandage-apply.mp3", false);
    playHandPath(12, false);
    hideHand();
    rollEnabled[1] = false;
    rollDragging[1] = false;
    if (bandageUpper) bandageUpper->runAction(engine::ScaleTo::create(kBandageGrowSeconds, 1));
    // No wrap is left, so the roll is hidden instead of being put back at its start.
    hide(bandageRoll);
    runSteps({
        {1,
         [this] {
             // This button has been hidden since openPanel(). No further input is enabled from
             // here on; the remaining steps only play the ending.
             show(toolButtons[kBandageTool]);
             changeExpression("Expe3");
             play(innerTimeline, "cutbgOut1", false);
         }},
        {1, [this] { restartBurst(); }},
        {1, [this] { ExplosionParticalPlay(); }},
    });
}
