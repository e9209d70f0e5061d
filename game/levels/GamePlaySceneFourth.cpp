/*
 * Plays the fourth level as a chain in which a finished gesture starts an animation and, after a
 * delay, arms the next piece. setUpLevel builds the rubs, tap targets, drags and needle and binds
 * them to step methods, and trayTools does the same for the tray. A step method plays its
 * timelines and sounds, then queues its follow-ups with runSteps. There is no step counter here:
 * how far the player has come shows in which piece has been offered. Two timelines are shared by
 * the steps, the main scene's and the bone close-up's, so a step has to pick the one that owns its
 * animation.
 */
#include "game/levels/GamePlaySceneFourth.h"

#include <optional>

#include "engine/editor/timeline.h"

using namespace sceneparts;

namespace {

// Both lists hold eight entries, as many as toolCount and as Tool has values, so a change to the
// tray has to touch all of them together.
const LevelValues kFourthLevel{
    .layerName = "GamePlaySceneFourth",
    .number = 4,
    .mainSceneFile = "FourthScene.csb",
    .heroFile = "FourthSceneGirl.csb",
    .breathingAnimation = nullptr,
    .expressionAnimation = "Expe1",
    .toolCount = 8,
    .zoneCount = 8,
    .itemCount = 4,
    .poseFrames = {60, 160, 330, 520, 650, 750, 960, 1080},
    .fixedToolHomes = {{757.86f, 126.61f},
                       {779.88f, 145.67f},
                       {777.13f, 138.91f},
                       {846.31f, 472.42f},
                       {772.54f, 126.84f},
                       {784.79f, 121.36f},
                       {774.19f, 132.32f},
                       {762.09f, 131.88f}},
    .homeButtonPosition = {60, 550},
    .soundButtonPosition = {60, 470},
    .handFile = "fourthHandPointerBg.csb",
    .handPathZeroLoops = false,
    .hasToolMarker = false,
    .storyCardSeconds = 3,
    .okaySoundBeforeInterstitial = false,
    .sparkOnMove = SparkOnMove::Follow,
};

// Indexes into items. With an itemCount of 4 they cover 0 to 3, and buildRubs and buildTaps find
// their nodes through them.
constexpr int kInjectionItem = 0;
constexpr int kCutterItem = 1;
constexpr int kGermsItem = 2;
constexpr int kCleanItem = 3;

// The patient's face shown for a moment before a loop starts again.
constexpr int kPainFrame = 260;
constexpr int kCalmFrame = 355;

// The close-up's new bone piece and plaster. Their drop leaves the trail
// to the touch up.
const DragItem::CloseUpItem kInnerItems[] = {{{389.82f, 86.88f}, 160, "itemAni0", TrailOnHit::RunsOn},
                                             {{397.64f, 82.09f}, 480, "itemAni1", TrailOnHit::RunsOn}};

const engine::Vec2 kNeedleRest{767.25f, 117.28f};

// From the 40th rub move on, every 40th plays the rub sound; a rub ends on
// the first move that finds its layer at 20 or below.
constexpr int kRubSoundEvery = 40;
constexpr int kRubDoneBelow = 21;

// Both scissors' snips play this sound too, so another file here changes three steps.
const char* const kNewBoneSound = "sounds/apply-new-bone.mp3";
const char* const kPlasterSound = "sounds/plaster-locked.mp3";

}  // namespace

// Just hands the values on; the pieces stay default-made until setUpLevel assigns them.
GamePlaySceneFourth::GamePlaySceneFourth() : LevelSceneOf(kFourthLevel) {}

// --- creation

void GamePlaySceneFourth::setUpLevel() {
    // The builders don't depend on each other's results, but they read targetZones, items,
    // sceneFile and sceneTimeline at once, so those have to be filled before this method runs.
    buildRubs();
    buildTaps();
    findCloseUp();
    findNeedleAndBandage();
}

// The sponge and the swab rub; the other tools are dragged onto the zone
// of their own number.
std::vector<TrayTool> GamePlaySceneFourth::trayTools() {
    // The enum value doubles as the zone index: Tool::Lamp is 3 and gets targetZones[3].
    // Reordering Tool would therefore send tools to other zones.
    const auto zone = [this](Tool tool) { return targetZones[static_cast<std::size_t>(tool)]; };
    // The sponge and the swab carry a pointer into the member array rubs instead of a zone.
    // buildRubs assigns into that array without moving it, so the addresses stay valid.
    return {
        {.tool = Tool::Sponge,
         .rub = &rubs[0],
         .step = [this] { rubFinished(Tool::Sponge, "btnout0", Tool::Xray); },
         .picked = [this] { changeExpression("Expe2", Repeat::Loop, kPainFrame); },
         .returned = [this] { changeExpression("Expe1", Repeat::Loop, kCalmFrame); }},
        {.tool = Tool::Xray, .zone = zone(Tool::Xray), .step = [this] { xrayTaken(); }},
        starredWhileHeld(
            {.tool = Tool::Injection, .zone = zone(Tool::Injection), .step = [this] { injectionPlaced(); }}),
        {.tool = Tool::Lamp,
         .zone = zone(Tool::Lamp),
         .test = ZoneTest::Overlap,
         .step = [this] { lampSwitchedOn(); }},
        {.tool = Tool::Swab,
         .rub = &rubs[1],
         .step = [this] { rubFinished(Tool::Swab, "btn4out", Tool::Cutter); }},
        {.tool = Tool::Cutter, .zone = zone(Tool::Cutter), .step = [this] { cutterPlaced(); }},
        {.tool = Tool::FirstScissors, .zone = zone(Tool::FirstScissors), .step = [this] { firstSnip(); }},
        {.tool = Tool::SecondScissors, .zone = zone(Tool::SecondScissors), .step = [this] { secondSnip(); }},
    };
}

// In both rubs one layer is watched for the end. The sponge's stain is at once the zone, the layer
// that fades and the layer watched, while the swab rubs over one node and fades another.
void GamePlaySceneFourth::buildRubs() {
    engine::Node* stain = targetZones[0];
    // At -2 a change, a stain that starts at opacity 255 needs 118 changes to fall below 21: 255 -
    // 236 = 19.
    OpacityRub::Values blood{
        .zone = stain,
        .test = ZoneTest::Overlap,
        .changes = {{stain, -2}},
        .watched = stain,
        .mark = OpacityRub::Mark::Below,
        .threshold = kRubDoneBelow,
        .sound = "sounds/cleaning-blood.mp3",
        .soundEvery = kRubSoundEvery,
        // The calm face comes before the sponge is put down.
        .done = [this] { changeExpression("Expe1", Repeat::Loop, kCalmFrame); },
    };
    engine::Node* germs = items[kGermsItem];
    // The germs lose 1 while the clean layer gains 1, so one picture fades into the other. From
    // 255 the germs need 235 changes to reach 20, about twice the sponge's work.
    OpacityRub::Values swab{
        .zone = targetZones[4],
        .test = ZoneTest::Overlap,
        .changes = {{germs, -1}, {items[kCleanItem], 1}},
        .watched = germs,
        .mark = OpacityRub::Mark::Below,
        .threshold = kRubDoneBelow,
        .sound = "sounds/cleaning-blood.mp3",
        .soundEvery = kRubSoundEvery,
    };
    rubs = {OpacityRub(*this, std::move(blood)), OpacityRub(*this, std::move(swab))};
}

// Prepares the two one-tap targets without arming them; injectionPlaced and cutterPlaced offer
// them a second after the tool has landed. With a single tap there is nothing to count, so the
// tapped callbacks ignore their number.
void GamePlaySceneFourth::buildTaps() {
    // No sound is set here, unlike for the cutter, because injectionGiven plays it once the tap is
    // done.
    RepeatedTap::Values injection{
        .target = items[kInjectionItem],
        .times = 1,
        .timeline = sceneTimeline,
        .animation = "injectionAppy",
        .numberedFrom = std::nullopt,
        .answerAfter = 1.5,
        .tapped = [this](int) { playHandPath(2, false); },
        .allDone = [this] { injectionGiven(); },
    };
    injectionTap = RepeatedTap(*this, std::move(injection));
    RepeatedTap::Values cutter{
        .target = items[kCutterItem],
        .times = 1,
        .timeline = sceneTimeline,
        .animation = "CutterWorking",
        .numberedFrom = std::nullopt,
        .sound = "sounds/cut.mp3",
        .answerAfter = 1.5,
        .tapped = [this](int) { playHandPath(0, false); },
        .allDone = [this] { skinCut(); },
    };
    cutterTap = RepeatedTap(*this, std::move(cutter));
}

// The close-up node and its timeline have to be found first, since the gap, both items and the
// taps below are looked up in the one and run on the other.
void GamePlaySceneFourth::findCloseUp() {
    boneCloseUp = child(sceneFile, "bonejoiningBg");
    boneTimeline = pausedTimeline(boneCloseUp, "FourthBonejoining.csb");
    engine::Node* gap = child(boneCloseUp, "dummy");
    using Step = void (GamePlaySceneFourth::*)();
    // Runs parallel to kInnerItems and innerItems: index 0 is the bone piece, index 1 the plaster.
    // The order has to match in all three.
    static constexpr Step kInnerHits[] = {&GamePlaySceneFourth::newBonePlaced,
                                          &GamePlaySceneFourth::plasterPlaced};
    for (std::size_t k = 0; k < innerItems.size(); ++k) {
        // Node names count from 1 but the highlights in kInnerItems from 0, so innerItems[0] pairs
        // "item1" with "itemAni0".
        engine::Node* item = child(boneCloseUp, numbered("item", static_cast<int>(k) + 1));
        // Both items share the gap as their drop zone. The method pointer is copied into the
        // lambda, so each item keeps its own step after the loop moves on.
        innerItems[k] = DragItem(*this, DragItem::inCloseUp(item, kInnerItems[k], boneTimeline, gap,
                                                            [this, hit = kInnerHits[k]] { (this->*hit)(); }));
    }
    // The number of taps isn't given, so the default of RepeatedTap decides it; boneJoined runs
    // after the last one.
    RepeatedTap::Values joins{
        .target = child(boneCloseUp, "Scissor"),
        .timeline = boneTimeline,
        .animation = "BoneJoin",
        .sound = "sounds/bone-fine.mp3",
        .allDone = [this] { boneJoined(); },
    };
    boneTaps = RepeatedTap(*this, std::move(joins));
}

void GamePlaySceneFourth::findNeedleAndBandage() {
    // The needle belongs to the main scene and sews on its timeline, which is why plasterPlaced
    // sends the close-up away before offering it.
    StitchNeedle::Values stitches{
        .needle = {.node = child(sceneFile, "needle"),
                   .home = kNeedleRest,
                   .wait = ItemWait::Pulse,
                   .zones = {child(sceneFile, "stitchNeedle")},
                   .test = ZoneTest::Overlap},
        .timeline = sceneTimeline,
        .sewn = [this](int) { quiet(touchSpark); },
        .allSewn = [this] { cutSewn(); },
    };
    needle = StitchNeedle(*this, std::move(stitches));

    // The bandage takes two pieces in turn: a button that counts one tap, then the taps that close
    // the bandage. bandageButtonTapped is the link that arms the second.
    RepeatedTap::Values button =
        RepeatedTap::once(child(sceneFile, "bandgebtn"), [this] { bandageButtonTapped(); });
    // Has to be set while the values are still local; once they are moved into the piece, a change
    // to them would no longer reach it.
    button.pointsHand = false;
    bandageButton = RepeatedTap(*this, std::move(button));
    RepeatedTap::Values closings{
        .target = child(sceneFile, "bandage"),
        .timeline = sceneTimeline,
        .animation = "bandageClsoe",
        .sound = kPlasterSound,
        .allDone = [this] { bandageClosed(); },
    };
    bandageTaps = RepeatedTap(*this, std::move(closings));
}

// --- touch down

bool GamePlaySceneFourth::levelTouchDown(const TouchPoints& at) {
    // Tap pieces are tried one after another without looking at a result, whereas a successful
    // pick ends the search. The method returns true on each path, even if no piece reacted.
    const engine::Vec2 finger = at.layer;
    injectionTap.tap(finger);
    cutterTap.tap(finger);
    // Once an item is picked up, the bone taps, the needle and the bandage don't get this touch,
    // so one finger can't start a drag and count as a tap on them.
    for (DragItem& item : innerItems)
        if (item.pick(finger)) return true;
    boneTaps.tap(finger);
    if (needle.pick(finger)) return true;
    bandageButton.tap(finger);
    bandageTaps.tap(finger);
    return true;
}

// --- touch move

void GamePlaySceneFourth::levelTouchMoved(const TouchPoints& at) {
    // No record of the held item is kept here. All draggable pieces get the move, and it is left
    // to them whether they follow.
    for (DragItem& item : innerItems) item.drag(at.layer);
    needle.drag(at.layer);
}

// --- touch up

void GamePlaySceneFourth::levelTouchEnded(const TouchPoints&) {
    for (DragItem& item : innerItems) item.release();
    needle.release();
}

// Lists the pieces in the order in which levelTouchDown tries them. A new piece needs an entry in
// both, and a draggable one also in the move and end handlers.
void GamePlaySceneFourth::listArmed(ArmedTargets& out) const {
    injectionTap.listArmed(out);
    cutterTap.listArmed(out);
    for (const DragItem& item : innerItems) item.listArmed(out);
    boneTaps.listArmed(out);
    needle.listArmed(out);
    bandageButton.listArmed(out);
    bandageTaps.listArmed(out);
}

// --- the steps

// A rub is done: the tool goes home, and once it has gone the next tool
// is offered.
void GamePlaySceneFourth::rubFinished(Tool tool, const char* toolOut, Tool nextTool) {
    // Serves both rubs. Step delays run one after another, so the tool-out animation starts at 0.5
    // s and the next tool is offered at 2 s.
    quiet(touchSpark);
    stopAllEffect();
    restartBurst();
    tray.sendHome(tool);
    // These steps run after the method has returned, and toolOut is captured as a bare pointer.
    // Callers have to pass text that lives on, as the string literals in trayTools do.
    runSteps({
        {0.5, [this, toolOut] { play(sceneTimeline, toolOut, false); }},
        {1.5, [this, nextTool] { tray.offer(nextTool); }},
    });
}

// The button is hidden before it is sent home, so the x-ray animation takes its place. The sound
// is cut off at 2.6666 s and the injection follows a second later, at about 3.67 s.
void GamePlaySceneFourth::xrayTaken() {
    hide(tray.button(Tool::Xray));
    play(sceneTimeline, "Xrayworking", false);
    playEffect("sounds/x-ray.mp3", false);
    tray.sendHome(Tool::Xray);
    runSteps({
        {2.6666, [this] { stopAllEffect(); }},
        {1, [this] { tray.offer(Tool::Injection); }},
    });
}

// The pained face set here lasts until injectionGiven puts "Expe1" back. What the player taps next
// is the item in the scene, not the tray button, which is hidden by then.
void GamePlaySceneFourth::injectionPlaced() {
    hide(roundStar);
    hide(tray.button(Tool::Injection));
    play(sceneTimeline, "InjectionShow", false);
    changeExpression("Expe2");
    tray.sendHome(Tool::Injection);
    playHandPath(1, false);
    playEffect("sounds/injection.mp3", false);
    runSteps({{1, [this] { injectionTap.offer(); }}});
}

void GamePlaySceneFourth::injectionGiven() {
    playEffect("sounds/injection.mp3", false);
    changeExpression("Expe1");
    runSteps({{1, [this] { tray.offer(Tool::Lamp); }}});
}

// The lamp stays where it was dropped, shining on the arm.
void GamePlaySceneFourth::lampSwitchedOn() {
    play(sceneTimeline, "LightMachineWorking", false);
    playEffect("sounds/machine-dragged.mp3", false);
    runSteps({
        {2, [this] { restartBurst(); }},
        {1, [this] { tray.offer(Tool::Swab); }},
    });
}

// The tray button gives way to the cutter item in the scene, and the tap on that item is what
// cuts. It is armed after a second, so that "CutterShow" has begun to play first.
void GamePlaySceneFourth::cutterPlaced() {
    hide(tray.button(Tool::Cutter));
    play(sceneTimeline, "CutterShow", false);
    playHandPath(3, false);
    runSteps({{1, [this] { cutterTap.offer(); }}});
}

// Silences the cut sound before the burst. The scissors' animation starts at 1 s and the first
// pair can be used from 2 s.
void GamePlaySceneFourth::skinCut() {
    stopAllEffect();
    restartBurst();
    runSteps({
        {1, [this] { play(sceneTimeline, "ScissorCome", false); }},
        {1, [this] { tray.offer(Tool::FirstScissors); }},
    });
}

// Both scissors stay where they snipped.
void GamePlaySceneFourth::firstSnip() {
    play(sceneTimeline, "ScissorShow1", false);
    playEffect(kNewBoneSound, false);
    runSteps({{1, [this] { tray.offer(Tool::SecondScissors); }}});
}

// Leads from the tray to the close-up: the burst comes at 1.5 s, the close-up at 2.5 s, and at 4 s
// the bone piece is offered. Offered sooner, it could be picked up before the close-up has had its
// time to appear.
void GamePlaySceneFourth::secondSnip() {
    play(sceneTimeline, "ScissorShow2", false);
    playEffect(kNewBoneSound, false);
    runSteps({
        {1.5, [this] { restartBurst(); }},
        {1,
         [this] {
             playHandPath(5, false);
             play(boneTimeline, "XrayBgCome", false);
         }},
        {1.5,
         [this] {
             play(sceneTimeline, "RemoveCut", false);
             innerItems[0].offer();
         }},
    });
}

// The dragged piece has done its part and is hidden while the timeline goes on with "ScissorShow".
// The taps that follow land on the "Scissor" node.
void GamePlaySceneFourth::newBonePlaced() {
    hide(innerItems[0].node());
    play(boneTimeline, "ScissorShow", false);
    playHandPath(6, false);
    playEffect(kNewBoneSound, false);
    runSteps({{1, [this] { boneTaps.offer(); }}});
}

// The plaster appears at 2 s but can't be dragged before 3.5 s, which leaves "plasterCome" 1.5 s
// to play.
void GamePlaySceneFourth::boneJoined() {
    restartBurst();
    runSteps({
        {2,
         [this] {
             play(boneTimeline, "plasterCome", false);
             playHandPath(5, false);
         }},
        {1.5, [this] { innerItems[1].offer(); }},
    });
}

// Leads back from the close-up to the main scene, a second per step: burst at 1 s, close-up out at
// 2 s, needle in at 3 s, needle armed at 4 s.
void GamePlaySceneFourth::plasterPlaced() {
    hide(innerItems[1].node());
    play(boneTimeline, "plasterApply", false);
    playHandPath(0, false);
    playEffect(kPlasterSound, false);
    runSteps({
        {1, [this] { restartBurst(); }},
        {1, [this] { play(boneTimeline, "XrayBgOut", false); }},
        {1, [this] { play(sceneTimeline, "NeedleCome", false); }},
        {1, [this] { needle.offer(); }},
    });
}

void GamePlaySceneFourth::cutSewn() {
    restartBurst();
    runSteps({
        {1, [this] { play(sceneTimeline, "NeedleOut", false); }},
        {1,
         [this] {
             // Plays as a loop until the button is tapped; bandageButtonTapped has to stop it.
             play(sceneTimeline, "bandgeAni", true);
             bandageButton.offer();
         }},
    });
}

void GamePlaySceneFourth::bandageButtonTapped() {
    hide(bandageButton.target());
    // The looping prompt from cutSewn runs on this same timeline, so it is stopped before
    // "BandageApply" starts there.
    stopPlayback(sceneTimeline);
    play(sceneTimeline, "BandageApply", false);
    runSteps({{1, [this] { bandageTaps.offer(); }}});
}

// Ends the chain, so no further piece is offered. The level is unlocked at 1.5 s and the closing
// particles follow at 2.5 s; the 4 repeats kFourthLevel.number and has to change with it.
void GamePlaySceneFourth::bandageClosed() {
    play(sceneTimeline, "Removelight", false);
    changeExpression("Expe3");
    runSteps({
        {1.5,
         [this] {
             restartBurst();
             unlockLevel(4);
         }},
        {1, [this] { ExplosionParticalPlay(); }},
    });
}
