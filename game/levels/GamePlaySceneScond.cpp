/*
 * Plays the second level: four tray tools treat the leg, then the work moves to a leg close-up, on
 * to a bone close-up and back to the leg for stitches and a bandage. setUpLevel builds the pieces
 * for all this and binds them to step methods, which play animations and arm the next piece after
 * a delay. Three timelines are shared, for the scene, the leg and the bone, and some steps drive
 * two of them at once. Progress is held by the pieces that have been offered, not by a counter.
 * Tables give the drags their positions, frames, zones and delays, so their row order is also the
 * order of play.
 */
#include "game/levels/GamePlaySceneScond.h"

#include <optional>

#include "engine/actions/basic_actions.h"
#include "engine/editor/timeline.h"

using namespace sceneparts;

namespace {

// There are seven zones for four tools: 0 to 3 serve the tray, 4 and 5 the scissors of the leg
// close-up and 6 the stitches.
const LevelValues kSecondLevel{
    .layerName = "GamePlaySceneScond",
    .number = 2,
    .mainSceneFile = "ScondSceneInjuries.csb",
    .heroFile = "hero2.csb",
    .breathingAnimation = nullptr,
    .expressionAnimation = "Expe1",
    .toolCount = 4,
    .zoneCount = 7,
    .itemCount = 2,
    .poseFrames = {60, 160, 330, 380},
    .fixedToolHomes = {{757.86f, 126.61f}, {779.88f, 145.67f}, {777.13f, 138.91f}, {846.31f, 472.42f}},
    .homeButtonPosition = {40, 550},
    .soundButtonPosition = {40, 470},
    .handFile = "ScondSceneHandPointer.csb",
    .handPathZeroLoops = false,
    .hasToolMarker = false,
    .storyCardSeconds = 7,
    .okaySoundBeforeInterstitial = false,
    .sparkOnMove = SparkOnMove::Stop,
};

// Indexes into items. The cut site is used twice, first as the cutter's drop zone and then as the
// target of the tap that cuts.
constexpr int kInjectionSite = 0;
constexpr int kCutSite = 1;

// The patient's face shown for a moment before a loop starts again.
constexpr int kPainFrame = 260;
constexpr int kCalmFrame = 355;

// The rub sound plays every 40th counted move; the swelling is gone once a
// move finds it fainter than 21.
constexpr int kRubSoundEvery = 40;
constexpr int kSwellingGoneBelow = 21;

// The leg close-up's cutter and scissors, by index: where each waits, the
// frame shown while it is held and the target zone of the scene file
// (the cutter's is the cut site, item 1).
struct SurgeryDrag {
    engine::Vec2 home;
    int frame;
    // An index into targetZones; a negative value stands for items[kCutSite].
    int zone;
};
// A row's position also gives the number in its node names and its entry in kSurgeryHits, so the
// rows can't be reordered on their own.
const SurgeryDrag kSurgeryDrags[] = {
    {{455.56f, 94.23f}, 100, -1}, {{475.56f, 104.71f}, 250, 4}, {{462.91f, 105.19f}, 360, 5}};
const engine::Vec2 kNeedleRest{444.98f, 91.47f};
constexpr int kStitchZone = 6;
constexpr double kStitchPause = 0.8888;
constexpr int kBandageGridFrame = 860;

// The bone close-up's four drags, by index: where each waits, the frame
// shown while held, the break it goes to, what it plays there, when the
// burst comes and, after it, the next item (after the last, the bone
// close-up leaving).
struct BoneWork {
    engine::Vec2 home;
    int frame;
    // An index into the two zones of the bone close-up, not into targetZones.
    int zone;
    const char* animation;
    const char* sound;
    double burstAfter;
    // Counts from the burst, not from the drop. In the first row the burst comes at 2 s and the
    // next item at 2 + 1 = 3 s.
    double nextAfter;
};
const char* const kBoneCutSound = "sounds/bone-cut.mp3";
const char* const kNewBoneSound = "sounds/apply-new-bone.mp3";
// Each break takes two rows, first the cut and then the new piece. The last row has no next item,
// so its final delay leads to the close-up leaving.
const BoneWork kBoneWorks[] = {
    {{455.80f, 125.23f}, 100, 0, "CutterBone1", kBoneCutSound, 2, 1},
    {{455.84f, 109.56f}, 260, 0, "BoneJone1", kNewBoneSound, 1, 1.5},
    {{455.80f, 125.23f}, 400, 1, "CutterBone2", kBoneCutSound, 2, 1},
    {{455.84f, 109.56f}, 560, 1, "BoneJone2", kNewBoneSound, 1, 1.5},
};

// The two wraps: the roll follows the finger's X inside the first window
// and the wrap is done inside the second.
constexpr XWindow kFirstWrapFollow{328.9f, 642.3f};
// Only the upper bound is given. The roll follows from 328.9 to 642.3, so within that range the
// wrap is done at the left end, up to 374.
constexpr XWindow kFirstWrapDone{.high = 374.0f, .strict = false};
constexpr XWindow kSecondWrapFollow{286.0f, 560.0f};
// The roll starts its second wrap at X 286.87, inside the follow window but just short of 287, so
// its starting place alone lies outside this window. Moving kRollAgain or either window has to
// keep that in mind.
constexpr XWindow kSecondWrapDone{287.0f, 540.0f};
const engine::Vec2 kRollAgain{286.87f, 326.01f};
constexpr double kBandageGrowSeconds = 0.5;
constexpr float kFirstBandageScale = 0.69f;
constexpr float kSecondBandageScale = 0.67f;

}  // namespace

GamePlaySceneScond::GamePlaySceneScond() : LevelSceneOf(kSecondLevel) {}

// --- creation

void GamePlaySceneScond::setUpLevel() {
    // findLegSurgery has to run before buildBandage, which looks its nodes up inside legSurgery.
    // The cut tap made in buildRubAndTaps also uses legTimeline, but reads it only when tapped, so
    // it may be built first.
    buildRubAndTaps();
    findLegSurgery();
    findBoneJoining();
    buildBandage();
}

// The ice pack stays in the hand until the finger lifts, but it is done:
// it goes home, and the trail follows the finger on.
std::vector<TrayTool> GamePlaySceneScond::trayTools() {
    // The ice pack points at the member swellingRub, which is later assigned but not moved, so the
    // pointer stays good. Its picked and returned callbacks show the pained face while the pack is
    // held and the calm one afterwards.
    return {
        {.tool = Tool::IcePack,
         .rub = &swellingRub,
         .trail = TrailOnHit::RunsOn,
         .step = [this] { swellingCooled(); },
         .picked = [this] { changeExpression("Expe2", Repeat::Loop, kPainFrame); },
         .returned = [this] { changeExpression("Expe1", Repeat::Loop, kCalmFrame); }},
        {.tool = Tool::Xray, .zone = targetZones[1], .step = [this] { xrayTaken(); }},
        starredWhileHeld({.tool = Tool::Injection,
                          .zone = targetZones[2],
                          .test = ZoneTest::Overlap,
                          .step = [this] { injectionPlaced(); }}),
        {.tool = Tool::LightMachine,
         .zone = targetZones[3],
         .test = ZoneTest::Overlap,
         .step = [this] { lightShone(); }},
    };
}

void GamePlaySceneScond::buildRubAndTaps() {
    engine::Node* swelling = targetZones[0];
    // The swelling is the zone, the layer that fades and the layer watched. At -1 a change, a
    // start at 255 takes 235 changes to reach 20, the first value below the threshold.
    OpacityRub::Values cooling{
        .zone = swelling,
        .changes = {{swelling, -1}},
        .watched = swelling,
        .mark = OpacityRub::Mark::Below,
        .threshold = kSwellingGoneBelow,
        .sound = "sounds/ice-cube-rubbing.mp3",
        .soundEvery = kRubSoundEvery,
    };
    swellingRub = OpacityRub(*this, std::move(cooling));

    RepeatedTap::Values injection{
        .target = items[kInjectionSite],
        .times = 1,
        .timeline = sceneTimeline,
        .animation = "injectionAppy",
        .numberedFrom = std::nullopt,
        .sound = "sounds/injection.mp3",
        .answerAfter = 1.5,
        .tapped = [this](int) { playHandPath(3, false); },
        .allDone = [this] { injectionGiven(); },
    };
    injectionSite = RepeatedTap(*this, std::move(injection));
    // Armed by cutterPlaced, not here. A single tap is enough, and legCut carries on once it has
    // been answered.
    RepeatedTap::Values cut{
        .target = items[kCutSite],
        .times = 1,
        .timeline = sceneTimeline,
        .animation = "CutterWorking",
        .numberedFrom = std::nullopt,
        .sound = "sounds/cut.mp3",
        .answerAfter = 1.5,
        .tapped =
            [this](int) {
                playHandPath(5, false);
                // The cutter moves on the scene's timeline and the wound opens on the leg's, so
                // both are started by the same tap to run together.
                play(legTimeline, "CutOpen", false);
            },
        .allDone = [this] { legCut(); },
    };
    cutSite = RepeatedTap(*this, std::move(cut));
}

// Builds what the player handles in the leg close-up. The timeline has to be fetched before the
// loop, because the drags and the needle take it over as they are made.
void GamePlaySceneScond::findLegSurgery() {
    legSurgery = child(sceneFile, "legsurgeryBg");
    legTimeline = pausedTimeline(legSurgery, "SecondScenelegInjury.csb");
    using Step = void (GamePlaySceneScond::*)();
    // Indexed like kSurgeryDrags: cutter, first scissors, second scissors.
    static constexpr Step kSurgeryHits[] = {&GamePlaySceneScond::cutterPlaced, &GamePlaySceneScond::firstSnip,
                                            &GamePlaySceneScond::secondSnip};
    for (std::size_t c = 0; c < surgeryItems.size(); ++c) {
        const SurgeryDrag& drag = kSurgeryDrags[c];
        const int index = static_cast<int>(c);
        // The dragged node lies in the close-up, but its drop zone comes from the main scene's
        // lists: the cut site for the cutter, targetZones[4] and [5] for the scissors.
        DragItem::Values held{
            .node = child(legSurgery, numbered("surgeryitem", index)),
            .home = drag.home,
            .timeline = legTimeline,
            .poseFrame = drag.frame,
            .highlight = numbered("surgeryitemAni", index),
            .zones = {drag.zone < 0 ? items[kCutSite] : targetZones[static_cast<std::size_t>(drag.zone)]},
            .hit = [this, hit = kSurgeryHits[c]](int) { (this->*hit)(); },
        };
        surgeryItems[c] = DragItem(*this, std::move(held));
    }

    // The node numbers run on from the loop above: 0 to 2 are the drags, 3 is the needle and 4 the
    // bandage tool.
    StitchNeedle::Values stitches{
        .needle = {.node = child(legSurgery, "surgeryitem3"),
                   .home = kNeedleRest,
                   .wait = ItemWait::Pulse,
                   .zones = {targetZones[kStitchZone]}},
        .timeline = legTimeline,
        .nextAfter = kStitchPause,
        .allSewn = [this] { kneeSewn(); },
    };
    needle = StitchNeedle(*this, std::move(stitches));
    RepeatedTap::Values bandage =
        RepeatedTap::once(child(legSurgery, "surgeryitem4"), [this] { bandageToolTapped(); });
    // Has to come before the move below, as the piece is built from these values.
    bandage.pointsHand = false;
    bandageTool = RepeatedTap(*this, std::move(bandage));
}

void GamePlaySceneScond::findBoneJoining() {
    boneJoining = child(sceneFile, "BoneJoiningBg");
    boneTimeline = pausedTimeline(boneJoining, "SecondSceneBoneJoining.csb");
    // Two zones serve four drags, since each break is first cut and then filled. kBoneWorks maps
    // items 0 and 1 to the first zone, 2 and 3 to the second.
    const std::array<engine::Node*, 2> boneZones{child(boneJoining, "dummy0"), child(boneJoining, "dummy1")};
    for (std::size_t d = 0; d < boneItems.size(); ++d) {
        const BoneWork& work = kBoneWorks[d];
        // Captured by value in the hit callback, so boneWorked learns which row to play. The
        // number passed to the callback itself is ignored.
        const int index = static_cast<int>(d);
        DragItem::Values held{
            .node = child(boneJoining, numbered("item", index)),
            .home = work.home,
            .timeline = boneTimeline,
            .poseFrame = work.frame,
            .highlight = numbered("itemAni", index),
            .zones = {boneZones[static_cast<std::size_t>(work.zone)]},
            .trailOnHit = TrailOnHit::RunsOn,
            .hit = [this, index](int) { boneWorked(index); },
        };
        boneItems[d] = DragItem(*this, std::move(held));
    }
}

// Needs legSurgery to be set. The roll is a child of the close-up itself, while the two bandage
// layers sit one level deeper, under "legbg".
void GamePlaySceneScond::buildBandage() {
    bandageRoll = child(legSurgery, "bandaheRole");
    engine::Node* leg = child(legSurgery, "legbg");
    legBandage1 = child(leg, "bandage1");
    legBandage2 = child(leg, "bandage2");
    // One choice dresses three nodes, the roll and both layers on the leg. The layers share a
    // folder, so they match each other.
    ChoiceGrid::Values choices{
        .grid = child(legSurgery, "bandageGrid"),
        .pictures = {{bandageRoll, "bandage/ApplyRole/"},
                     {legBandage1, "bandage/lower/"},
                     {legBandage2, "bandage/lower/"}},
        .chosen = [this](int) { bandageChosen(); },
    };
    bandageChoices = ChoiceGrid(*this, std::move(choices));
    // The position in this list is the number given to roll.offer: bandageChosen offers 0 and
    // firstWrapDone offers 1. As a release doesn't end the drag, levelTouchEnded leaves the roll
    // out.
    WrapRoll::Values wraps{
        .roll = bandageRoll,
        .wraps = {{kFirstWrapFollow, kFirstWrapDone, [this] { firstWrapDone(); }},
                  {kSecondWrapFollow, kSecondWrapDone, [this] { secondWrapDone(); }}},
        .releaseEndsDrag = false,
    };
    roll = WrapRoll(*this, std::move(wraps));
}

// --- touch down

bool GamePlaySceneScond::levelTouchDown(const TouchPoints& at) {
    // Taps are tried without a look at the result, while a successful pick returns at once, so a
    // touch that lifts an item can't reach the pieces after it.
    const engine::Vec2 finger = at.layer;
    injectionSite.tap(finger);
    cutSite.tap(finger);
    for (DragItem& item : surgeryItems)
        if (item.pick(finger)) return true;
    bandageTool.tap(finger);
    for (DragItem& item : boneItems)
        if (item.pick(finger)) return true;
    if (needle.pick(finger)) return true;
    // The grid is the one piece here that gets at.gl; the others work with the layer position.
    // Passing it finger instead would give it the point in the other form.
    bandageChoices.choose(at.gl);
    roll.pick(finger);
    return true;
}

// --- touch move

void GamePlaySceneScond::levelTouchMoved(const TouchPoints& at) {
    // The moves go to all draggable pieces, the roll included, as nothing here remembers which one
    // is held.
    for (DragItem& item : surgeryItems) item.drag(at.layer);
    for (DragItem& item : boneItems) item.drag(at.layer);
    needle.drag(at.layer);
    roll.drag(at.layer);
}

// --- touch up

// A wrap outlives the touch: the roll goes on following later touches.
void GamePlaySceneScond::levelTouchEnded(const TouchPoints&) {
    for (DragItem& item : surgeryItems) item.release();
    for (DragItem& item : boneItems) item.release();
    needle.release();
}

// Follows the order of levelTouchDown, so a piece added there should be added here at the same
// place.
void GamePlaySceneScond::listArmed(ArmedTargets& out) const {
    injectionSite.listArmed(out);
    cutSite.listArmed(out);
    for (const DragItem& item : surgeryItems) item.listArmed(out);
    bandageTool.listArmed(out);
    for (const DragItem& item : boneItems) item.listArmed(out);
    needle.listArmed(out);
    bandageChoices.listArmed(out);
    roll.listArmed(out);
}

// --- the steps

void GamePlaySceneScond::swellingCooled() {
    // The pack may still be in the hand at this point, so the calm face is set here and doesn't
    // wait for the returned callback.
    changeExpression("Expe1", Repeat::Loop, kCalmFrame);
    stopAllEffect();
    restartBurst();
    tray.sendHome(Tool::IcePack);
    // Delays add up: the tool-out animation starts at 0.5 s and the x-ray is offered at 2 s.
    runSteps({
        {0.5, [this] { play(sceneTimeline, "btnout0", false); }},
        {1.5, [this] { tray.offer(Tool::Xray); }},
    });
}

// The button is hidden before it is sent home. The sound is stopped at 2.6666 s, and the injection
// can be taken from about 3.67 s.
void GamePlaySceneScond::xrayTaken() {
    hide(tray.button(Tool::Xray));
    play(sceneTimeline, "Xrayworking", false);
    tray.sendHome(Tool::Xray);
    playEffect("sounds/x-ray2.mp3", false);
    playHandPath(1, false);
    runSteps({
        {2.6666, [this] { stopAllEffect(); }},
        {1, [this] { tray.offer(Tool::Injection); }},
    });
}

void GamePlaySceneScond::injectionPlaced() {
    hide(roundStar);
    hide(tray.button(Tool::Injection));
    play(sceneTimeline, "InjectionShow", false);
    changeExpression("Expe2");
    tray.sendHome(Tool::Injection);
    playEffect("sounds/injection.mp3", false);
    playHandPath(2, false);
    runSteps({{1, [this] { injectionSite.offer(); }}});
}

void GamePlaySceneScond::injectionGiven() {
    changeExpression("Expe1");
    runSteps({{1, [this] { tray.offer(Tool::LightMachine); }}});
}

// The light machine stays where it was dropped, shining on the knee.
void GamePlaySceneScond::lightShone() {
    // Leads from the tray to the leg close-up: burst at 2 s, close-up in at 3 s, cutter armed at 4
    // s. From here on the tools come from the close-ups, not the tray.
    hide(roundStar);
    play(sceneTimeline, "LightMachineWorking", false);
    playEffect("sounds/machine-dragged.mp3", false);
    playHandPath(5, false);
    runSteps({
        {2, [this] { restartBurst(); }},
        {1, [this] { play(legTimeline, "bgCome", false); }},
        {1, [this] { surgeryItems[0].offer(); }},
    });
}

// The dragged cutter is hidden and "CutterShow" goes on with it on the scene's timeline. The cut
// site is armed after 2 s, so an early tap doesn't cut.
void GamePlaySceneScond::cutterPlaced() {
    hide(surgeryItems[0].node());
    play(sceneTimeline, "CutterShow", false);
    playHandPath(4, false);
    runSteps({{2, [this] { cutSite.offer(); }}});
}

void GamePlaySceneScond::legCut() {
    stopAllEffect();
    restartBurst();
    runSteps({
        {1, [this] { play(legTimeline, "itemCome0", false); }},
        {1, [this] { surgeryItems[1].offer(); }},
    });
}

// Both scissors stay where they snipped.
void GamePlaySceneScond::firstSnip() {
    play(legTimeline, "scissorShow1", false);
    playEffect(kNewBoneSound, false);
    playHandPath(6, false);
    runSteps({{1.5, [this] { surgeryItems[2].offer(); }}});
}

// Swaps the close-ups. At 3 s one step sends the leg away and brings the bone in, on separate
// timelines, and the first bone item is armed 1.5 s later, at 4.5 s.
void GamePlaySceneScond::secondSnip() {
    play(legTimeline, "scissorShow2", false);
    playEffect(kNewBoneSound, false);
    playHandPath(7, false);
    runSteps({
        {2, [this] { restartBurst(); }},
        {1,
         [this] {
             playEffect("sounds/completion.mp3", false);
             play(legTimeline, "RemovelegBg", false);
             play(boneTimeline, "bgCome", false);
         }},
        {1.5, [this] { boneItems[0].offer(); }},
    });
}

// Handles the drops of all four bone items through their row in kBoneWorks. Item 1, for example,
// plays "BoneJone1", bursts after 1 s and arms item 2 at 2.5 s.
void GamePlaySceneScond::boneWorked(int item) {
    const auto d = static_cast<std::size_t>(item);
    const BoneWork& work = kBoneWorks[d];
    hide(boneItems[d].node());
    play(boneTimeline, work.animation, false);
    playEffect(work.sound, false);
    // The last item has no successor. Leaving here keeps boneItems[d + 1] below within the array,
    // and boneSet takes over with the row's two delays.
    if (d + 1 == boneItems.size()) {
        boneSet(work.burstAfter, work.nextAfter);
        return;
    }
    // Only the first cut's sound is cut short.
    runSteps({
        {work.burstAfter,
         [this, d] {
             if (d == 0) stopAllEffect();
             restartBurst();
         }},
        {work.nextAfter, [this, d] { boneItems[d + 1].offer(); }},
    });
}

// Leads back to the leg. With the last row's values, 1 and 1.5, the burst comes at 1 s, the bone
// close-up leaves at 2.5 s, the leg returns at 3 s and the needle is armed at 4 s.
void GamePlaySceneScond::boneSet(double burstAfter, double leaveAfter) {
    runSteps({
        {burstAfter,
         [this] {
             restartBurst();
             playHandPath(5, false);
         }},
        {leaveAfter, [this] { play(boneTimeline, "legBgOut", false); }},
        {0.5, [this] { play(legTimeline, "bgComeAgain", false); }},
        {1, [this] { needle.offer(); }},
    });
}

// The bandage tool's animation plays as a loop to invite the tap and runs until bandageToolTapped
// halts it.
void GamePlaySceneScond::kneeSewn() {
    restartBurst();
    runSteps({{2, [this] {
                   play(legTimeline, "surgeryitemAni4", true);
                   bandageTool.offer();
               }}});
}

void GamePlaySceneScond::bandageToolTapped() {
    // Halts the looping prompt at a fixed frame. This has to come before the play call below,
    // which starts the grid on the same timeline.
    stopAndPause(legTimeline, kBandageGridFrame);
    hide(bandageTool.target());
    play(legTimeline, "BandgeGridShow", false);
    runSteps({{1, [this] { bandageChoices.arm(); }}});
}

// The roll is visible at once but can be dragged only a second later, together with the looping
// hand path that shows the way.
void GamePlaySceneScond::bandageChosen() {
    show(bandageRoll);
    runSteps({{1, [this] {
                   playHandPath(6, true);
                   showHand();
                   roll.offer(0);
               }}});
}

// Runs when the roll reaches the first done window. A missing bandage layer only skips the
// growing; the roll is still set back to its second start and armed again after half a second.
void GamePlaySceneScond::firstWrapDone() {
    if (legBandage1) legBandage1->runAction(engine::ScaleTo::create(kBandageGrowSeconds, kFirstBandageScale));
    place(bandageRoll, kRollAgain);
    runSteps({{0.5, [this] {
                   playHandPath(7, true);
                   showHand();
                   roll.offer(1);
               }}});
}

// With both wraps done the roll is hidden and the chain ends. The happy end is spread over three
// seconds: face and close-up at 1 s, burst and unlocking at 2 s, particles at 3 s. The 2 passed to
// unlockLevel repeats kSecondLevel.number.
void GamePlaySceneScond::secondWrapDone() {
    if (legBandage2)
        legBandage2->runAction(engine::ScaleTo::create(kBandageGrowSeconds, kSecondBandageScale));
    hide(bandageRoll);
    runSteps({
        {1,
         [this] {
             changeExpression("Expe3");
             play(legTimeline, "cutbgOut1", false);
         }},
        {1,
         [this] {
             restartBurst();
             unlockLevel(2);
         }},
        {1, [this] { ExplosionParticalPlay(); }},
    });
}
