/*
 * Leads level 5 from one gesture to the next: a rub, drop, tap or choice that succeeds calls a
 * step method, which starts animations and sounds and lets a runSteps callback offer the next
 * piece. The work moves from the patient to a close-up and back again for the stitches, so the
 * steps switch between sceneTimeline and innerTimeline. setUpLevel has to build the pieces before
 * trayTools runs, since the sponge and swab rows point into cleanings. changeExpression keeps the
 * face in step with the work, and the last step unlocks a level and brings in the completion card.
 */
#include "game/levels/GamePlaySceneFive.h"

#include <utility>

#include "engine/editor/timeline.h"

using namespace sceneparts;

namespace {

// fixedToolHomes has six entries for seven tools, so tools 0 to 5 return to these points and tool
// 6 to where the scene file puts its button. poseFrames needs one frame for each of the seven.
// With breathingAnimation null, nothing loops on the first hero timeline.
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

constexpr int kCutItem = 1;

// The face while the sponge is held, and when it is let go.
constexpr int kHurtFaceFrame = 260;
// Used both when the sponge is let go and in cleaned, when its rub succeeds.
constexpr int kCalmFaceFrame = 355;

// The close-up's clamp and plaster strip. Their drop leaves the trail to
// the touch up.
const DragItem::CloseUpItem kInnerItems[] = {{{389.82f, 86.88f}, 160, "itemAni0", TrailOnHit::RunsOn},
                                             {{398.37f, 111.24f}, 480, "itemAni1", TrailOnHit::RunsOn}};

// The needle is a node of the main scene file and not one of the tray's tools, so its home is kept
// here.
const engine::Vec2 kNeedleHome{767.25f, 117.28f};

const char* const kSnip = "sounds/scissor0dragged.mp3";

}  // namespace

GamePlaySceneFive::GamePlaySceneFive() : LevelSceneOf(kFifthLevel) {}

// --- creation

void GamePlaySceneFive::setUpLevel() {
    // The cut takes a single tap, and cutterPlaced offers it.
    cutSite = RepeatedTap(*this, RepeatedTap::once(items[kCutItem], [this] { woundCut(); }));
    buildCleanings();
    findCloseUp();
    buildStitches();
    buildPlasters();
}

// The sponge and the swab rub; the other tools but the plaster are dragged
// onto the zone of their own number.
std::vector<TrayTool> GamePlaySceneFive::trayTools() {
    // A tool's value doubles as the index of its zone, so reordering the enum or the zones moves
    // the drop targets.
    const auto zone = [this](Tool tool) { return targetZones[static_cast<std::size_t>(tool)]; };
    // A rub row names no zone, because its OpacityRub carries one. The rows hold pointers to
    // elements of cleanings, which must stay at the same address while the tray uses them.
    return {
        {.tool = Tool::Sponge,
         .rub = &cleanings[0],
         .step = [this] { cleaned(Tool::Sponge, "btnout0", Tool::Xray); },
         .picked = [this] { changeExpression("Expe2", Repeat::Loop, kHurtFaceFrame); },
         .returned = [this] { changeExpression("Expe1", Repeat::Loop, kCalmFaceFrame); }},
        {.tool = Tool::Xray, .zone = zone(Tool::Xray), .step = [this] { xrayTaken(); }},
        {.tool = Tool::Swab,
         .rub = &cleanings[1],
         .step = [this] { cleaned(Tool::Swab, "btn2out", Tool::Cutter); }},
        {.tool = Tool::Cutter, .zone = zone(Tool::Cutter), .step = [this] { cutterPlaced(); }},
        {.tool = Tool::FirstScissors,
         .zone = zone(Tool::FirstScissors),
         .step = [this] { firstScissorsUsed(); }},
        {.tool = Tool::SecondScissors,
         .zone = zone(Tool::SecondScissors),
         .step = [this] { secondScissorsUsed(); }},
        // The same touch goes on to the plaster choices it has just opened.
        {.tool = Tool::Plaster, .openPanel = [this] { plasterChoices.open(); }},
    };
}

// Each move is tested before it changes anything, so the move that brings
// the opacity under the mark only shows it and the next one ends the step.
void GamePlaySceneFive::buildCleanings() {
    // This one node is the area to rub, the picture that fades and the opacity that is watched.
    engine::Node* mudZone = targetZones[static_cast<std::size_t>(Tool::Sponge)];
    engine::Node* blood = items[2];
    engine::Node* cleanSkin = items[3];
    OpacityRub::Values mud{
        .zone = mudZone,
        .test = ZoneTest::Overlap,
        .changes = {{mudZone, -2}},
        .watched = mudZone,
        .sound = "sounds/cleaning-blood.mp3",
    };
    // Blood and clean skin change by equal amounts in opposite directions: ten moves take 20 from
    // one and add 20 to the other. The blood alone is watched, so its opacity decides when the
    // step ends.
    OpacityRub::Values wound{
        .zone = targetZones[static_cast<std::size_t>(Tool::Swab)],
        .test = ZoneTest::Overlap,
        .changes = {{blood, -2}, {cleanSkin, 2}},
        .watched = blood,
        .sound = "sounds/cleaning-blood.mp3",
    };
    cleanings[0] = OpacityRub(*this, std::move(mud));
    cleanings[1] = OpacityRub(*this, std::move(wound));
}

// innerTimeline is loaded first because both items and the bone taps are given it. The clamp and
// the strip share one drop zone and are kept apart by time: secondScissorsUsed offers the clamp,
// boneSet the strip.
void GamePlaySceneFive::findCloseUp() {
    innerWorking = child(sceneFile, "bonejoiningBg");
    innerTimeline = pausedTimeline(innerWorking, "fifthBonejoining.csb");
    engine::Node* breakZone = child(innerWorking, "dummy");
    using Step = void (GamePlaySceneFive::*)();
    // Shares its index with kInnerItems and innerItems: item0 is the clamp, item1 the strip. A new
    // item needs an entry in both tables.
    static constexpr Step kInnerHits[] = {&GamePlaySceneFive::clampPlaced, &GamePlaySceneFive::stripApplied};
    for (std::size_t k = 0; k < innerItems.size(); ++k) {
        engine::Node* item = child(innerWorking, numbered("item", static_cast<int>(k)));
        innerItems[k] = DragItem(*this, DragItem::inCloseUp(item, kInnerItems[k], innerTimeline, breakZone,
                                                            [this, hit = kInnerHits[k]] { (this->*hit)(); }));
    }

    // The taps are tested on the close-up's "Scissor" node, and clampPlaced offers them after the
    // dragged clamp has been hidden.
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
    // This needle waits with a pulse, so it is given no highlight. Expe2 plays once for each
    // stitch, and ready brings back the looping Expe1, so a change to one callback needs a look at
    // the other.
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
    // Looked up before the grid is built, because the grid is given the pointer as it stands.
    // plasterChosen shows the node once a picture has been picked.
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
    // A touch that picks up an item or the needle stops there and never reaches the plaster grid.
    // The grid is tested with the GL point, the other pieces with the layer point. Whatever gets
    // this far is claimed, hit or not.
    const engine::Vec2 finger = at.layer;
    cutSite.tap(finger);
    if (pickInnerItem(finger)) return true;
    boneTaps.tap(finger);
    if (needle.pick(finger)) return true;
    plasterChoices.choose(at.gl);
    return true;
}

// The first item that takes the finger ends the search, so a single touch can't hold both.
bool GamePlaySceneFive::pickInnerItem(engine::Vec2 finger) {
    for (DragItem& item : innerItems)
        if (item.pick(finger)) return true;
    return false;
}

// --- touch move

void GamePlaySceneFive::levelTouchMoved(const TouchPoints& at) {
    // Each piece gets every move, held or not, and has to sort out for itself whether it concerns
    // it; the same goes for release on touch up.
    for (DragItem& item : innerItems) item.drag(at.layer);
    needle.drag(at.layer);
}

// --- touch up

void GamePlaySceneFive::levelTouchEnded(const TouchPoints&) {
    for (DragItem& item : innerItems) item.release();
    needle.release();
}

void GamePlaySceneFive::listArmed(ArmedTargets& out) const {
    // Same order as the tests in levelTouchDown; keep the two lists together when a piece is
    // added.
    cutSite.listArmed(out);
    for (const DragItem& item : innerItems) item.listArmed(out);
    boneTaps.listArmed(out);
    needle.listArmed(out);
    plasterChoices.listArmed(out);
}

// --- the steps

void GamePlaySceneFive::cleaned(Tool tool, const char* toolOut, Tool nextTool) {
    // Ends both rubs. The sponge's call, for example, plays "btnout0" and then offers the x-ray.
    // Just the sponge needs its face reset, since its row alone changed it on pick. stopAllEffect
    // ends the rubbing sound along with any other effect.
    quiet(touchSpark);
    if (tool == Tool::Sponge) changeExpression("Expe1", Repeat::Loop, kCalmFaceFrame);
    stopAllEffect();
    restartBurst();
    tray.sendHome(tool);
    // The callbacks run after cleaned has returned and keep the toolOut pointer, not a copy of the
    // text, so callers must pass a string that lives on, such as a literal.
    runSteps({
        {0.5, [this, toolOut] { play(sceneTimeline, toolOut, false); }},
        {1.5, [this, nextTool] { tray.offer(nextTool); }},
    });
}

void GamePlaySceneFive::xrayTaken() {
    hide(tray.button(Tool::Xray));
    tray.sendHome(Tool::Xray);
    play(sceneTimeline, "Xrayworking", false);
    playEffect("sounds/x-ray.mp3", false);
    // Stops the x-ray sound if it is still running, before the swab is offered.
    runSteps({
        {2.6666, [this] { stopAllEffect(); }},
        {1, [this] { tray.offer(Tool::Swab); }},
    });
}

void GamePlaySceneFive::cutterPlaced() {
    hide(tray.button(Tool::Cutter));
    play(sceneTimeline, "CutterShow", false);
    playEffect(kSnip, false);
    playHandPath(1, false);
    runSteps({{1, [this] { cutSite.offer(); }}});
}

void GamePlaySceneFive::woundCut() {
    playHandPath(0, false);
    play(sceneTimeline, "CutterWorking", false);
    playEffect("sounds/cut.mp3", false);
    // The first scissors are offered one callback after ScissorCome starts, not together with it.
    runSteps({
        {1.5, [this] { restartBurst(); }},
        {1, [this] { play(sceneTimeline, "ScissorCome", false); }},
        {1, [this] { tray.offer(Tool::FirstScissors); }},
    });
}

// The scissors stay where they were dropped while they snip.
void GamePlaySceneFive::firstScissorsUsed() {
    play(sceneTimeline, "ScissorShow1", false);
    playEffect(kSnip, false);
    runSteps({{1, [this] { tray.offer(Tool::SecondScissors); }}});
}

void GamePlaySceneFive::secondScissorsUsed() {
    play(sceneTimeline, "ScissorShow2", false);
    playEffect(kSnip, false);
    // Here the work passes to the close-up: XrayBgCome starts on innerTimeline, and a callback
    // later RemoveCut plays on sceneTimeline. As these are separate timelines, the second doesn't
    // cut off the first.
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

// Called through allDone when the bone taps are finished. The strip is offered a callback after
// plasterCome starts, not along with it.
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
    // Leads back from the close-up to the patient. XrayBgOut runs on innerTimeline and NeedleCome
    // on sceneTimeline, and the needle is offered last, after its entrance has started.
    runSteps({
        {1, [this] { restartBurst(); }},
        {1, [this] { play(innerTimeline, "XrayBgOut", false); }},
        {1, [this] { play(sceneTimeline, "NeedleCome", false); }},
        {1, [this] { needle.offer(); }},
    });
}

// The needle's way out and the plaster's offer are in separate callbacks. A touch on the offered
// plaster opens the grid, and plasterChosen continues once a picture is picked.
void GamePlaySceneFive::woundSewn() {
    restartBurst();
    runSteps({
        {1, [this] { play(sceneTimeline, "NeedleOut", false); }},
        {1.5, [this] { tray.offer(Tool::Plaster); }},
    });
}

void GamePlaySceneFive::plasterChosen() {
    playEffect("sounds/plaster-locked.mp3", false);
    show(appliedPlaster);
    changeExpression("Expe3");
    // unlockLevel(5) sets "Unlock5" a callback before the completion card, so it is in place when
    // the okay button leads to level selection. Going home before that callback runs cancels it,
    // and nothing is unlocked.
    runSteps({
        {1,
         [this] {
             restartBurst();
             unlockLevel(5);
         }},
        {1, [this] { ExplosionParticalPlay(); }},
    });
}
