/*
 * Plays level 1 as a chain of timed steps: a gesture that hits its target calls a step method,
 * which starts animations and sounds and queues callbacks with runSteps, and a callback offers the
 * piece for the next gesture, until the last step brings in the completion card. setUpLevel finds
 * the nodes and builds the pieces before trayTools gives the tray its rows. Tray tools reach their
 * steps through those rows, the other pieces through callbacks handed over when they are built.
 * The steps share sceneTimeline for the patient and innerTimeline for the close-up. The touch
 * handlers keep no record of the current step; what has been offered decides which piece answers.
 */
#include "game/levels/GamePlaySceneFirst.h"

#include "engine/actions/basic_actions.h"
#include "engine/editor/timeline.h"

using namespace sceneparts;

namespace {

// poseFrames needs one entry for each of the eight tools, in the order of the Tool enum: entry 6,
// frame 880, belongs to the needle, which findCloseUp looks up through Tool::Needle.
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

// Indices into items, which itemCount limits to 0 to 3. The first two are pictures shown in place
// of a tool while it works, the last two are places to tap.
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
// Goes by the same index as innerItems and kInnerHits, so a third item would need an entry in
// each. The scissors' zone 6 is also the zone of the bone taps that follow them.
constexpr InnerDrag kInnerDrags[] = {{210, 5, "itemAni0"}, {310, 6, "itemAni1"}};

// Shared by the magnet, the cutter and the needle, which are offered in different steps.
constexpr int kWoundZone = 4;
constexpr int kBoneZone = 6;

// The bandage roll follows the finger only inside this X window, and a wrap
// is done once the finger reaches the far window.
constexpr XWindow kRollWindow{191.9f, 613.1f};
// Lies at the left end of kRollWindow: a finger at x 200 is in both windows and finishes the wrap,
// while one at x 300 just moves the roll.
constexpr XWindow kWrapDone{192.0f, 210.0f};
// Slightly right of kRollWindow, which ends at 613.1, so the second wrap starts at the right and
// runs left like the first.
const engine::Vec2 kRollStart{613.59f, 365.27f};
// Equal to the delay in firstWrapDone, so the lower bandage has finished growing when the second
// wrap is offered. Change the two together.
constexpr double kBandageGrowSeconds = 0.5;

const HeartMonitor::Values kHeartBar{"heartBar", {753.36f, 261.87f}, 0.4f, 10};

}  // namespace

GamePlaySceneFirst::GamePlaySceneFirst() : LevelSceneOf(kFirstLevel) {}

// --- creation

void GamePlaySceneFirst::listOwnPictures(std::vector<std::string>& out) const {
    // Nothing is built yet at this point, so this may name fixed pictures but must not touch
    // nodes. setUpLevel adds the heart bar from code, which is why its picture is listed here.
    out.emplace_back(HeartMonitor::kPicture);
}

// findCloseUp has to run before buildBandage, which looks up its nodes under innerWorking. In the
// other order the roll and both bandage layers would be null.
void GamePlaySceneFirst::setUpLevel() {
    bgShowPending = true;
    heart = child(items[kStethoscopeItem], "heart");
    scaleUpDown(heart, 0.3f, 1.1f, 1.0f);
    heartMonitor.addTo(*this, kHeartBar);
    buildTaps();
    findCloseUp();
    buildBandage();
}

// The magnet and the cutter both go to the wound, "dummy4".
std::vector<TrayTool> GamePlaySceneFirst::trayTools() {
    // A row without a test keeps TrayTool's default, while the injection and the magnet ask for
    // Overlap. The bandage has no zone and no step: touching it opens the grid, and bandageChosen
    // carries the level on from there.
    return {
        {.tool = Tool::Shock, .zone = targetZones[0], .step = [this] { shockApplied(); }},
        {.tool = Tool::Stethoscope, .zone = targetZones[1], .step = [this] { heartListened(); }},
        starredWhileHeld({.tool = Tool::Injection,
                          .zone = targetZones[2],
                          .test = ZoneTest::Overlap,
                          .step = [this] { injectionPlaced(); }}),
        {.tool = Tool::Xray, .zone = targetZones[3], .step = [this] { xrayTaken(); }},
        {.tool = Tool::Magnet,
         .zone = targetZones[kWoundZone],
         .test = ZoneTest::Overlap,
         .step = [this] { metalPulled(); },
         .picked = [this] { showCloseUpOnce(); }},
        {.tool = Tool::Cutter, .zone = targetZones[kWoundZone], .step = [this] { cutterPlaced(); }},
        // The needle is not the tray's: it sews as a StitchNeedle.
        {.tool = Tool::Bandage, .openPanel = [this] { bandageChoices.open(); }},
    };
}

void GamePlaySceneFirst::buildTaps() {
    // Each site takes one tap and waits for its tool: injectionPlaced offers the first,
    // cutterPlaced the second.
    injectionSite =
        RepeatedTap(*this, RepeatedTap::once(items[kInjectionSite], [this] { injectionGiven(); }));
    cutSite = RepeatedTap(*this, RepeatedTap::once(items[kCutSite], [this] { woundCut(); }));
}

// The items, the bones and the stitches are all given innerTimeline, so it is loaded before any of
// them is built.
void GamePlaySceneFirst::findCloseUp() {
    innerWorking = child(sceneFile, "innerWorkingBg");
    innerTimeline = pausedTimeline(innerWorking, "FirstSceneInnerWorking.csb");
    using Step = void (GamePlaySceneFirst::*)();
    // Member pointers let one loop give each item its own step: item0 gets glassRemoved, item1
    // gets scissorsPlaced. The lambda copies the pointer, because k no longer exists when the hit
    // comes.
    static constexpr Step kInnerHits[] = {&GamePlaySceneFirst::glassRemoved,
                                          &GamePlaySceneFirst::scissorsPlaced};
    for (std::size_t k = 0; k < innerItems.size(); ++k) {
        engine::Node* item = child(innerWorking, numbered("item", static_cast<int>(k)));
        const InnerDrag& drag = kInnerDrags[k];
        // The item's starting position is read here, before a drag can move it.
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
        .needle = {.node = tray.button(Tool::Needle),
                   .home = tray.home(Tool::Needle),
                   .timeline = sceneTimeline,
                   .poseFrame = tray.poseFrame(Tool::Needle),
                   .highlight = "btnAni6",
                   .zones = {targetZones[kWoundZone]}},
        .timeline = innerTimeline,
        .nextAfter = 0.8888,
        .allSewn = [this] { woundSewn(); },
    };
    // Two timelines meet in this piece: the needle's pose and highlight are on sceneTimeline, like
    // those of the tray's tools, while the stitches play on innerTimeline.
    needle = StitchNeedle(*this, std::move(stitches));
}

// The three nodes are looked up first because the grid and the wraps are given the pointers as
// they stand. One choice then sets the picture of the roll and of both layers, each from its own
// folder.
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
    // The position in this list is the number that offer takes: bandageChosen offers wrap 0,
    // firstWrapDone wrap 1.
    WrapRoll::Values wraps{
        .roll = bandageRoll,
        .wraps = {{kRollWindow, kWrapDone, [this] { firstWrapDone(); }},
                  {kRollWindow, kWrapDone, [this] { secondWrapDone(); }}},
    };
    roll = WrapRoll(*this, std::move(wraps));
}

// --- touch down

bool GamePlaySceneFirst::levelTouchDown(const TouchPoints& at) {
    // A touch that picks up a close-up item or the needle ends there, so it can't also tap a bone
    // or choose a bandage. The grid is tested with the GL point, the other pieces with the layer
    // point. The touch that chooses a bandage can't pick up the roll as well, since bandageChosen
    // offers the roll in a later callback. Any touch that gets this far is claimed.
    const engine::Vec2 finger = at.layer;
    injectionSite.tap(finger);
    cutSite.tap(finger);
    if (pickInnerItem(finger)) return true;
    boneTaps.tap(finger);
    if (needle.pick(finger)) return true;
    bandageChoices.choose(at.gl);
    roll.pick(finger);
    return true;
}

// The close-up's background comes with the first pick of the magnet.
void GamePlaySceneFirst::showCloseUpOnce() {
    // A magnet that misses and is picked up again comes here too; the flag keeps the sound and
    // BgShow from playing a second time.
    if (!bgShowPending) return;
    bgShowPending = false;
    playEffect("sounds/completion.mp3", false);
    play(innerTimeline, "BgShow", false);
}

// Stops at the first item that takes the finger, so one touch never picks up both.
bool GamePlaySceneFirst::pickInnerItem(engine::Vec2 finger) {
    for (DragItem& item : innerItems)
        if (item.pick(finger)) return true;
    return false;
}

// --- touch move

void GamePlaySceneFirst::levelTouchMoved(const TouchPoints& at) {
    // Which piece is held isn't known here, so each one gets the move and has to ignore it when it
    // isn't held. levelTouchEnded relies on the same rule.
    for (DragItem& item : innerItems) item.drag(at.layer);
    needle.drag(at.layer);
    roll.drag(at.layer);
}

// --- touch up

void GamePlaySceneFirst::levelTouchEnded(const TouchPoints&) {
    for (DragItem& item : innerItems) item.release();
    needle.release();
    roll.release();
}

void GamePlaySceneFirst::listArmed(ArmedTargets& out) const {
    // Keep this in the order of levelTouchDown; a piece added there needs a line here as well.
    injectionSite.listArmed(out);
    cutSite.listArmed(out);
    for (const DragItem& item : innerItems) item.listArmed(out);
    boneTaps.listArmed(out);
    needle.listArmed(out);
    bandageChoices.listArmed(out);
    roll.listArmed(out);
}

// --- the steps

void GamePlaySceneFirst::shockApplied() {
    // The button is sent home while hidden, with items[0] shown in its place, so the jump isn't
    // seen. The first callback swaps the two back.
    hide(tray.button(Tool::Shock));
    show(items[kShockItem]);
    tray.sendHome(Tool::Shock);
    playHandPath(1, false);
    playEffect("sounds/electric-shock.mp3", false);
    heartMonitor.start();
    runSteps({
        {5,
         [this] {
             heartMonitor.stopAndHide();
             hide(items[kShockItem]);
             show(tray.button(Tool::Shock));
         }},
        {1, [this] { tray.offer(Tool::Stethoscope); }},
    });
}

void GamePlaySceneFirst::heartListened() {
    hide(tray.button(Tool::Stethoscope));
    show(items[kStethoscopeItem]);
    tray.sendHome(Tool::Stethoscope);
    // This sound loops, so something has to end it: the first callback calls stopAllEffect, which
    // silences other effects too.
    playEffect("sounds/stethoscope.mp3", true);
    playHandPath(2, false);
    runSteps({
        {5,
         [this] {
             stopAllEffect();
             hide(items[kStethoscopeItem]);
             show(tray.button(Tool::Stethoscope));
         }},
        {1, [this] { tray.offer(Tool::Injection); }},
    });
}

void GamePlaySceneFirst::injectionPlaced() {
    // starredWhileHeld shows the star during the drag, and the hit ends it here. The button stays
    // hidden and the face stays on Expe2 through the wait for the tap, until injectionGiven
    // restores both.
    hide(roundStar);
    hide(tray.button(Tool::Injection));
    play(sceneTimeline, "InjectionShow", false);
    changeExpression("Expe2");
    tray.sendHome(Tool::Injection);
    playHandPath(3, false);
    runSteps({{1, [this] { injectionSite.offer(); }}});
}

void GamePlaySceneFirst::injectionGiven() {
    playHandPath(4, false);
    play(sceneTimeline, "injectionAppy", false);
    playEffect("sounds/injection.mp3", false);
    runSteps({
        {2,
         [this] {
             playEffect("sounds/injection.mp3", false);
             show(tray.button(Tool::Injection));
             changeExpression("Expe1");
         }},
        {1, [this] { tray.offer(Tool::Xray); }},
    });
}

void GamePlaySceneFirst::xrayTaken() {
    hide(tray.button(Tool::Xray));
    play(sceneTimeline, "xrayCome", false);
    tray.sendHome(Tool::Xray);
    playEffect("sounds/x-ray.mp3", true);
    playHandPath(5, false);
    // xrayCome and XrayOut share sceneTimeline, so a shorter first delay would cut the x-ray's
    // entrance and its looping sound short.
    runSteps({
        {6,
         [this] {
             stopAllEffect();
             play(sceneTimeline, "XrayOut", false);
         }},
        {1,
         [this] {
             tray.offer(Tool::Magnet);
             show(tray.button(Tool::Xray));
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
             tray.offer(Tool::Cutter);
             restartBurst();
         }},
    });
}

void GamePlaySceneFirst::cutterPlaced() {
    // The button stays hidden while cutSite waits for its tap; woundCut shows it again.
    hide(tray.button(Tool::Cutter));
    tray.sendHome(Tool::Cutter);
    play(sceneTimeline, "CutterShow", false);
    playHandPath(6, false);
    runSteps({{0.5, [this] { cutSite.offer(); }}});
}

// The cut plays on the patient's and the close-up's timelines at once, and neither interrupts the
// other. The animations that follow all go to innerTimeline, so each gets its own callback, and
// the tweezers are offered one callback after ItemCome starts.
void GamePlaySceneFirst::woundCut() {
    playHandPath(7, false);
    play(sceneTimeline, "CutterWorking", false);
    play(innerTimeline, "CutOpen", false);
    playEffect("sounds/cut.mp3", true);
    runSteps({
        {1.5,
         [this] {
             stopAllEffect();
             restartBurst();
             show(tray.button(Tool::Cutter));
             playEffect("sounds/completion.mp3", false);
             play(innerTimeline, "cutbgOut", false);
         }},
        {1, [this] { play(innerTimeline, "ItemCome", false); }},
        {1, [this] { innerItems[0].offer(); }},
    });
}

// Starts the close-up's chain: this step offers the scissors, scissorsPlaced offers the bone taps,
// and their allDone calls bonesSet.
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

// The needle is offered a callback after cutbgCome starts, because its stitches play on the same
// innerTimeline and would replace that animation.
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
    runSteps({{2, [this] { tray.arm(Tool::Bandage); }}});
}

// Path 11 loops and so outlives this step: firstWrapDone just shows the hand again, and the loop
// lasts until secondWrapDone plays path 12.
void GamePlaySceneFirst::bandageChosen() {
    show(bandageRoll);
    runSteps({{1, [this] {
                   playHandPath(11, true);
                   showHand();
                   roll.offer(0);
               }}});
}

// runAction is called on the node itself and not through a helper that accepts null, so it needs
// its own check. Without the layer the second wrap is still offered.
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
    // The completion card comes last because its okay button leaves the level, which cancels
    // callbacks that are still pending.
    runSteps({
        {1,
         [this] {
             show(tray.button(Tool::Bandage));
             changeExpression("Expe3");
             play(innerTimeline, "cutbgOut1", false);
         }},
        {1, [this] { restartBurst(); }},
        {1, [this] { ExplosionParticalPlay(); }},
    });
}
