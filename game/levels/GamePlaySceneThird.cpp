#include "game/levels/GamePlaySceneThird.h"

#include <optional>
#include <vector>

#include "engine/editor/timeline.h"
#include "engine/scene/node.h"

namespace {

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

constexpr int kCuffTool = 0;
constexpr int kInjectionTool = 1;
constexpr int kPumpItem = 0;
constexpr int kInjectionItem = 1;
constexpr int kStethoscopeItem = 2;
constexpr int kRinseItem = 3;

const engine::Vec2 kTweezersRest{443.25f, 63.34f};
const HeartMonitor::Values kHeartbeatBar{"heartbeatBar", {103.14f, 199.61f}, 0.38f, 10};

constexpr int kInnerFrames = 11;
constexpr float kInnerFrameSeconds = 0.1f;
constexpr unsigned kEndless = static_cast<unsigned>(-1);

const char* const kGermInTraySound = "sounds/drop-germ-in-tray.mp3";

}  // namespace

GamePlaySceneThird::GamePlaySceneThird() : LevelSceneOf(kThirdLevel) {}

// --- creation

void GamePlaySceneThird::setUpLevel() {
    bpMachine = child(sceneFile, "bloodPresurMachine");
    bpTimeline = pausedTimeline(bpMachine, "ZareziRizoBloodPresMachine.csb");
    heart = child(items[kStethoscopeItem], "heart");
    scaleUpDown(heart, 0.3f, 1.1f, 1.0f);
    heartbeatBar.addTo(*this, kHeartbeatBar);
    findMouthCloseUp();
    buildPumps();
}

void GamePlaySceneThird::findMouthCloseUp() {
    mouthCloseUp = child(sceneFile, "mouthcleaingBg");
    mouthTimeline = pausedTimeline(mouthCloseUp, "zarezirizoMouthWashing.csb");
    innerAni = child(child(mouthCloseUp, "bg"), "innerAni");
    playAnimation(innerAni, kInnerFrames, "MouthInnerAni/", kInnerFrameSeconds, kEndless, false);
    engine::Node* germTray = child(mouthCloseUp, "tray2");
    for (std::size_t k = 0; k < germs.size(); ++k) {
        const int germ = static_cast<int>(k);
        germs[k] = child(mouthCloseUp, composed("germ", germ + 1));
        trayGerms[k] = child(germTray, composed("traygerm", germ));
    }
    germsTaken = -1;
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

void GamePlaySceneThird::buildPumps() {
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
}

// The rinses show "roundstar1" with the hand, so they are built once the
// markers are found.
void GamePlaySceneThird::findMarkers() {
    LevelScene::findMarkers();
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
    if (pickTrayTool(finger)) return true;
    pumps.tap(finger);
    tapInjection(finger);
    if (tweezers.pick(finger)) return true;
    rinses.tap(finger);
    return true;
}

void GamePlaySceneThird::onToolPicked(int tool) {
    if (tool == kInjectionTool) show(roundStar);
}

void GamePlaySceneThird::tapInjection(engine::Vec2 finger) {
    if (!itemArmed[kInjectionItem] || !contains(items[kInjectionItem], finger)) return;
    itemArmed[kInjectionItem] = false;
    injectionGiven();
}

// --- touch move

void GamePlaySceneThird::onToolDragged(int tool, engine::Vec2 finger) {
    const auto i = static_cast<std::size_t>(tool);
    if (!zoneHit(toolButtons[i], targetZones[i], ZoneTest::Point, finger)) return;
    finishToolDrag(tool, TrailOnHit::Stops);
    using Stage = void (GamePlaySceneThird::*)();
    static constexpr Stage kDrops[] = {
        &GamePlaySceneThird::cuffPlaced,        &GamePlaySceneThird::injectionPlaced,
        &GamePlaySceneThird::heartListened,     &GamePlaySceneThird::mouthOpened,
        &GamePlaySceneThird::firstOpenerPlaced, &GamePlaySceneThird::secondOpenerPlaced,
        &GamePlaySceneThird::stoneTaken,        &GamePlaySceneThird::heartChecked,
        &GamePlaySceneThird::maskPlaced,
    };
    (this->*kDrops[i])();
}

void GamePlaySceneThird::levelTouchMoved(const TouchPoints& at) {
    tweezers.drag(at.layer);
}

// --- touch up

void GamePlaySceneThird::onToolReturned(int tool) {
    if (tool == kInjectionTool) hide(roundStar);
}

void GamePlaySceneThird::levelTouchEnded(const TouchPoints&) {
    tweezers.release();
}

// --- the stages

void GamePlaySceneThird::cuffPlaced() {
    hide(toolButtons[kCuffTool]);
    play(sceneTimeline, "MachineShow", false);
    playHandPath(1, false);
    runSteps({{1, [this] { pumps.offer(); }}});
}

void GamePlaySceneThird::pumpsDone() {
    playHandPath(0, false);
    play(sceneTimeline, "MachineOut", false);
    runSteps({
        {1, [this] { restartBurst(); }},
        {1, [this] { offerTool(kInjectionTool); }},
    });
}

void GamePlaySceneThird::injectionPlaced() {
    hide(roundStar);
    hide(toolButtons[kInjectionTool]);
    play(sceneTimeline, "InjectionShow", false);
    changeExpression("Expe2");
    sendToolHome(kInjectionTool);
    playHandPath(2, false);
    runSteps({{1, [this] {
                   showHand();
                   itemArmed[kInjectionItem] = true;
               }}});
}

void GamePlaySceneThird::injectionGiven() {
    hideHand();
    playHandPath(3, false);
    play(sceneTimeline, "injectionAppy", false);
    playEffect("sounds/injection.mp3", false);
    runSteps({
        {1.5, [this] { changeExpression("Expe1"); }},
        {1, [this] { offerTool(2); }},
    });
}

void GamePlaySceneThird::heartListened() {
    hide(toolButtons[2]);
    show(items[kStethoscopeItem]);
    sendToolHome(2);
    playEffect("sounds/stethoscope.mp3", true);
    playHandPath(4, false);
    runSteps({
        {5,
         [this] {
             stopAllEffect();
             hide(items[kStethoscopeItem]);
             show(toolButtons[2]);
             play(sceneTimeline, "statscopeOut", false);
         }},
        {1, [this] { offerTool(3); }},
    });
}

void GamePlaySceneThird::mouthOpened() {
    hide(toolButtons[3]);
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
    ++germsTaken;
    play(mouthTimeline, composed("fallenpulker", germ), false);
    playEffect(composed("sounds/GermKilling/", germsTaken, ".mp3").c_str(), false);
    runSteps({{1, [this, germ] { germInTray(germ); }}});
}

void GamePlaySceneThird::germInTray(int germ) {
    playEffect(kGermInTraySound, false);
    show(trayGerms[static_cast<std::size_t>(germ)]);
    show(tweezers.node());
    if (germsTaken < static_cast<int>(germs.size()) - 1) {
        tweezers.offer();
        return;
    }
    restartBurst();
    runSteps({
        {1, [this] { play(mouthTimeline, "RemoveTray", false); }},
        {1.5, [this] { play(sceneTimeline, "pulkerCome", false); }},
        {1, [this] { offerTool(4); }},
    });
}

// The openers and the forceps stay where they were dropped.
void GamePlaySceneThird::firstOpenerPlaced() {
    play(sceneTimeline, "MouthOpen1", false);
    runSteps({{1.5, [this] { offerTool(5); }}});
}

void GamePlaySceneThird::secondOpenerPlaced() {
    play(sceneTimeline, "MouthOpen2", false);
    runSteps({{1.5, [this] { offerTool(6); }}});
}

void GamePlaySceneThird::stoneTaken() {
    play(sceneTimeline, "stoneDropinTray", false);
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
             show(roundStar1);
             play(sceneTimeline, "heartBeatMachine", false);
         }},
        {1, [this] { offerTool(7); }},
    });
}

void GamePlaySceneThird::heartChecked() {
    hide(roundStar1);
    hide(toolButtons[7]);
    play(sceneTimeline, "HeartBeatShow", false);
    playHandPath(4, false);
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
        {1.5, [this] { offerTool(8); }},
    });
}

void GamePlaySceneThird::maskPlaced() {
    hide(toolButtons[8]);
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
             unlockLevel(3);
         }},
        // 1.3333 s, not 4/3.
        {1.3333, [this] { ExplosionParticalPlay(); }},
    });
}
