/*
 * Holds the expected course of level 2 as data: for each gesture, the trace lines it must cause at
 * once, those due later with their delay in seconds, node paths to check, and the wait until the
 * next gesture is answered. Small helpers build the trace lines for each animation file, makeSteps
 * puts the steps in playing order, and secondLevelSteps hands out the one shared table. The
 * fixture methods at the end open the level and read node opacity. Tests address steps by the
 * indices in the header, so order and count here must agree with those constants.
 */
#include "tests/game/level2_steps.h"

#include <gtest/gtest.h>

namespace gametest {

namespace {

// The loop flag is part of the line that is matched, so an animation that should loop but plays
// once does not count. The default stands for playing once.
TraceLine scene(const std::string& name, bool loop = false) {
    return animLine(kScondScene, name, loop);
}
TraceLine leg(const std::string& name, bool loop = false) {
    return animLine(kLegCloseUp, name, loop);
}
TraceLine bone(const std::string& name, bool loop = false) {
    return animLine(kBoneCloseUp2, name, loop);
}
TraceLine hand(int path, bool loop = false) {
    return animLine(kScondHand, "HandPosition" + std::to_string(path), loop);
}
// The expressions are expected as loops, hence no loop parameter as in the helpers above.
TraceLine face(const char* name) {
    return animLine(kScondHero, name, true);
}
TraceLine burst() {
    return particleStartLine("explosionBurst");
}

const char* const kHand = "HandPointerBg";
const char* const kBoneCut = "sounds/bone-cut.mp3";
const char* const kNewBone = "sounds/apply-new-bone.mp3";

// Builds one of the four bone steps, which alternate between cutting (even d) and putting in new
// bone (odd d). The value d also indexes the two arrays, so it must stay within 0 to 3.
SecondLevelStep boneItem(int d) {
    static constexpr int kFrames[] = {100, 260, 400, 560};
    static const char* const kAnimations[] = {"CutterBone1", "BoneJone1", "CutterBone2", "BoneJone2"};
    const std::string item = "BoneJoiningBg/item" + std::to_string(d);
    // Two items share a zone: 0 and 1 are dropped on dummy0, 2 and 3 on dummy1.
    const std::string zone = d < 2 ? "BoneJoiningBg/dummy0" : "BoneJoiningBg/dummy1";
    // Later lines and waiting time differ by item and are filled in by the switch below. The sound
    // stays last among the immediate lines, because other tests take the last one as the sign that
    // the step fired.
    SecondLevelStep step{"bone work",
                         StepGesture::drag(item, zone),
                         {soundLine(kSelectionSound), pauseLine(kBoneCloseUp2, kFrames[d]), bone(kAnimations[d]),
                          soundLine(d % 2 ? kNewBone : kBoneCut)},
                         {},
                         {},
                         {item, kHand},
                         0,
                         false};
    // The highlight of the following item, so d = 0 waits for itemAni1. Its loop starts at the
    // very moment given as readyAfter in the first three cases.
    const std::string next = "itemAni" + std::to_string(d + 1);
    switch (d) {
        case 0:
            step.later = {{2, stopEffectsLine()}, {2, burst()}, {3, bone(next, true)}};
            step.readyAfter = 3;
            break;
        case 1:
            step.later = {{1, burst()}, {2.5, bone(next, true)}};
            step.readyAfter = 2.5;
            break;
        case 2:
            step.later = {{2, burst()}, {3, bone(next, true)}};
            step.readyAfter = 3;
            break;
        default:
            // After the fourth item the bone close-up goes out at 2.5 s and the leg comes back at
            // 3 s. The stitch that follows is ready a second after that, at 4 s.
            step.later = {{1, burst()}, {1, hand(5)}, {2.5, bone("legBgOut")}, {3, leg("bgComeAgain")}};
            step.readyAfter = 4;
            break;
    }
    return step;
}

// The same needle drag is made four times, and k only picks the animation, stitchApply0 to
// stitchApply3. After the first three the needle is ready again at 0.8888 s.
SecondLevelStep stitch(int k) {
    SecondLevelStep step{"stitch",
                         StepGesture::drag("legsurgeryBg/surgeryitem3", "dummy6"),
                         {soundLine(kSelectionSound), leg("stitchApply" + std::to_string(k)),
                          soundLine("sounds/stitch.mp3")},
                         {},
                         {},
                         {"legsurgeryBg/surgeryitem3", kHand},
                         0.8888,
                         false};
    // The last stitch leads to another tool, so the burst comes at 0.8888 s and the bandage tool
    // is offered 2 s after it.
    if (k == 3) {
        step.later = {{0.8888, burst()}, {2.8888, leg("surgeryitemAni4", true)}};
        step.readyAfter = 2.8888;
    }
    return step;
}

// Position in the vector is the step's index: nine literal steps (0 to 8), four bone items (9 to
// 12), four stitches (13 to 16), the bandage tool, the choice and two wraps (17 to 20). Adding or
// moving a step means changing the constants in the header too.
std::vector<SecondLevelStep> makeSteps() {
    // For the ice pack the whole rub is one gesture, so its immediate lines run from the pick
    // (frame 260, Expe2) to the end of the rub (frame 355, Expe1, burst). In each step the last
    // immediate line must come exactly once per gesture, as tests count it to see whether the step
    // fired.
    std::vector<SecondLevelStep> steps{
        {"ice pack cools the swelling away",
         StepGesture::rub("btn0", "dummy0", kSwellingMoves),
         {soundLine(kSelectionSound), pauseLine(kScondScene, 60), pauseLine(kScondHero, 260), face("Expe2"),
          soundLine("sounds/ice-cube-rubbing.mp3"), stopEffectsLine(), pauseLine(kScondHero, 355), face("Expe1"),
          burst()},
         {{0.5, scene("btnout0")}, {2, scene("btnAni1", true)}},
         {"btn0"},
         {kHand},
         2,
         false},
        {"x-ray over the leg",
         StepGesture::drag("btn1", "dummy1"),
         {soundLine(kSelectionSound), pauseLine(kScondScene, 160), scene("Xrayworking"),
          soundLine("sounds/x-ray2.mp3"), hand(1)},
         {{2.6666, stopEffectsLine()}, {3.6666, scene("btnAni2", true)}},
         {},
         {"btn1", kHand},
         3.6666,
         false},
        {"syringe onto the thigh",
         StepGesture::drag("btn2", "dummy2"),
         {soundLine(kSelectionSound), pauseLine(kScondScene, 330), scene("InjectionShow"), face("Expe2"),
          soundLine("sounds/injection.mp3"), hand(2)},
         {},
         {},
         {"btn2", "roundstar", kHand},
         1,
         true},
        {"injection tap",
         StepGesture::tap("item0"),
         {soundLine(kSelectionSound), scene("injectionAppy"), soundLine("sounds/injection.mp3"), hand(3)},
         {{1.5, face("Expe1")}, {2.5, scene("btnAni3", true)}},
         {},
         {kHand},
         2.5,
         false},
        {"light machine over the knee",
         StepGesture::drag("btn3", "dummy3"),
         {soundLine(kSelectionSound), pauseLine(kScondScene, 380), scene("LightMachineWorking"),
          soundLine("sounds/machine-dragged.mp3"), hand(5)},
         {{2, burst()}, {3, leg("bgCome")}, {4, leg("surgeryitemAni0", true)}},
         {"btn3"},
         {kHand},
         4,
         false},
        {"cutter onto the cut site",
         StepGesture::drag("legsurgeryBg/surgeryitem0", "item1"),
         {soundLine(kSelectionSound), pauseLine(kLegCloseUp, 100), scene("CutterShow"), hand(4)},
         {},
         {},
         {"legsurgeryBg/surgeryitem0", kHand},
         2,
         true},
        {"cut tap",
         StepGesture::tap("item1"),
         {soundLine(kSelectionSound), scene("CutterWorking"), leg("CutOpen"), soundLine("sounds/cut.mp3"),
          hand(5)},
         {{1.5, stopEffectsLine()}, {1.5, burst()}, {2.5, leg("itemCome0")}, {3.5, leg("surgeryitemAni1", true)}},
         {},
         {kHand},
         3.5,
         false},
        {"first scissors",
         StepGesture::drag("legsurgeryBg/surgeryitem1", "dummy4"),
         {soundLine(kSelectionSound), pauseLine(kLegCloseUp, 250), leg("scissorShow1"), soundLine(kNewBone),
          hand(6)},
         {{1.5, leg("surgeryitemAni2", true)}},
         {"legsurgeryBg/surgeryitem1"},
         {kHand},
         1.5,
         false},
        {"second scissors",
         StepGesture::drag("legsurgeryBg/surgeryitem2", "dummy5"),
         {soundLine(kSelectionSound), pauseLine(kLegCloseUp, 360), leg("scissorShow2"), soundLine(kNewBone),
          hand(7)},
         {{2, burst()},
          {3, soundLine("sounds/completion.mp3")},
          {3, leg("RemovelegBg")},
          {3, bone("bgCome")},
          {4.5, bone("itemAni0", true)}},
         {"legsurgeryBg/surgeryitem2"},
         {kHand},
         4.5,
         false},
    };
    for (int d = 0; d < 4; ++d) steps.push_back(boneItem(d));
    for (int k = 0; k < 4; ++k) steps.push_back(stitch(k));
    // No highlight loop announces the next step here; the choices simply start to answer after 1
    // s.
    steps.push_back({"bandage tool",
                     StepGesture::tap("legsurgeryBg/surgeryitem4"),
                     {soundLine(kSelectionSound), pauseLine(kLegCloseUp, 860), leg("BandgeGridShow")},
                     {},
                     {},
                     {"legsurgeryBg/surgeryitem4", kHand},
                     1,
                     false});
    // Any choice would lead on, but the table fixes btn2, and the picture checks at the end of a
    // full run depend on it.
    steps.push_back({"third bandage",
                     StepGesture::tap("bandageGrid/btn2"),
                     {soundLine(kSelectionSound)},
                     {{1, hand(6, true)}},
                     {"bandaheRole"},
                     {"bandageGrid"},
                     1,
                     true});
    // The slide ends at x 370, inside the stretch that completes this wrap: 374 does, 375 does not
    // yet.
    steps.push_back({"first wrap, to the left",
                     StepGesture::slide("bandaheRole", kFirstWrapEnd),
                     {soundLine(kSelectionSound), soundLine("sounds/bandage-apply.mp3")},
                     {{0.5, hand(7, true)}},
                     {"bandaheRole"},
                     {},
                     0.5,
                     true});
    // The unlock is stored 2 s after the wrap, before the completion effect at 3 s, so leaving at
    // 1.9 s stores nothing and at 2.1 s the level is open.
    steps.push_back({"second wrap, to the right",
                     StepGesture::slide("bandaheRole", kSecondWrapEnd),
                     {soundLine(kSelectionSound), soundLine("sounds/bandage-apply.mp3")},
                     {{1, face("Expe3")},
                      {1, leg("cutbgOut1")},
                      {2, burst()},
                      {2, {traceEvent("store"), "\"key\":\"Unlock2\"", "\"value\":true"}},
                      {3, animLine("CompletionEffect.csb", "CompletionComing", false)},
                      {3, particleStartLine("Star2")},
                      {4, animLine("CompletionEffect.csb", "TickAni", false)},
                      {5.3333, soundLine("sounds/when-star-particles-show.mp3")},
                      {5.3333, particleStartLine("EndPar")}},
                     {},
                     {"bandaheRole", kHand},
                     5.3333,
                     false});
    return steps;
}

}  // namespace

// Built on the first call and kept, so references into the table stay valid for the rest of the
// run. The file name strings it copies are set up during static initialization, so call it from
// running code and not from another global's initializer.
const std::vector<SecondLevelStep>& secondLevelSteps() {
    static const std::vector<SecondLevelStep> steps = makeSteps();
    return steps;
}

void SecondLevelFixture::openSecondLevel(desktop::HostOptions options) {
    openLevel(1, "GamePlaySceneScond", std::move(options));
}

// The first highlight starts at 1.0 s; the extra 0.05 s is one and a half frames, enough for that
// moment to have been stepped over.
void SecondLevelFixture::openSecondLevelForPlay(desktop::HostOptions options) {
    openSecondLevel(std::move(options));
    advanceTo(1.05);
}

// A missing node is reported and gives -1, which equals no real opacity (0 to 255), so the
// caller's comparison fails as well. ASSERT cannot be used in a function that returns a value.
int SecondLevelFixture::opacityOf(std::string_view path) const {
    const engine::Node* found = node(path);
    EXPECT_NE(found, nullptr) << "no node " << path;
    return found ? found->opacity() : -1;
}

}  // namespace gametest
