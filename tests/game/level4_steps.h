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

// What the player does for one gesture of level 4: a drag from a node onto
// a node, a tap on a node, or a rub: the tool held over its zone for
// `moves` moves that sway two points to and fro.
struct FourthGesture {
    enum class Kind { Drag, Tap, Rub };
    Kind kind;
    std::string node;
    std::string onto;
    int moves = 0;
};

using FourthLevelStep = TreatmentStep<FourthGesture>;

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
    void perform(const FourthGesture& gesture);
    // The first `count` gestures, each made once it is answered.
    void playSteps(std::size_t count);
    // A finger down on `tool`, then `moves` swaying moves over `zone`,
    // still held.
    void rubOver(const std::string& tool, const std::string& zone, int moves);
};

}  // namespace gametest
