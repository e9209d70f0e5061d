#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "tests/game/level1_steps.h"
#include "tests/game/level_fixture.h"

namespace gametest {

inline const std::string kScondScene = "ScondSceneInjuries.csb";
inline const std::string kScondHero = "hero2.csb";
inline const std::string kLegCloseUp = "SecondScenelegInjury.csb";
inline const std::string kBoneCloseUp2 = "SecondSceneBoneJoining.csb";
inline const std::string kScondHand = "ScondSceneHandPointer.csb";

using SecondLevelStep = TreatmentStep<StepGesture>;

// All twenty-one gestures, from the ice pack to the second bandage wrap.
const std::vector<SecondLevelStep>& secondLevelSteps();

// Moves of the ice pack over the swelling until it is gone: the opacity
// falls by 1 a move from 255, 235 moves bring it to 20 and the next one
// ends the step.
constexpr int kSwellingMoves = 236;

// Where the roll is let go for each wrap: past the first wrap's end, and
// inside the second's.
const engine::Vec2 kFirstWrapEnd{370, 326};
const engine::Vec2 kSecondWrapEnd{400, 326};

// Index in the steps table of a few gestures the tests start from.
namespace secondstep {
constexpr std::size_t kIcePack = 0;
constexpr std::size_t kXray = 1;
constexpr std::size_t kSyringe = 2;
constexpr std::size_t kInjection = 3;
constexpr std::size_t kLight = 4;
constexpr std::size_t kCutter = 5;
constexpr std::size_t kCut = 6;
constexpr std::size_t kFirstScissors = 7;
constexpr std::size_t kSecondScissors = 8;
constexpr std::size_t kFirstBoneItem = 9;
constexpr std::size_t kLastBoneItem = 12;
constexpr std::size_t kFirstStitch = 13;
constexpr std::size_t kBandageTool = 17;
constexpr std::size_t kBandageChoice = 18;
constexpr std::size_t kFirstWrap = 19;
constexpr std::size_t kSecondWrap = 20;
}  // namespace secondstep

// Level 2 opened from level selection, where it is always open, and played
// by its steps.
class SecondLevelFixture : public LevelFixture {
protected:
    static constexpr double kFrame = 1.0 / 30;

    // Opened (the trace starts at the level button's tap).
    void openSecondLevel(desktop::HostOptions options = {});
    // Opened, and on to callback A, when the ice pack may be picked.
    void openSecondLevelForPlay(desktop::HostOptions options = {});
    using LevelFixture::playSteps;
    // The first `count` gestures, each made once it is answered.
    void playSteps(std::size_t count) { playSteps(secondLevelSteps(), count); }
    std::size_t unlockWrites() const { return countSince(0, {traceEvent("store"), "\"key\":\"Unlock2\""}); }
    int opacityOf(std::string_view path) const;
};

}  // namespace gametest
