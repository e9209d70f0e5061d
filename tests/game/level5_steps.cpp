/*
 * Holds the script of level 5 as data: for each gesture, the trace lines it causes at once, those
 * that follow after a delay, the nodes it affects and the time until the next gesture is accepted.
 * Small helpers build the trace lines, and two functions build the repeated bone taps and
 * stitches, whose last repetition differs from the others. The table is built once and shared by
 * the tests. The fixture methods at the end open the level with its unlock setting and bring it to
 * the moment when play can start.
 */
#include "tests/game/level5_steps.h"

#include <gtest/gtest.h>

namespace gametest {

namespace {

TraceLine scene(const std::string& name, bool loop = false) {
    return animLine(kFifthScene, name, loop);
}
TraceLine closeUp(const std::string& name, bool loop = false) {
    return animLine(kFifthCloseUp, name, loop);
}
TraceLine hand(int path) {
    return animLine(kFifthHand, "HandPosition" + std::to_string(path), false);
}
// Unlike the other helpers this one loops by default, since her expressions mostly run until the
// next one; a stitch passes false for its short Expe2.
TraceLine face(const char* name, bool loop = true) {
    return animLine(kFifthGirl, name, loop);
}
TraceLine burst() {
    return particleStartLine("explosionBurst");
}

const char* const kHand = "HandPointerBg";
// Heard at the 40th and the 80th move of a cleaning.
const char* const kCleaningSound = "sounds/cleaning-blood.mp3";
const char* const kSnipSound = "sounds/scissor0dragged.mp3";
// These are node paths through the parent bonejoiningBg. Do not confuse kClamp and kStrip here
// with the constants of the same names in fifthstep, which are indices into the table.
const std::string kClamp = "bonejoiningBg/item0";
const std::string kStrip = "bonejoiningBg/item1";
const std::string kBreak = "bonejoiningBg/dummy";

// Builds tap k of three, with k from 0 to 2 choosing BoneJoin0 to BoneJoin2. After the first two
// taps the hand is back within 1 s to ask for another.
FifthLevelStep boneTap(int k) {
    FifthLevelStep step{"bone tap",
                        StepGesture::tap("Scissor"),
                        {closeUp("BoneJoin" + std::to_string(k)), soundLine("sounds/bone-fine.mp3")},
                        {},
                        {},
                        {kHand},
                        1,
                        true};
    // The third tap ends the series, so no hand is expected when the step is ready. The wait grows
    // to 4.5 s, the moment the strip's highlight itemAni1 starts to loop.
    if (k == 2) {
        step.later = {{1, burst()}, {3, closeUp("plasterCome")}, {3, hand(2)}, {4.5, closeUp("itemAni1", true)}};
        step.readyAfter = 4.5;
        step.handShownWhenReady = false;
    }
    return step;
}

// Builds stitch k of four, with k from 0 to 3 choosing stitchApply0 to stitchApply3. Each one
// makes her wince once and puts the calm face back after 1 s.
FifthLevelStep stitch(int k) {
    FifthLevelStep step{"stitch",
                        StepGesture::drag("needle", "stitchNeedle"),
                        {soundLine(kSelectionSound), face("Expe2", false), scene("stitchApply" + std::to_string(k)),
                         soundLine("sounds/stitch.mp3")},
                        {{1, face("Expe1")}},
                        {},
                        {"needle", kHand},
                        1,
                        false};
    if (k == 3) {
        // The assignment replaces the whole list, so the return to Expe1 has to be repeated here.
        // After the fourth stitch the needle leaves at 2 s, and the plaster box is highlighted at
        // 3.5 s, when the step is ready.
        step.later = {{1, face("Expe1")}, {1, burst()}, {2, scene("NeedleOut")}, {3.5, scene("btnAni6", true)}};
        step.readyAfter = 3.5;
    }
    return step;
}

// The position of an entry is its index in fifthstep, so inserting or moving one means changing
// those constants too. The three bone taps fill 8 to 10 and the four stitches 12 to 15, which puts
// the strip at 11 and the plaster box at 16.
std::vector<FifthLevelStep> makeSteps() {
    // In many entries readyAfter equals the time of the looping highlight of the next tool: the
    // cotton is ready after 2 s, when btnAni1 starts. The last immediate line of each entry also
    // serves tests as the sign that the step fired, so keep the order within that list. A cleaning
    // lists both its sounds as immediate because they fall within the rub itself.
    return {
        {"cotton rubs the mud away",
         StepGesture::rub("btn0", "dummy0", kCleaningMoves),
         {soundLine(kSelectionSound), pauseLine(kFifthScene, 60), pauseLine(kFifthGirl, 260), face("Expe2"),
          soundLine(kCleaningSound), soundLine(kCleaningSound), stopEffectsLine(), pauseLine(kFifthGirl, 355),
          face("Expe1"), burst()},
         {{0.5, scene("btnout0")}, {2, scene("btnAni1", true)}},
         {"btn0"},
         {kHand},
         2,
         false},
        {"x-ray over the wound",
         StepGesture::drag("btn1", "dummy1"),
         {soundLine(kSelectionSound), pauseLine(kFifthScene, 160), scene("Xrayworking"),
          soundLine("sounds/x-ray.mp3")},
         {{2.6666, stopEffectsLine()}, {3.6666, scene("btnAni2", true)}},
         {},
         {"btn1", kHand},
         3.6666,
         false},
        {"swab cleans the blood away",
         StepGesture::rub("btn2", "dummy2", kCleaningMoves),
         {soundLine(kSelectionSound), pauseLine(kFifthScene, 330), soundLine(kCleaningSound),
          soundLine(kCleaningSound), stopEffectsLine(), burst()},
         {{0.5, scene("btn2out")}, {2, scene("btnAni3", true)}},
         {"btn2"},
         {kHand},
         2,
         false},
        {"scalpel onto the wound",
         StepGesture::drag("btn3", "dummy3"),
         {soundLine(kSelectionSound), pauseLine(kFifthScene, 430), scene("CutterShow"), soundLine(kSnipSound),
          hand(1)},
         {},
         {"item1"},
         {"btn3", kHand},
         1,
         true},
        {"tap on the line to cut",
         StepGesture::tap("item1"),
         {soundLine(kSelectionSound), hand(0), scene("CutterWorking"), soundLine("sounds/cut.mp3")},
         {{1.5, burst()}, {2.5, scene("ScissorCome")}, {3.5, scene("btnAni4", true)}},
         {},
         {kHand},
         3.5,
         false},
        {"first scissors",
         StepGesture::drag("btn4", "dummy4"),
         {soundLine(kSelectionSound), pauseLine(kFifthScene, 700), scene("ScissorShow1"), soundLine(kSnipSound)},
         {{1, scene("btnAni5", true)}},
         {"btn4"},
         {kHand},
         1,
         false},
        {"second scissors",
         StepGesture::drag("btn5", "dummy5"),
         {soundLine(kSelectionSound), pauseLine(kFifthScene, 800), scene("ScissorShow2"), soundLine(kSnipSound)},
         {{1.5, burst()},
          {2.5, closeUp("XrayBgCome")},
          {2.5, hand(2)},
          {4, scene("RemoveCut")},
          {4, closeUp("itemAni0", true)}},
         {"btn5"},
         {kHand},
         4,
         false},
        {"clamp onto the break",
         StepGesture::drag(kClamp, kBreak),
         {soundLine(kSelectionSound), pauseLine(kFifthCloseUp, 160), closeUp("ScissorShow"), soundLine(kSnipSound),
          hand(3)},
         {},
         {"Scissor"},
         {kClamp, kHand},
         1,
         true},
        boneTap(0),
        boneTap(1),
        boneTap(2),
        {"plaster strip over the bone",
         StepGesture::drag(kStrip, kBreak),
         {soundLine(kSelectionSound), pauseLine(kFifthCloseUp, 480), closeUp("plasterApply"), hand(0)},
         {{1, burst()}, {2, closeUp("XrayBgOut")}, {3, scene("NeedleCome")}},
         {},
         {kStrip, kHand},
         4,
         false},
        stitch(0),
        stitch(1),
        stitch(2),
        stitch(3),
        {"plaster box",
         StepGesture::tap("btn6"),
         {soundLine(kSelectionSound), pauseLine(kFifthScene, 1320)},
         {},
         {"plastergrid"},
         {"btn6"},
         0,
         false},
        {"third plaster",
         StepGesture::tap("plastergrid/btn2"),
         {soundLine(kSelectionSound), soundLine("sounds/plaster-locked.mp3"), face("Expe3")},
         {{1, burst()},
          {1, {traceEvent("store"), "\"key\":\"Unlock5\"", "\"value\":true"}},
          {2, animLine("CompletionEffect.csb", "CompletionComing", false)},
          {2, particleStartLine("Star2")},
          {3, animLine("CompletionEffect.csb", "TickAni", false)},
          {4.3333, soundLine("sounds/when-star-particles-show.mp3")},
          {4.3333, particleStartLine("EndPar")}},
         {"AppledPluster"},
         {"plastergrid"},
         4.3333,
         false},
    };
}

}  // namespace

const std::vector<FifthLevelStep>& fifthLevelSteps() {
    // Built on the first call and kept until the program ends, so references to the steps stay
    // valid across tests.
    static const std::vector<FifthLevelStep> steps = makeSteps();
    return steps;
}

void FifthLevelFixture::openFifthLevel(desktop::HostOptions options) {
    // The setting is added to whatever the caller passed, and must be added before the options are
    // moved away in the next call. Level 5 goes by number 4 there.
    options.settings.push_back({"Unlock4", true});
    openLevel(4, "GamePlaySceneFive", std::move(options));
}

void FifthLevelFixture::openFifthLevelForPlay(desktop::HostOptions options) {
    openFifthLevel(std::move(options));
    // The first tool's highlight starts at 1.0 s; the 0.05 s on top is more than one frame of 1/30
    // s, so it has surely run.
    advanceTo(1.05);
}

int FifthLevelFixture::opacityOf(std::string_view path) const {
    const engine::Node* found = node(path);
    // An ASSERT cannot be used in a function that returns a value, so a missing node is recorded
    // as a failure and -1, outside the range 0 to 255, is returned instead of following a null
    // pointer.
    EXPECT_NE(found, nullptr) << "no node " << path;
    return found ? found->opacity() : -1;
}

}  // namespace gametest
