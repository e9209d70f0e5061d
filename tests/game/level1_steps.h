#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "tests/game/level_fixture.h"

namespace gametest {

// Fragments that together pick out one trace line.
using TraceLine = std::vector<std::string>;

TraceLine animLine(const std::string& file, const std::string& name, bool loop);
TraceLine pauseLine(const std::string& file, int frame);
TraceLine soundLine(const std::string& file, bool loop = false);
TraceLine stopEffectsLine();
TraceLine particleStartLine(const std::string& node);

inline const std::string kSceneFile = "FirstSceneInjuries.csb";
inline const std::string kInnerFile = "FirstSceneInnerWorking.csb";
inline const std::string kHandFile = "FirstSceneHandPointer.csb";
inline const std::string kHeroFile = "hero1.csb";
inline const std::string kSelectionSound = "sounds/selection.mp3";

// What the player does for one treatment gesture of level 1: a drag from a
// node onto a node (or a point), or a tap on a node.
struct Gesture {
    enum class Kind { Drag, Tap };
    Kind kind;
    std::string node;
    std::string onto;  // the drag's target node; empty: `point`
    engine::Vec2 point;
};

// A trace line due `after` seconds after the gesture.
struct Due {
    double after;
    TraceLine line;
};

// One gesture of a level, in the order of play, with what the player must
// see and hear.
template <class LevelGesture>
struct TreatmentStep {
    const char* what;
    LevelGesture gesture;
    std::vector<TraceLine> atOnce;  // traced by the gesture itself
    std::vector<Due> later;
    std::vector<std::string> shownNow;
    std::vector<std::string> hiddenNow;
    double readyAfter;        // seconds until the next gesture is answered
    bool handShownWhenReady;  // the next gesture is a tap the hand points at
};
using FirstLevelStep = TreatmentStep<Gesture>;

// All twenty-two gestures, from the shock pads to the second wrap.
const std::vector<FirstLevelStep>& firstLevelSteps();

// Level 1 opened from level selection and played by its steps.
class FirstLevelFixture : public LevelFixture {
protected:
    // Opened, and on to callback A, when tool 0 may be picked.
    void openFirstLevel(desktop::HostOptions options = {});
    void perform(const Gesture& gesture);
    // The first `count` gestures, each made once it is answered.
    void playSteps(std::size_t count);
};

}  // namespace gametest
