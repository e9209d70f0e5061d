#pragma once

#include <string>
#include <vector>

#include "tests/game/level1_steps.h"
#include "tests/game/level_fixture.h"

namespace gametest {

inline const std::string kFifthScene = "fifthScene.csb";
inline const std::string kFifthGirl = "fifthGirl.csb";
inline const std::string kFifthCloseUp = "fifthBonejoining.csb";
inline const std::string kFifthHand = "fifthHandPointerBg.csb";

using FifthLevelStep = TreatmentStep<StepGesture>;

// All eighteen gestures, from the mud on the arm to the chosen plaster.
const std::vector<FifthLevelStep>& fifthLevelSteps();

// Moves of a cleaning tool over its zone until the step ends: the opacity
// falls by 2 a move from 255, and the move after the one that takes it
// below 21 ends the step.
constexpr int kCleaningMoves = 119;

// Index in the steps table of a few gestures the tests start from.
namespace fifthstep {
constexpr std::size_t kCotton = 0;
constexpr std::size_t kXray = 1;
constexpr std::size_t kSwab = 2;
constexpr std::size_t kScalpel = 3;
constexpr std::size_t kCut = 4;
constexpr std::size_t kFirstScissors = 5;
constexpr std::size_t kSecondScissors = 6;
constexpr std::size_t kClamp = 7;
constexpr std::size_t kFirstBoneTap = 8;
constexpr std::size_t kStrip = 11;
constexpr std::size_t kFirstStitch = 12;
constexpr std::size_t kPlasterBox = 16;
constexpr std::size_t kPlasterChoice = 17;
}  // namespace fifthstep

// Level 5 opened from level selection, as a player who has finished level
// 4 does, and played by its steps.
class FifthLevelFixture : public LevelFixture {
protected:
    static constexpr double kFrame = 1.0 / 30;

    // Opened (the trace starts at the level button's tap).
    void openFifthLevel(desktop::HostOptions options = {});
    // Opened, and on to callback A, when the cotton may be picked.
    void openFifthLevelForPlay(desktop::HostOptions options = {});
    using LevelFixture::playSteps;
    // The first `count` gestures, each made once it is answered.
    void playSteps(std::size_t count) { playSteps(fifthLevelSteps(), count); }
    std::size_t unlockWrites() const { return countSince(0, {traceEvent("store"), "\"key\":\"Unlock5\""}); }
    int opacityOf(std::string_view path) const;
};

}  // namespace gametest
