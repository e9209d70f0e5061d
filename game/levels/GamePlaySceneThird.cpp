/*
 * Plays level 3 as a chain in which one finished gesture arms the next. The set-up looks up the
 * scene's nodes and builds four touch pieces: the pumps, the injection site, the tweezers and the
 * rinses. The touch handlers pass the finger to these pieces without knowing which step is
 * running, and a piece or a tray tool answers by calling a step method. That method starts
 * timelines, sounds and expressions, then uses runSteps to offer the following tool or piece after
 * a wait. The chain ends with the gas mask, whose step unlocks the level.
 */
#include "game/levels/GamePlaySceneThird.h"

#include <optional>
#include <vector>

#include "engine/editor/timeline.h"
#include "engine/scene/node.h"

using namespace sceneparts;

namespace {

// Nine tools meet nine zones, and the tool numbers are those of the Tool enum. The fixed homes
// follow the same order but stop after eight, so the heart monitor, number 7 counted from 0, takes
// the last one.
const LevelValues kThirdLevel{
    .layerName = "GamePlaySceneThird",
    .number = 3,
    .mainSceneFile = "ZareziRizoInjuries.csb",
    .heroFile = "ZareziRizo.csb",
    .breathingAnimation = nullptr,
    .expressionAnimation = "Expe1",
    .toolCount = 9,
    .zoneCount = 9,
    .itemCount = 4,
    .poseFrames = {60, 180, 360, 380, 610, 720, 860, 1290, 1430},
    // The gas mask goes back to where the scene file puts it.
    .fixedToolHomes = {{775.73f, 126.65f},
                       {777.13f, 138.91f},
                       {751.91f, 122.82f},
                       {762.99f, 127.88f},
                       {775.81f, 113.34f},
                       {776.81f, 114.34f},
                       {764.02f, 120.98f},
                       {797.08f, 118.71f}},
    .homeButtonPosition = {60, 550},
    .soundButtonPosition = {60, 470},
    .handFile = "wonderHandPointer.csb",
    .handPathZeroLoops = false,
    .hasToolMarker = false,
    .storyCardSeconds = 5,
    .okaySoundBeforeInterstitial = false,
    .sparkOnMove = SparkOnMove::Follow,
};

// Indexes into items, so they must stay below the itemCount of 4 given above.
constexpr int kPumpItem = 0;
constexpr int kInjectionItem = 1;
constexpr int kStethoscopeItem = 2;
constexpr int kRinseItem = 3;

// Serves both as the tweezers' home and as the spot where germPlucked puts them back, so the two
// cannot drift apart.
const engine::Vec2 kTweezersRest{443.25f, 63.34f};
const HeartMonitor::Values kHeartbeatBar{"heartbeatBar", {103.14f, 199.61f}, 0.38f, 10};

constexpr int kInnerFrames = 11;
constexpr float kInnerFrameSeconds = 0.1f;
// Converting -1 to unsigned wraps round to the largest value the type can hold.
constexpr unsigned kEndless = static_cast<unsigned>(-1);

const char* const kGermInTraySound = "sounds/drop-germ-in-tray.mp3";

}  // namespace

GamePlaySceneThird::GamePlaySceneThird() : LevelSceneOf(kThirdLevel) {}

// --- creation

void GamePlaySceneThird::listOwnPictures(std::vector<std::string>& out) const {
    out.emplace_back(HeartMonitor::kPicture);
}

void GamePlaySceneThird::setUpLevel() {
    // The machine's timeline has to be set before buildTaps runs, because the pumps copy the
    // pointer into their values; built earlier they would keep an empty one.
    bpMachine = child(sceneFile, "bloodPresurMachine");
    bpTimeline = pausedTimeline(bpMachine, "ZareziRizoBloodPresMachine.csb");
    heart = child(items[kStethoscopeItem], "heart");
    scaleUpDown(heart, 0.3f, 1.1f, 1.0f);
    heartbeatBar.addTo(*this, kHeartbeatBar);
    findMouthCloseUp();
    buildTaps();
}

// Every tool is dragged onto the zone of its own number.
std::vector<TrayTool> GamePlaySceneThird::trayTools() {
    // Reads the zone at the moment the list is built, so targetZones must be filled by then. The
    // step is passed as a member pointer, which lets this one helper serve the nine tools.
    const auto dropOn = [this](Tool tool, void (GamePlaySceneThird::*step)()) {
        return TrayTool{.tool = tool,
                        .zone = targetZones[static_cast<std::size_t>(tool)],
                        .step = [this, step] { (this->*step)(); }};
    };
    return {
        dropOn(Tool::Cuff, &GamePlaySceneThird::cuffPlaced),
        starredWhileHeld(dropOn(Tool::Injection, &GamePlaySceneThird::injectionPlaced)),
        dropOn(Tool::Stethoscope, &GamePlaySceneThird::heartListened),
        dropOn(Tool::MouthCloseUp, &GamePlaySceneThird::mouthOpened),
        dropOn(Tool::FirstOpener, &GamePlaySceneThird::firstOpenerPlaced),
        dropOn(Tool::SecondOpener, &GamePlaySceneThird::secondOpenerPlaced),
        dropOn(Tool::Forceps, &GamePlaySceneThird::stoneTaken),
        dropOn(Tool::HeartMonitor, &GamePlaySceneThird::heartChecked),
        dropOn(Tool::GasMask, &GamePlaySceneThird::maskPlaced),
    };
}

void GamePlaySceneThird::findMouthCloseUp() {
    mouthCloseUp = child(sceneFile, "mouthcleaingBg");
    mouthTimeline = pausedTimeline(mouthCloseUp, "zarezirizoMouthWashing.csb");
    innerAni = child(child(mouthCloseUp, "bg"), "innerAni");
    playAnimation(innerAni, kInnerFrames, "MouthInnerAni/", kInnerFrameSeconds, kEndless, false);
    engine::Node* germTray = child(mouthCloseUp, "tray2");
    // The two sets of names count differently: the germs from 1, their doubles in the tray from 0.
    // Index 2 therefore pairs "germ3" with "traygerm2".
    for (std::size_t k = 0; k < germs.size(); ++k) {
        const int germ = static_cast<int>(k);
        germs[k] = child(mouthCloseUp, numbered("germ", germ + 1));
        trayGerms[k] = child(germTray, numbered("traygerm", germ));
    }
    // Starts one below zero because germPlucked counts up before it uses the number, so the first
    // germ taken gets 0.
    germsTaken = -1;
    // The zones are copied from germs, so the loop above has to run first. A hit hands germPlucked
    // an index that it uses for germs and that germInTray uses for trayGerms.
    DragItem::Values held{
        .node = child(mouthCloseUp, "pulker"),
        .home = kTweezersRest,
        .wait = ItemWait::Pulse,
        .zones = std::vector<engine::Node*>(germs.begin(), germs.end()),
        .zonesAnswerOnce = true,
        .pickSound = nullptr,
        .showsHand = false,
        .carriesTrail = false,
        .hit = [this](int germ) { germPlucked(germ); },
    };
    tweezers = DragItem(*this, std::move(held));
}

void GamePlaySceneThird::buildTaps() {
    RepeatedTap::Values pumping{
        .target = items[kPumpItem],
        .tapSound = nullptr,
        .timeline = bpTimeline,
        .animation = "bloodPresAni",
        .numberedFrom = std::nullopt,
        .sound = "sounds/bp-sound.mp3",
        .answerAfter = 2,
        .allDone = [this] { pumpsDone(); },
    };
    pumps = RepeatedTap(*this, std::move(pumping));
    // Replaces the tap sound with none; injectionGiven plays the injection's sound itself.
    RepeatedTap::Values injection = RepeatedTap::once(items[kInjectionItem], [this] { injectionGiven(); });
    injection.tapSound = nullptr;
    injectionSite = RepeatedTap(*this, std::move(injection));
}

// The rinses show "roundstar1" with the hand, so they are built once the
// markers are found.
void GamePlaySceneThird::findHighlights() {
    // The base class goes first, then the marker is looked up, then the rinses copy its pointer. A
    // marker found after buildRinses would not reach them.
    LevelScene::findHighlights();
    roundStar1 = child(sceneFile, "roundstar1");
    buildRinses();
}

void GamePlaySceneThird::buildRinses() {
    RepeatedTap::Values rinsing{
        .target = items[kRinseItem],
        .tapSound = nullptr,
        .marker = roundStar1,
        .timeline = sceneTimeline,
        .animation = "SplashWorking",
        .sound = "sounds/water-splash.mp3",
        .tapped = [this](int) { changeExpression("Expe4", Repeat::Once); },
        .answered =
            [this](int) {
                // Ends the splash and puts the face back from the "Expe4" that the tap set.
                stopAllEffect();
                changeExpression("Expe1");
            },
        .allDone = [this] { rinsesDone(); },
    };
    rinses = RepeatedTap(*this, std::move(rinsing));
}

// --- touch down

bool GamePlaySceneThird::levelTouchDown(const TouchPoints& at) {
    const engine::Vec2 finger = at.layer;
    // The pieces are asked without regard to the step; it is the step methods that arm them with
    // offer(). A touch that picks up the tweezers ends there and is not tried as a rinse.
    pumps.tap(finger);
    injectionSite.tap(finger);
    if (tweezers.pick(finger)) return true;
    rinses.tap(finger);
    return true;
}

// --- touch move

void GamePlaySceneThird::levelTouchMoved(const TouchPoints& at) {
    tweezers.drag(at.layer);
}

// --- touch up

void GamePlaySceneThird::levelTouchEnded(const TouchPoints&) {
    tweezers.release();
}

// Reports the same four pieces that levelTouchDown asks, so a piece added there has to be added
// here too.
void GamePlaySceneThird::listArmed(ArmedTargets& out) const {
    pumps.listArmed(out);
    injectionSite.listArmed(out);
    tweezers.listArmed(out);
    rinses.listArmed(out);
}

// --- the steps

void GamePlaySceneThird::cuffPlaced() {
    hide(tray.button(Tool::Cuff));
    play(sceneTimeline, "MachineShow", false);
    playHandPath(1, false);
    runSteps({{1, [this] { pumps.offer(); }}});
}

void GamePlaySceneThird::pumpsDone() {
    playHandPath(0, false);
    play(sceneTimeline, "MachineOut", false);
    // Each wait counts from the step before it, so the injection is offered 1 + 1 = 2 s after the
    // last pump.
    runSteps({
        {1, [this] { restartBurst(); }},
        {1, [this] { tray.offer(Tool::Injection); }},
    });
}

void GamePlaySceneThird::injectionPlaced() {
    // The injection is the one tool wrapped in starredWhileHeld, and its star is put out here once
    // the tool has landed.
    hide(roundStar);
    hide(tray.button(Tool::Injection));
    play(sceneTimeline, "InjectionShow", false);
    // This face stays until injectionGiven brings "Expe1" back, however long the player takes to
    // tap.
    changeExpression("Expe2");
    tray.sendHome(Tool::Injection);
    playHandPath(2, false);
    runSteps({{1, [this] { injectionSite.offer(); }}});
}

void GamePlaySceneThird::injectionGiven() {
    playHandPath(3, false);
    play(sceneTimeline, "injectionAppy", false);
    playEffect("sounds/injection.mp3", false);
    runSteps({
        {1.5, [this] { changeExpression("Expe1"); }},
        {1, [this] { tray.offer(Tool::Stethoscope); }},
    });
}

void GamePlaySceneThird::heartListened() {
    hide(tray.button(Tool::Stethoscope));
    show(items[kStethoscopeItem]);
    tray.sendHome(Tool::Stethoscope);
    // Played as a loop, so it would run on if the step 5 s later did not stop it. The tool is sent
    // home while its button is hidden, and that same later step shows the button again.
    playEffect("sounds/stethoscope.mp3", true);
    playHandPath(4, false);
    runSteps({
        {5,
         [this] {
             stopAllEffect();
             hide(items[kStethoscopeItem]);
             show(tray.button(Tool::Stethoscope));
             play(sceneTimeline, "statscopeOut", false);
         }},
        {1, [this] { tray.offer(Tool::MouthCloseUp); }},
    });
}

void GamePlaySceneThird::mouthOpened() {
    hide(tray.button(Tool::MouthCloseUp));
    play(mouthTimeline, "bgCome", false);
    playHandPath(4, false);
    runSteps({
        {1, [this] { restartBurst(); }},
        {1, [this] { tweezers.offer(); }},
    });
}

void GamePlaySceneThird::germPlucked(int germ) {
    engine::Node* plucked = germs[static_cast<std::size_t>(germ)];
    hide(tweezers.node());
    hide(plucked);
    if (plucked) plucked->setScale(0);
    place(tweezers.node(), kTweezersRest);
    // Counts before the sound is picked, so the sounds follow the order of plucking while the
    // animation follows the germ. If the germ at index 2 goes first, "fallenpulker2" plays
    // together with sound 0.
    ++germsTaken;
    play(mouthTimeline, numbered("fallenpulker", germ), false);
    playEffect(numbered("sounds/GermKilling/", germsTaken, ".mp3").c_str(), false);
    // The tweezers are not offered again during this second; germInTray does that, so one germ is
    // dealt with before the next can be plucked.
    runSteps({{1, [this, germ] { germInTray(germ); }}});
}

void GamePlaySceneThird::germInTray(int germ) {
    playEffect(kGermInTraySound, false);
    show(trayGerms[static_cast<std::size_t>(germ)]);
    show(tweezers.node());
    // germsTaken runs 0, 1, 2, 3 over the four germs. Up to 2 the tweezers are offered again; at 3
    // the test 3 < 3 fails and the mouth close-up ends, with the first opener offered 1 + 1.5 + 1
    // = 3.5 s later.
    if (germsTaken < static_cast<int>(germs.size()) - 1) {
        tweezers.offer();
        return;
    }
    restartBurst();
    runSteps({
        {1, [this] { play(mouthTimeline, "RemoveTray", false); }},
        {1.5, [this] { play(sceneTimeline, "pulkerCome", false); }},
        {1, [this] { tray.offer(Tool::FirstOpener); }},
    });
}

// The openers and the forceps stay where they were dropped.
void GamePlaySceneThird::firstOpenerPlaced() {
    play(sceneTimeline, "MouthOpen1", false);
    runSteps({{1.5, [this] { tray.offer(Tool::SecondOpener); }}});
}

void GamePlaySceneThird::secondOpenerPlaced() {
    play(sceneTimeline, "MouthOpen2", false);
    runSteps({{1.5, [this] { tray.offer(Tool::Forceps); }}});
}

void GamePlaySceneThird::stoneTaken() {
    play(sceneTimeline, "stoneDropinTray", false);
    // The tray sound waits until 2 s into the drop animation, and the rinses can be tapped one
    // second after that.
    runSteps({
        {2,
         [this] {
             playEffect(kGermInTraySound, false);
             restartBurst();
             playHandPath(5, false);
         }},
        {1, [this] { rinses.offer(); }},
    });
}

void GamePlaySceneThird::rinsesDone() {
    restartBurst();
    runSteps({
        {1,
         [this] {
             // The star that marked the rinses is lit for the monitor and stays on until
             // heartChecked hides it.
             show(roundStar1);
             play(sceneTimeline, "heartBeatMachine", false);
         }},
        {1, [this] { tray.offer(Tool::HeartMonitor); }},
    });
}

void GamePlaySceneThird::heartChecked() {
    hide(roundStar1);
    hide(tray.button(Tool::HeartMonitor));
    play(sceneTimeline, "HeartBeatShow", false);
    playHandPath(4, false);
    // The looping sound and the heartbeat bar have no end of their own here; the step at 5 s stops
    // them together, and the gas mask is offered at 6.5 s.
    playEffect("sounds/electric-shock.mp3", true);
    heartbeatBar.start();
    runSteps({
        {5,
         [this] {
             stopAllEffect();
             heartbeatBar.stopAndHide();
             play(sceneTimeline, "HeartBeatOut", false);
             restartBurst();
         }},
        {1.5, [this] { tray.offer(Tool::GasMask); }},
    });
}

void GamePlaySceneThird::maskPlaced() {
    hide(tray.button(Tool::GasMask));
    play(sceneTimeline, "MaskShow", false);
    playEffect("sounds/gas_mask_breath.mp3", true);
    playHandPath(4, false);
    runSteps({
        {5,
         [this] {
             stopAllEffect();
             play(sceneTimeline, "MaskOut", false);
             restartBurst();
             changeExpression("Expe3");
             // The unlock comes before the final wait, so it does not depend on the closing
             // explosion being reached.
             unlockLevel(3);
         }},
        // 1.3333 s, not 4/3.
        {1.3333, [this] { ExplosionParticalPlay(); }},
    });
}
