/*
 * Holds the script of level 1 as data and the fixture methods that play it. The line builders turn
 * a kind of event into the text fragments that pick it out of the trace, and the table joins each
 * gesture to the lines, times and visible nodes expected of it. Tests either compare the table
 * with the trace or use playSteps to reach a certain point in the level. The order of the table is
 * the order of play, and the tests refer to its entries by index.
 */
#include "tests/game/level1_steps.h"

#include <gtest/gtest.h>

#include "tests/game/level_fixture.h"

namespace gametest {

// The loop flag is part of the match, so the looping highlight of a tool and a single run under
// the same name are told apart.
TraceLine animLine(const std::string& file, const std::string& name, bool loop) {
    return {traceEvent("anim"), traceFile(file), traceName(name), traceLoop(loop)};
}

// A tool that reaches its zone parks the timeline at a fixed frame, for instance 80 for the shock
// pads. Tests use this line as proof that the tool was accepted.
TraceLine pauseLine(const std::string& file, int frame) {
    return {traceEvent("pause"), traceFile(file), traceFrame(frame)};
}

TraceLine soundLine(const std::string& file, bool loop) {
    return {traceEvent("sound"), traceFile(file), traceLoop(loop)};
}

TraceLine stopEffectsLine() {
    return {traceEvent("stopEffects")};
}

// The closing quote belongs to the fragment, so a node is matched by its whole name and not by the
// beginning of a longer one.
TraceLine particleStartLine(const std::string& node) {
    return {traceEvent("particle"), "\"node\":\"" + node + "\"", "\"op\":\"start\""};
}

namespace {

// This and the two builders below only describe a gesture. The fixture has members called drag and
// tap that carry one out; inside its methods those hide the functions here.
Gesture drag(std::string node, std::string onto) {
    return {Gesture::Kind::Drag, std::move(node), std::move(onto), {}};
}
// The empty target name is what tells perform to use the point.
Gesture dragTo(std::string node, engine::Vec2 point) {
    return {Gesture::Kind::Drag, std::move(node), {}, point};
}
Gesture tap(std::string node) {
    return {Gesture::Kind::Tap, std::move(node), {}, {}};
}

TraceLine scene(const char* name, bool loop = false) {
    return animLine(kSceneFile, name, loop);
}
TraceLine inner(const std::string& name, bool loop = false) {
    return animLine(kInnerFile, name, loop);
}
// The number is the suffix of the animation name: hand(10) expects HandPosition10.
TraceLine hand(int path, bool loop = false) {
    return animLine(kHandFile, "HandPosition" + std::to_string(path), loop);
}
TraceLine burst() {
    return particleStartLine("explosionBurst");
}

// The roll is dragged from its resting place to the far end of its window.
const engine::Vec2 kWrapEnd{200, 365.27f};

// The tap number k counts from 0 but the animations from 1, so boneTap(0) expects BoneWorking1.
// After the first two taps the next one is answered 1 s later, with the hand back in view; the
// third ends the bone work and replaces those values below.
FirstLevelStep boneTap(int k) {
    FirstLevelStep step{"bone tap",
                        tap("dummy6"),
                        {soundLine(kSelectionSound), inner("BoneWorking" + std::to_string(k + 1)),
                         soundLine("sounds/bone-fine.mp3")},
                        {},
                        {},
                        {"HandPointerBg"},
                        1,
                        true};
    if (k == 2) {
        step.later = {{1, burst()},
                      {3, soundLine("sounds/completion.mp3")},
                      {3, inner("cutbgCome")},
                      {3, hand(10)},
                      {4.5, scene("btnAni6", true)}};
        // Moves with the last due time above. If it stayed at 1, the play test would look for the
        // lines due at 3 and 4.5 s before they were traced.
        step.readyAfter = 4.5;
        // What follows is a drag with the needle, not a tap the hand points at.
        step.handShownWhenReady = false;
    }
    return step;
}

// Here k goes into the name unchanged, so the four stitches expect stitchApply0 to stitchApply3.
// The needle btn6 hides with each stitch and its highlight returns after 0.8888 s for the next
// one.
FirstLevelStep stitch(int k) {
    FirstLevelStep step{"stitch",
                        drag("btn6", "dummy4"),
                        {soundLine(kSelectionSound), pauseLine(kSceneFile, 880),
                         inner("stitchApply" + std::to_string(k)), soundLine("sounds/stitch.mp3")},
                        {{0.8888, scene("btnAni6", true)}},
                        {},
                        {"btn6", "HandPointerBg"},
                        0.8888,
                        false};
    // The fourth stitch is the last: a burst takes the place of the needle's highlight, and the
    // highlight of btn7 follows 2 s later, at 2.8888.
    if (k == 3) {
        step.later = {{0.8888, burst()}, {2.8888, scene("btnAni7", true)}};
        step.readyAfter = 2.8888;
    }
    return step;
}

// Keep each due time within its step's readyAfter, since the play test advances only that far
// before it looks. The last atOnce line should be one the gesture traces exactly once, because the
// drop and retry tests count it to see whether the step fired. Adding or moving an entry also
// means adjusting the indices used by the treatment tests and the home button test.
std::vector<FirstLevelStep> makeSteps() {
    std::vector<FirstLevelStep> steps = {
        {"shock pads onto the chest",
         drag("btn0", "dummy0"),
         {soundLine(kSelectionSound), pauseLine(kSceneFile, 80), hand(1),
          soundLine("sounds/electric-shock.mp3")},
         {{6, scene("btnAni1", true)}},
         {"item0"},
         {"btn0", "HandPointerBg"},
         6,
         false},
        {"stethoscope onto the heart",
         drag("btn1", "dummy1"),
         {pauseLine(kSceneFile, 130), soundLine("sounds/stethoscope.mp3", true), hand(2)},
         {{5, stopEffectsLine()}, {6, scene("btnAni2", true)}},
         {"item1"},
         {"btn1", "HandPointerBg"},
         6,
         false},
        {"syringe onto the arm",
         drag("btn2", "dummy2"),
         {pauseLine(kSceneFile, 180), scene("InjectionShow"), animLine(kHeroFile, "Expe2", true), hand(3)},
         {},
         {},
         {"btn2", "roundstar", "HandPointerBg"},
         1,
         true},
        {"injection-site tap",
         tap("item2"),
         {soundLine(kSelectionSound), hand(4), scene("injectionAppy"), soundLine("sounds/injection.mp3")},
         {{2, soundLine("sounds/injection.mp3")},
          {2, animLine(kHeroFile, "Expe1", true)},
          {3, scene("btnAni3", true)}},
         {},
         {"HandPointerBg"},
         3,
         false},
        {"x-ray over the torso",
         drag("btn3", "dummy3"),
         {pauseLine(kSceneFile, 380), scene("xrayCome"), soundLine("sounds/x-ray.mp3", true), hand(5)},
         {{6, stopEffectsLine()}, {6, scene("XrayOut")}, {7, scene("btnAni4", true)}},
         {},
         {"btn3"},
         7,
         false},
        {"magnet onto the wound",
         drag("btn4", "dummy4"),
         {pauseLine(kSceneFile, 600), soundLine("sounds/completion.mp3"), inner("BgShow"),
          scene("MagnatWorking"), hand(5)},
         {{0.5, soundLine("sounds/pick-steel.mp3")}, {2, scene("btnAni5", true)}, {2, burst()}},
         {"btn4"},
         {"HandPointerBg"},
         2,
         false},
        {"cutter onto the wound",
         drag("btn5", "dummy4"),
         {pauseLine(kSceneFile, 730), scene("CutterShow"), hand(6)},
         {},
         {},
         {"btn5"},
         0.5,
         true},
        {"cut-site tap",
         tap("item3"),
         {soundLine(kSelectionSound), hand(7), scene("CutterWorking"), inner("CutOpen"),
          soundLine("sounds/cut.mp3", true)},
         {{1.5, stopEffectsLine()},
          {1.5, burst()},
          {1.5, soundLine("sounds/completion.mp3")},
          {1.5, inner("cutbgOut")},
          {2.5, inner("ItemCome")},
          {3.5, inner("itemAni0", true)}},
         {},
         {"HandPointerBg"},
         3.5,
         false},
        {"tweezers onto the splinter",
         drag("innerWorkingBg/item0", "dummy5"),
         {pauseLine(kInnerFile, 210), inner("TuzerWorking"), soundLine("sounds/pick-steel.mp3"), hand(8)},
         {{1.6666, inner("itemAni1", true)}},
         {},
         {"innerWorkingBg/item0", "HandPointerBg"},
         1.6666,
         false},
        {"scissors onto the bone",
         drag("innerWorkingBg/item1", "dummy6"),
         {pauseLine(kInnerFile, 310), inner("ScissorShow"), hand(9)},
         {},
         {},
         {"innerWorkingBg/item1", "HandPointerBg"},
         0.6666,
         true},
        boneTap(0),
        boneTap(1),
        boneTap(2),
        stitch(0),
        stitch(1),
        stitch(2),
        stitch(3),
        {"bandage tool",
         tap("btn7"),
         {soundLine(kSelectionSound), pauseLine(kSceneFile, 1030)},
         {},
         {"bandageGrid"},
         {"btn7"},
         0,
         false},
        {"third bandage",
         tap("bandageGrid/btn2"),
         {soundLine(kSelectionSound)},
         {{1, hand(11, true)}},
         {"BandageRoleApply"},
         {"bandageGrid"},
         1,
         true},
        {"first wrap",
         dragTo("BandageRoleApply", kWrapEnd),
         {soundLine(kSelectionSound),
          {traceEvent("log"), "position X = "},
          soundLine("sounds/bandage-apply.mp3")},
         {},
         {"BandageRoleApply"},
         {"HandPointerBg"},
         0.5,
         true},
        {"second wrap",
         dragTo("BandageRoleApply", kWrapEnd),
         {soundLine(kSelectionSound), soundLine("sounds/bandage-apply.mp3"), hand(12)},
         {{1, animLine(kHeroFile, "Expe3", true)},
          {1, inner("cutbgOut1")},
          {2, burst()},
          {3, animLine("CompletionEffect.csb", "CompletionComing", false)},
          {3, particleStartLine("Star2")},
          {4, animLine("CompletionEffect.csb", "TickAni", false)},
          {5.3333, soundLine("sounds/when-star-particles-show.mp3")},
          {5.3333, particleStartLine("EndPar")}},
         {},
         {"BandageRoleApply", "HandPointerBg"},
         5.3333,
         false},
    };
    return steps;
}

}  // namespace

const std::vector<FirstLevelStep>& firstLevelSteps() {
    // Built on the first call and kept until the program ends, so callers may hold references to
    // the table and its steps.
    static const std::vector<FirstLevelStep> steps = makeSteps();
    return steps;
}

void FirstLevelFixture::openFirstLevel(desktop::HostOptions options) {
    openLevel(0, "GamePlaySceneFirst", std::move(options));
    // Callback A is due at 1 s; the extra 0.05 s is more than one frame. The story card would
    // close by itself only at 5 s, so the first gesture does not wait for that.
    advanceTo(1.05);
}

// The assertion inside ends only this method. A caller goes on after a tap that failed, although
// the failure is still recorded.
void FirstLevelFixture::perform(const Gesture& gesture) {
    if (gesture.kind == Gesture::Kind::Tap) {
        ASSERT_TRUE(tap(gesture.node)) << gesture.node;
        return;
    }
    // Centres are looked up when the gesture is made, not when the table is built, because nodes
    // move during play and some appear only in a later step.
    const engine::Vec2 to = gesture.onto.empty() ? gesture.point : centreOf(gesture.onto);
    drag(centreOf(gesture.node), to);
}

// Stops at the end of the table, so a count that is too large plays the whole level. After
// playSteps(n) the level is ready for the step with index n, which is how tests arrive just before
// the gesture they examine.
void FirstLevelFixture::playSteps(std::size_t count) {
    const auto& steps = firstLevelSteps();
    for (std::size_t i = 0; i < count && i < steps.size(); ++i) {
        perform(steps[i].gesture);
        // One frame more: a callback due at a whole number of frames runs on
        // the frame that reaches it.
        advance(steps[i].readyAfter + 0.04);
    }
}

}  // namespace gametest
