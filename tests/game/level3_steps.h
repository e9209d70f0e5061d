#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/game/level1_steps.h"
#include "tests/game/level_fixture.h"

namespace gametest {

inline const std::string kThirdScene = "ZareziRizoInjuries.csb";
inline const std::string kThirdHero = "ZareziRizo.csb";
inline const std::string kBpMachine = "ZareziRizoBloodPresMachine.csb";
inline const std::string kMouthCloseUp = "zarezirizoMouthWashing.csb";
inline const std::string kThirdHand = "wonderHandPointer.csb";

using ThirdLevelStep = TreatmentStep<StepGesture>;

// The germs in the order the steps pluck them: not their own order, so
// the animation follows the germ and the sound the count.
inline constexpr int kPluckOrder[] = {2, 0, 3, 1};

// All twenty gestures, from the cuff to the gas mask.
const std::vector<ThirdLevelStep>& thirdLevelSteps();

// Index in the steps table of the gestures the tests start from.
namespace thirdstep {
constexpr std::size_t kCuff = 0;
constexpr std::size_t kFirstPump = 1;
constexpr std::size_t kInjection = 4;
constexpr std::size_t kInjectionTap = 5;
constexpr std::size_t kStethoscope = 6;
constexpr std::size_t kCloseUp = 7;
constexpr std::size_t kFirstGerm = 8;
constexpr std::size_t kFirstOpener = 12;
constexpr std::size_t kStone = 14;
constexpr std::size_t kFirstRinse = 15;
constexpr std::size_t kMonitor = 18;
constexpr std::size_t kMask = 19;
}  // namespace thirdstep

// The gesture that drags tool `tool` onto its zone, by its index in the
// steps table.
std::size_t toolStep(int tool);

// Level 3 opened from level selection, as a player who has finished level
// 2 does, and played by its steps.
class ThirdLevelFixture : public LevelFixture {
protected:
    // Opened with level 3 open.
    void openThird();
    // Opened, and on to callback A, when the cuff may be picked.
    void openThirdLevel();
    using LevelFixture::playSteps;
    // The first `count` gestures, each made once it is answered.
    void playSteps(std::size_t count) { playSteps(thirdLevelSteps(), count); }
};

}  // namespace gametest
