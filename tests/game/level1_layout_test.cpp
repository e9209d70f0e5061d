/*
 * Pins down how level 1 is put together: the order in which its parts load, where the shared
 * pieces stand, and when its particle effects start. Order is checked against the trace, where an
 * expected line is a set of text fragments and a match is a line holding them all. Positions,
 * stacking and visibility are read from the live nodes. Tests about a single action take a mark
 * first and search from there, because creating the level already traces many of the same kinds of
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/game/level1_steps.h"

namespace {

using gametest::animLine;
using gametest::FirstLevelFixture;
using gametest::kHandFile;
using gametest::kHeroFile;
using gametest::kInnerFile;
using gametest::kSceneFile;
using gametest::pauseLine;
using gametest::traceEvent;
using gametest::TraceLine;

// Matches one operation on one particle node. The name is quoted on both sides, so "Star1" would
// not match a longer name that begins with it.
TraceLine particleLine(const std::string& node, const char* op) {
    return {traceEvent("particle"), "\"node\":\"" + node + "\"", std::string("\"op\":\"") + op + "\""};
}

class LevelOneLayout : public FirstLevelFixture {
protected:
    // Index of the first line from `from` on that holds every fragment, or
    // the trace's size.
    std::size_t find(const TraceLine& line, std::size_t from) const {
        const auto& lines = traceLines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            bool all = true;
            // Fragments may stand anywhere in the line and in any order, so members not named in
            // the expectation are ignored.
            for (const auto& fragment : line) all = all && lines[i].find(fragment) != std::string::npos;
            if (all) return i;
        }
        // The size stands for "not found", which callers compare against; it is never a valid
        // index.
        return lines.size();
    }
    // Each line comes after the one before it.
    void expectInOrder(const std::vector<TraceLine>& expected, std::size_t from = 0) const {
        // The search moves forward through the trace, and other lines may lie between two expected
        // ones.
        std::size_t at = from;
        for (const auto& line : expected) {
            std::string text;
            for (const auto& fragment : line) text += fragment + " ";
            const std::size_t found = find(line, at);
            // Fatal, so the first missing line ends the check; going on from the end of the trace
            // would report all later ones as missing too.
            ASSERT_LT(found, traceLines().size()) << "missing or out of order: " << text;
            // Starts past the match, so one line cannot serve two entries: the hero file's two
            // equal pauses need two separate lines.
            at = found + 1;
        }
    }
};

TEST_F(LevelOneLayout, CreationEmptiesTheTextureCacheFirstThenLoadsEachPartInTurn) {
    openLevel(0, "GamePlaySceneFirst");
    std::vector<TraceLine> expected = {
        {traceEvent("textures"), "\"op\":\"removeAll\""},
        pauseLine(kSceneFile, 0),
        pauseLine(kHeroFile, 0),
        pauseLine(kHeroFile, 0),
        animLine(kHeroFile, "breathing", true),
        animLine(kHeroFile, "Expe1", true),
        pauseLine(kInnerFile, 0),
        pauseLine("StoryBg.csb", 0),
        pauseLine(kHandFile, 0),
        animLine(kHandFile, "HandPosition0", true),
        pauseLine("HandPointer.csb", 0),
        animLine("HandPointer.csb", "HandPointerAni", true),
        particleLine("explosionBurst", "stop"),
        particleLine("touchSpark", "stop"),
        particleLine("dragTrail", "stop"),
        pauseLine("CompletionEffect.csb", 0),
        particleLine("EndPar", "stop"),
    };
    // Adds the five stars after "EndPar", in number order, unlike the order in which they light up
    // at the end.
    for (int k = 1; k <= 5; ++k) expected.push_back(particleLine("Star" + std::to_string(k), "stop"));
    expectInOrder(expected);
    // Stricter than the order check, which allows lines in between: if the cache is emptied at
    // index 7, the scene's first pause must be at 8.
    EXPECT_EQ(find(pauseLine(kSceneFile, 0), 0), find({traceEvent("textures")}, 0) + 1)
        << "nothing loads before the cache is emptied";
}

// Where the shared pieces stand, how they are stacked, and what shows.
struct Placement {
    const char* node;
    engine::Vec2 position;
    int z;
    bool visible;
};

TEST_F(LevelOneLayout, TheSharedPiecesStandWhereTheLevelPutsThem) {
    openLevel(0, "GamePlaySceneFirst");
    const Placement placements[] = {
        {"sceneFile", {480, 320}, 0, true},         {"homeButton", {200, 550}, 1, true},
        {"soundButton", {280, 550}, 0, true},       {"soundMenu", {0, 0}, 2, true},
        {"explosionBurst", {480, 320}, 5, true},    {"touchSpark", {480, 320}, 6, true},
        {"dragTrail", {510, 50}, 6, true},          {"framePicture", {0, 0}, 20, false},
        {"storyCard", {480, 320}, 5, true},         {"completionCard", {480, 320}, 5, true},
        {"heartBar", {753.36f, 261.87f}, 10, true},
    };
    for (const Placement& p : placements) {
        const engine::Node* found = node(p.node);
        // Fatal, since the checks below go through the pointer; the node's name tells which row
        // failed.
        ASSERT_NE(found, nullptr) << p.node;
        EXPECT_EQ(found->position(), p.position) << p.node;
        EXPECT_EQ(found->localZOrder(), p.z) << p.node;
        EXPECT_EQ(found->isVisible(), p.visible) << p.node;
    }
    // With its anchor at (0, 0) as well as its position, the picture hangs from its own lower-left
    // corner, not its centre.
    EXPECT_EQ(node("framePicture")->anchorPoint(), (engine::Vec2{0, 0}));
    const auto* home = dynamic_cast<const engine::Sprite*>(node("homeButton"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->pictureFile(), "home.png");

    struct Particles {
        const char* node;
        const char* file;
    };
    for (const Particles p : {Particles{"explosionBurst", "particles/NewExplosion2.plist"},
                              Particles{"touchSpark", "particles/tinyExp.plist"},
                              Particles{"dragTrail", "particles/moveParticle.plist"}, Particles{"EndPar", ""},
                              Particles{"Star1", ""}, Particles{"Star2", ""}, Particles{"Star3", ""},
                              Particles{"Star4", ""}, Particles{"Star5", ""}}) {
        // Gives null for a missing node and also for one that is not a particle system, so the
        // next check covers both.
        const auto* system = dynamic_cast<const engine::ParticleSystem*>(node(p.node));
        ASSERT_NE(system, nullptr) << p.node;
        EXPECT_FALSE(system->isActive()) << p.node << " waits, stopped";
        if (*p.file) {
            EXPECT_EQ(system->file(), p.file);
        }
    }
}

TEST_F(LevelOneLayout, APickedToolStartsTheDragTrailWhereItsButtonStands) {
    openFirstLevel();
    // Taken after the level is open, so the counts below see what the touch caused and not what
    // creation traced.
    const std::size_t from = mark();
    // The finger stays down for the rest of the test: these are the effects of picking the tool
    // up, before any drop.
    input().down(centreOf("btn0"));
    EXPECT_EQ(positionOf("dragTrail"), positionOf("btn0"));
    EXPECT_EQ(countSince(from, particleLine("dragTrail", "start")), 1u);
    EXPECT_EQ(countSince(from, pauseLine(kSceneFile, 80)), 1u);
    EXPECT_FALSE(shown("indistar"));
    EXPECT_TRUE(shown("HandPointerBg"));
}

TEST_F(LevelOneLayout, TheCompletionCardLightsItsStarsInTheOrderTwoOneThreeFourFive) {
    openFirstLevel();
    const auto& steps = gametest::firstLevelSteps();
    // Plays all steps but the last, so the gesture that completes the level comes after the mark.
    playSteps(steps.size() - 1);
    const std::size_t from = mark();
    perform(steps.back().gesture);
    // Long enough for all five stars to have started; they light one after another, not at once.
    advance(3.1);
    expectInOrder(
        {animLine("CompletionEffect.csb", "CompletionComing", false), particleLine("Star2", "start"),
         particleLine("Star1", "start"), particleLine("Star3", "start"), particleLine("Star4", "start"),
         particleLine("Star5", "start")},
        from);
    // The order check would let a star start twice, so the starts are counted too. "Star" with a
    // capital matches the node names and not the "start" of the operation.
    EXPECT_EQ(countSince(from, {traceEvent("particle"), "\"op\":\"start\"", "Star"}), 5u);
}

}  // namespace
