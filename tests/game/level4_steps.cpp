/*
 * Describes the whole treatment of level 4 as data, so that tests can perform it and compare the
 * trace without knowing the level's code. Helpers name the timelines involved: the scene, the
 * girl, the bone close-up and the hand. boneTap, stitch and closing make the rows that repeat, and
 * their final round replaces an empty follow-up with the lines that lead to the next stage or end
 * the level. makeSteps puts everything in order, fourthLevelSteps keeps the one shared copy, and
 * openFourthLevel brings a test to the point where row 0 can be performed.
 */
#include "tests/game/level4_steps.h"

#include <gtest/gtest.h>

namespace gametest {

namespace {

TraceLine scene(const std::string& name, bool loop = false) {
    return animLine(kFourthScene, name, loop);
}
// The close-up has a timeline of its own, so its animations and pauses are traced under another
// file than those of the scene.
TraceLine bone(const std::string& name, bool loop = false) {
    return animLine(kBoneCloseUp, name, loop);
}
// Path numbers are not row numbers: HandPosition5 serves both pieces dragged to the gap, and
// HandPosition0 is played again after the cutter tap and the plaster.
TraceLine hand(int path) {
    return animLine(kFourthHand, "HandPosition" + std::to_string(path), false);
}
// Always loops, as each face in this level stays until the next one.
TraceLine face(const char* name) {
    return animLine(kFourthGirl, name, true);
}
TraceLine burst() {
    return particleStartLine("explosionBurst");
}
// These three fragments together pick out the line that stores the unlock; the value is included
// so that storing false would not match.
TraceLine unlockLine() {
    return {traceEvent("store"), "\"key\":\"Unlock4\"", "\"value\":true"};
}

const char* const kHand = "HandPointerBg";

// Builds bone tap k, from 0 to 2. All three tap the same node and differ in the animation number,
// so the rows rely on order to tell the taps apart.
FourthLevelStep boneTap(int k) {
    FourthLevelStep step{
        "bone joining tap",
        StepGesture::tap("Scissor"),
        {soundLine(kSelectionSound), bone("BoneJoin" + std::to_string(k)), soundLine("sounds/bone-fine.mp3")},
        {},
        {},
        {kHand},
        1,
        true};
    // The third tap joins the bone and brings in the plaster at 3 s. The plaster is offered only
    // when itemAni1 starts to loop at 4.5 s, which sets the wait.
    if (k == 2) {
        step.later = {{1, burst()}, {3, bone("plasterCome")}, {3, hand(5)}, {4.5, bone("itemAni1", true)}};
        step.readyAfter = 4.5;
        // The next gesture is a drag, and the hand stays away until the piece is picked.
        step.handShownWhenReady = false;
    }
    return step;
}

// Builds stitch k, from 0 to 3. The needle is listed as hidden although the next stitch drags it
// again 1 s later, so that list tells what the gesture does and not how the node stays.
FourthLevelStep stitch(int k) {
    FourthLevelStep step{"stitch",
                         StepGesture::drag("needle", "stitchNeedle"),
                         {soundLine(kSelectionSound), scene("stitchApply" + std::to_string(k)),
                          soundLine("sounds/stitch.mp3")},
                         {},
                         {},
                         {"needle", kHand},
                         1,
                         false};
    // After the fourth stitch the needle leaves for good and the bandage button starts to loop at
    // 3 s. The hand remains hidden even though a tap follows, unlike before the other taps in this
    // table.
    if (k == 3) {
        step.later = {{1, burst()}, {2, scene("NeedleOut")}, {3, scene("bandgeAni", true)}};
        step.readyAfter = 3;
    }
    return step;
}

// Builds bandage closing k, from 0 to 2; the first two only wait 1 s for the next tap.
FourthLevelStep closing(int k) {
    FourthLevelStep step{"bandage closing",
                         StepGesture::tap("bandage"),
                         {soundLine(kSelectionSound), scene("bandageClsoe" + std::to_string(k)),
                          soundLine("sounds/plaster-locked.mp3")},
                         {},
                         {},
                         {kHand},
                         1,
                         true};
    // The last closing ends the level. The unlock is stored at 2.5 s, a second before the
    // completion card arrives, so a player who leaves between the two keeps it.
    if (k == 2) {
        step.later = {{1, scene("Removelight")},
                      {1, face("Expe3")},
                      {2.5, burst()},
                      {2.5, unlockLine()},
                      {3.5, animLine("CompletionEffect.csb", "CompletionComing", false)},
                      {3.5, particleStartLine("Star2")},
                      {4.5, animLine("CompletionEffect.csb", "TickAni", false)},
                      {5.8333, soundLine("sounds/when-star-particles-show.mp3")},
                      {5.8333, particleStartLine("EndPar")}};
        // No gesture follows in the table; the wait runs to the last line, so that a test playing
        // this step sees the whole ending.
        step.readyAfter = 5.8333;
        step.handShownWhenReady = false;
    }
    return step;
}

// Lists the rows in playing order, which the fourthstep indices depend on: bone taps are 11 to 13,
// stitches 15 to 18 and closings 20 to 22. The last line of each at-once list matters as well,
// since the treatment tests take it as proof that the step fired. It must occur once per gesture
// and must not be the selection sound, which every row has. For the two rubs it is the burst that
// comes when the rub is complete.
std::vector<FourthLevelStep> makeSteps() {
    // Nodes of the close-up are addressed by their path below its background. The bone piece and
    // the plaster are both dropped on the same zone.
    const std::string newBone = "bonejoiningBg/item1";
    const std::string plaster = "bonejoiningBg/item2";
    const std::string gap = "bonejoiningBg/dummy";
    // The wait normally equals the time of the last later line. The plaster row is the exception:
    // NeedleCome starts at 3 s but the needle can be picked only at 4 s, and no highlight line
    // marks that moment.
    return {
        {"sponge rubs the blood away",
         StepGesture::rub("btn0", "dummy0", 119),
         {soundLine(kSelectionSound), pauseLine(kFourthScene, 60), pauseLine(kFourthGirl, 260), face("Expe2"),
          soundLine("sounds/cleaning-blood.mp3"), stopEffectsLine(), pauseLine(kFourthGirl, 355),
          face("Expe1"), burst()},
         {{0.5, scene("btnout0")}, {2, scene("btnAni1", true)}},
         {"btn0"},
         {kHand},
         2,
         false},
        {"x-ray over the arm",
         StepGesture::drag("btn1", "dummy1"),
         {soundLine(kSelectionSound), pauseLine(kFourthScene, 160), scene("Xrayworking"),
          soundLine("sounds/x-ray.mp3")},
         {{2.6666, stopEffectsLine()}, {3.6666, scene("btnAni2", true)}},
         {},
         {"btn1", kHand},
         3.6666,
         false},
        {"syringe onto the arm",
         StepGesture::drag("btn2", "dummy2"),
         {soundLine(kSelectionSound), pauseLine(kFourthScene, 330), scene("InjectionShow"), face("Expe2"),
          hand(1), soundLine("sounds/injection.mp3")},
         {},
         {},
         {"btn2", "roundstar", kHand},
         1,
         true},
        {"injection tap",
         StepGesture::tap("item0"),
         {soundLine(kSelectionSound), scene("injectionAppy"), hand(2)},
         {{1.5, soundLine("sounds/injection.mp3")}, {1.5, face("Expe1")}, {2.5, scene("btnAni3", true)}},
         {},
         {kHand},
         2.5,
         false},
        {"lamp over the arm",
         StepGesture::drag("btn3", "dummy3"),
         {soundLine(kSelectionSound), pauseLine(kFourthScene, 520), scene("LightMachineWorking"),
          soundLine("sounds/machine-dragged.mp3")},
         {{2, burst()}, {3, scene("btnAni4", true)}},
         {"btn3"},
         {kHand},
         3,
         false},
        {"swab rubs the germs away",
         StepGesture::rub("btn4", "dummy4", 236),
         {soundLine(kSelectionSound), pauseLine(kFourthScene, 650), soundLine("sounds/cleaning-blood.mp3"),
          stopEffectsLine(), burst()},
         {{0.5, scene("btn4out")}, {2, scene("btnAni5", true)}},
         {"btn4"},
         {kHand},
         2,
         false},
        {"cutter onto the arm",
         StepGesture::drag("btn5", "dummy5"),
         {soundLine(kSelectionSound), pauseLine(kFourthScene, 750), scene("CutterShow"), hand(3)},
         {},
         {},
         {"btn5", kHand},
         1,
         true},
        {"cutter tap",
         StepGesture::tap("item1"),
         {soundLine(kSelectionSound), scene("CutterWorking"), soundLine("sounds/cut.mp3"), hand(0)},
         {{1.5, stopEffectsLine()},
          {1.5, burst()},
          {2.5, scene("ScissorCome")},
          {3.5, scene("btnAni6", true)}},
         {},
         {kHand},
         3.5,
         false},
        {"first scissors",
         StepGesture::drag("btn6", "dummy6"),
         {soundLine(kSelectionSound), pauseLine(kFourthScene, 960), scene("ScissorShow1"),
          soundLine("sounds/apply-new-bone.mp3")},
         {{1, scene("btnAni7", true)}},
         {"btn6"},
         {kHand},
         1,
         false},
        {"second scissors",
         StepGesture::drag("btn7", "dummy7"),
         {soundLine(kSelectionSound), pauseLine(kFourthScene, 1080), scene("ScissorShow2"),
          soundLine("sounds/apply-new-bone.mp3")},
         {{1.5, burst()},
          {2.5, hand(5)},
          {2.5, bone("XrayBgCome")},
          {4, scene("RemoveCut")},
          {4, bone("itemAni0", true)}},
         {"btn7"},
         {kHand},
         4,
         false},
        {"new bone piece into the gap",
         StepGesture::drag(newBone, gap),
         {soundLine(kSelectionSound), pauseLine(kBoneCloseUp, 160), bone("ScissorShow"), hand(6),
          soundLine("sounds/apply-new-bone.mp3")},
         {},
         {},
         {newBone, kHand},
         1,
         true},
        boneTap(0),
        boneTap(1),
        boneTap(2),
        {"plaster over the joined bone",
         StepGesture::drag(plaster, gap),
         {soundLine(kSelectionSound), pauseLine(kBoneCloseUp, 480), bone("plasterApply"), hand(0),
          soundLine("sounds/plaster-locked.mp3")},
         {{1, burst()}, {2, bone("XrayBgOut")}, {3, scene("NeedleCome")}},
         {},
         {plaster, kHand},
         4,
         false},
        stitch(0),
        stitch(1),
        stitch(2),
        stitch(3),
        {"bandage button",
         StepGesture::tap("bandgebtn"),
         {soundLine(kSelectionSound), scene("BandageApply")},
         {},
         {},
         {"bandgebtn"},
         1,
         true},
        closing(0),
        closing(1),
        closing(2),
    };
}

}  // namespace

// One copy for the whole test program, built on first use, so references to a row or its gesture
// stay valid.
const std::vector<FourthLevelStep>& fourthLevelSteps() {
    static const std::vector<FourthLevelStep> steps = makeSteps();
    return steps;
}

// Unlock3 is stored before the launch because it opens this level in the selection, where the
// fourth level has index 3.
void FourthLevelFixture::openFourthLevel() {
    desktop::HostOptions options;
    options.settings = {{"Unlock3", true}};
    openLevel(3, "GamePlaySceneFourth", std::move(options));
    // The sponge is offered at 1 s; the extra 0.05 s is more than one frame of a thirtieth, so the
    // offer has been handled by then.
    advanceTo(1.05);
}

}  // namespace gametest
