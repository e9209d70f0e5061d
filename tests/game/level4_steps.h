#pragma once

#include <string>
#include <vector>

#include "tests/game/level1_steps.h"
#include "tests/game/level_fixture.h"

namespace gametest {

inline const std::string kFourthScene = "FourthScene.csb";
inline const std::string kFourthGirl = "FourthSceneGirl.csb";
inline const std::string kBoneCloseUp = "FourthBonejoining.csb";
inline const std::string kFourthHand = "fourthHandPointerBg.csb";

using FourthLevelStep = TreatmentStep<StepGesture>;

// All twenty-three gestures, from the blood stain to the last bandage
// closing.
const std::vector<FourthLevelStep>& fourthLevelSteps();

// Index in the steps table of a few gestures the tests start from.
namespace fourthstep {
constexpr std::size_t kSponge = 0;
constexpr std::size_t kLamp = 4;
constexpr std::size_t kSwab = 5;
constexpr std::size_t kNewBone = 10;
constexpr std::size_t kFirstBoneTap = 11;
constexpr std::size_t kPlaster = 14;
constexpr std::size_t kFirstStitch = 15;
constexpr std::size_t kFirstClosing = 20;
}  // namespace fourthstep

// Level 4 opened from level selection, as a player who has finished level
// 3 does, and played by its steps.
class FourthLevelFixture : public LevelFixture {
protected:
    // Opened, and on to callback A, when the sponge may be picked.
    void openFourthLevel();
    using LevelFixture::playSteps;
    // The first `count` gestures, each made once it is answered.
    void playSteps(std::size_t count) { playSteps(fourthLevelSteps(), count); }
};

}  // namespace gametest
