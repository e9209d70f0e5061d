/*
 * Builds the script of level 3 as a table of rows, one per gesture: the trace lines it plays at
 * once, those due some seconds after it, the nodes it shows and hides, and the moment the next
 * gesture is accepted. Short helpers turn animation names and numbers into trace lines, and pump,
 * pluck and rinse produce the repeated rows, whose last round also leads over to the next tool.
 * makeSteps joins the rows in playing order, and thirdLevelSteps builds them once and shares them.
 * The fixture plays rows by count, so their order must agree with the thirdstep indices and with
 * toolStep.
 */
#include "tests/game/level3_steps.h"

#include <gtest/gtest.h>

namespace gametest {

namespace {

TraceLine scene(const std::string& name, bool loop = false) {
    return animLine(kThirdScene, name, loop);
}
// Loops unless told otherwise, the reverse of scene: a face stays on until another replaces it,
// and rinse passes false for the one face that plays through once.
TraceLine face(const char* name, bool loop = true) {
    return animLine(kThirdHero, name, loop);
}
TraceLine hand(int path) {
    return animLine(kThirdHand, "HandPosition" + std::to_string(path), false);
}
TraceLine burst() {
    return particleStartLine("explosionBurst");
}
// A line for the scene timeline being paused at a frame. Many tool steps begin with it, each at a
// later frame than the step before.
TraceLine pose(int frame) {
    return pauseLine(kThirdScene, frame);
}
// The looping animation that marks tool `tool` as the next to pick. Where a step ends with it, its
// time is also that step's readyAfter, so the two must change together.
TraceLine highlight(int tool) {
    return scene("btnAni" + std::to_string(tool), true);
}

// Shared by the plucks and the stone step, which both end with something landing in the tray.
const std::string kGermInTray = "sounds/drop-germ-in-tray.mp3";

// Builds pump k, from 0 to 2. The first two are alike and leave the machine up for another tap 2 s
// later.
ThirdLevelStep pump(int k) {
    ThirdLevelStep step{"pump",
                        StepGesture::tap("item0"),
                        {animLine(kBpMachine, "bloodPresAni", false), soundLine("sounds/bp-sound.mp3")},
                        {},
                        {"bloodPresurMachine"},
                        {"HandPointerBg"},
                        2,
                        true};
    // The last pump has to clear the machine away and offer the syringe: the machine leaves at 2
    // s, the burst comes at 3 s and btnAni1 starts at 4 s, so the wait grows from 2 s to 4 s.
    if (k == 2) {
        step.later = {{2, hand(0)}, {2, scene("MachineOut")}, {3, burst()}, {4, highlight(1)}};
        step.readyAfter = 4;
        // In this table the hand is shown at the end of a step just where the next gesture is a
        // tap. A drag follows here, so it stays hidden.
        step.handShownWhenReady = false;
    }
    return step;
}

// Builds pluck n, from 0 to 3; n indexes kPluckOrder without a check. Node names count from 1 and
// animations from 0: pluck(0) takes germ 2, which is node germ3 with animation fallenpulker2 and
// sound 0.mp3, while pluck(3) takes germ 1, which is germ2 with fallenpulker1 and 3.mp3.
ThirdLevelStep pluck(int n) {
    const int germ = kPluckOrder[n];
    const std::string name = "germ" + std::to_string(germ + 1);
    ThirdLevelStep step{"germ plucked",
                        StepGesture::drag("pulker", name),
                        {animLine(kMouthCloseUp, "fallenpulker" + std::to_string(germ), false),
                         soundLine("sounds/GermKilling/" + std::to_string(n) + ".mp3")},
                        {{1, soundLine(kGermInTray)}},
                        {"mouthcleaingBg"},
                        {name, "pulker", "HandPointerBg"},
                        1,
                        false};
    // After the last germ the tray and the puller leave before the first opener is offered. These
    // lines are appended, not assigned, because the germ still drops into the tray at 1 s as in
    // the other plucks.
    if (n == 3) {
        step.later.insert(step.later.end(), {{1, burst()},
                                             {2, animLine(kMouthCloseUp, "RemoveTray", false)},
                                             {3.5, scene("pulkerCome")},
                                             {4.5, highlight(4)}});
        step.readyAfter = 4.5;
    }
    return step;
}

// Builds rinse k, from 0 to 2. Expe4 plays once with the splash, then at 1 s the effects stop and
// the looping Expe1 takes over, which is also when the next tap is accepted.
ThirdLevelStep rinse(int k) {
    ThirdLevelStep step{"rinse",
                        StepGesture::tap("item3"),
                        {scene("SplashWorking" + std::to_string(k)), soundLine("sounds/water-splash.mp3"),
                         face("Expe4", false)},
                        {{1, stopEffectsLine()}, {1, face("Expe1")}},
                        {},
                        {"HandPointerBg", "roundstar1"},
                        1,
                        true};
    // The third rinse keeps the two lines at 1 s and adds the way to the heart monitor, so the
    // next gesture waits until btnAni7 at 3 s.
    if (k == 2) {
        step.later.insert(step.later.end(),
                          {{1, burst()}, {2, scene("heartBeatMachine")}, {3, highlight(7)}});
        step.readyAfter = 3;
        step.handShownWhenReady = false;
    }
    return step;
}

// Lists the rows in playing order. A row's place is its index: the cuff is 0, the pumps fill 1 to
// 3 and so the syringe is 4, which is the value of kInjection. Adding or removing a row shifts
// every later index in thirdstep.
std::vector<ThirdLevelStep> makeSteps() {
    // Times in a row count from its own gesture, not from the start of the level. The gas mask
    // row, for example, stores Unlock3 5 s after the mask is dropped and plays its last line at
    // 8.6667 s.
    std::vector<ThirdLevelStep> steps = {
        {"cuff onto the arm",
         StepGesture::drag("btn0", "dummy0"),
         {soundLine(kSelectionSound), pose(60), scene("MachineShow"), hand(1)},
         {},
         {"bloodPresurMachine"},
         {"btn0", "HandPointerBg"},
         1,
         true},
        pump(0),
        pump(1),
        pump(2),
        {"syringe onto the arm",
         StepGesture::drag("btn1", "dummy1"),
         {soundLine(kSelectionSound), pose(180), scene("InjectionShow"), face("Expe2"), hand(2)},
         {},
         {"item1"},
         {"btn1", "roundstar", "HandPointerBg"},
         1,
         true},
        {"injection tap",
         StepGesture::tap("item1"),
         {hand(3), scene("injectionAppy"), soundLine("sounds/injection.mp3")},
         {{1.5, face("Expe1")}, {2.5, highlight(2)}},
         {},
         {"HandPointerBg"},
         2.5,
         false},
        {"stethoscope onto her heart",
         StepGesture::drag("btn2", "dummy2"),
         {pose(360), soundLine("sounds/stethoscope.mp3", true), hand(4)},
         {{5, stopEffectsLine()}, {5, scene("statscopeOut")}, {6, highlight(3)}},
         {"item2", "item2/heart"},
         {"btn2", "HandPointerBg"},
         6,
         false},
        {"a look into her mouth",
         StepGesture::drag("btn3", "dummy3"),
         {pose(380), animLine(kMouthCloseUp, "bgCome", false), hand(4)},
         {{1, burst()}},
         {"mouthcleaingBg", "pulker"},
         {"btn3", "HandPointerBg"},
         2,
         false},
        pluck(0),
        pluck(1),
        pluck(2),
        pluck(3),
        {"first opener",
         StepGesture::drag("btn4", "dummy4"),
         {pose(610), scene("MouthOpen1")},
         {{1.5, highlight(5)}},
         {"btn4"},
         {"HandPointerBg"},
         1.5,
         false},
        {"second opener",
         StepGesture::drag("btn5", "dummy5"),
         {pose(720), scene("MouthOpen2")},
         {{1.5, highlight(6)}},
         {"btn4", "btn5"},
         {"HandPointerBg"},
         1.5,
         false},
        {"the stone into the tray",
         StepGesture::drag("btn6", "dummy6"),
         {pose(860), scene("stoneDropinTray")},
         {{2, soundLine(kGermInTray)}, {2, burst()}, {2, hand(5)}},
         {"btn6"},
         {"HandPointerBg", "roundstar1"},
         3,
         true},
        rinse(0),
        rinse(1),
        rinse(2),
        {"heart monitor onto her chest",
         StepGesture::drag("btn7", "dummy7"),
         {pose(1290), scene("HeartBeatShow"), hand(4), soundLine("sounds/electric-shock.mp3", true)},
         {{5, stopEffectsLine()}, {5, scene("HeartBeatOut")}, {5, burst()}, {6.5, highlight(8)}},
         {"heartbeatBar"},
         {"btn7", "roundstar1", "HandPointerBg"},
         6.5,
         false},
        {"gas mask",
         StepGesture::drag("btn8", "dummy8"),
         {pose(1430), scene("MaskShow"), soundLine("sounds/gas_mask_breath.mp3", true), hand(4)},
         {{5, stopEffectsLine()},
          {5, scene("MaskOut")},
          {5, burst()},
          {5, face("Expe3")},
          {5, {traceEvent("store"), "\"key\":\"Unlock3\"", "\"value\":true"}},
          {6.3333, animLine("CompletionEffect.csb", "CompletionComing", false)},
          {6.3333, particleStartLine("Star2")},
          {7.3333, animLine("CompletionEffect.csb", "TickAni", false)},
          {8.6667, soundLine("sounds/when-star-particles-show.mp3")},
          {8.6667, particleStartLine("EndPar")}},
         {},
         {"btn8", "HandPointerBg"},
         8.6667,
         false},
    };
    return steps;
}

}  // namespace

// The table is built on the first call, by which time the file name strings it copies are normally
// initialised. It then lives until the program ends, so callers may keep references to its rows.
const std::vector<ThirdLevelStep>& thirdLevelSteps() {
    static const std::vector<ThirdLevelStep> steps = makeSteps();
    return steps;
}

// Maps tools 0 to 8 to rows, since taps, pumps, germs and rinses lie between the tools: tool 5 is
// row 13, the second opener, and tool 7 is row 18. The index is not checked, so a tool outside
// that range reads past the array.
std::size_t toolStep(int tool) {
    static constexpr std::size_t kSteps[] = {
        thirdstep::kCuff,    thirdstep::kInjection,   thirdstep::kStethoscope,
        thirdstep::kCloseUp, thirdstep::kFirstOpener, thirdstep::kFirstOpener + 1,
        thirdstep::kStone,   thirdstep::kMonitor,     thirdstep::kMask};
    return kSteps[tool];
}

// Stores Unlock2 before the launch, so that level 3 is open in the selection. Levels count from 0
// there, hence the 2. No time is added after opening, which leaves the intro still to be watched.
void ThirdLevelFixture::openThird() {
    desktop::HostOptions options;
    options.settings = {{"Unlock2", true}};
    openLevel(2, "GamePlaySceneThird", std::move(options));
}

// Goes to a point in time rather than by a span, so call it straight after opening.
void ThirdLevelFixture::openThirdLevel() {
    openThird();
    advanceTo(1.05);
}

}  // namespace gametest
