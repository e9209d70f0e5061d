#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "tests/game/game_fixture.h"

namespace gametest {

// The level scenes driven as a player does: opened from level selection,
// timed from the end of their entry transition, touched where their nodes
// are drawn.
class LevelFixture : public GameFixture {
protected:
    // Level selection, a tap on the level's button, until the level has
    // entered; the trace starts at the tap, the clock of advanceTo when the
    // entry transition finished.
    void openLevel(int index, std::string_view layerName, desktop::HostOptions options = {});
    // On to `seconds` after the level entered.
    void advanceTo(double seconds);
    double sinceEntered() const;
    // Seconds after the level entered of the first trace line from `mark`
    // on that holds every fragment; -1 when there is none.
    double when(const std::vector<std::string>& fragments, std::size_t mark = 0) const;

    // Where the node is drawn (GL design points); fails the test without it.
    engine::Vec2 centreOf(std::string_view path) const;
    // The node and all its ancestors are visible.
    bool shown(std::string_view path) const;
    engine::Vec2 positionOf(std::string_view path) const;

    // A finger down at `from`, `moves` even steps to `to`, and up there
    // unless `lift` is false.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 8, bool lift = true);
    void dragNode(std::string_view from, std::string_view to, int moves = 8, bool lift = true);

    // A mark in the trace, and what came after it.
    std::size_t mark() const { return traceLines().size(); }
    std::vector<std::string> linesSince(std::size_t mark, const std::vector<std::string>& fragments) const;
    std::size_t countSince(std::size_t mark, const std::vector<std::string>& fragments) const {
        return linesSince(mark, fragments).size();
    }
    // Effects asked for from `mark` on, oldest first.
    std::vector<std::string> soundsSince(std::size_t mark) const;

private:
    double entered_ = 0;
};

// Trace fragments, composed.
std::string traceEvent(std::string_view event);
std::string traceFile(std::string_view file);
std::string traceName(std::string_view name);
std::string traceLoop(bool loop);
std::string traceFrame(int frame);

}  // namespace gametest
