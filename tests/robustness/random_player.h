#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace robustness {

// Invents what a restless child does next, one pocket-clinic script line
// (or a few that belong together) at a time: taps, drags and rubs, mostly
// on the named nodes of the running scene, raw touches anywhere, waits,
// trips to the background, and messages from the Java side that are
// broken in every way it can break them.
class RandomPlayer {
public:
    explicit RandomPlayer(uint64_t seed) : random_(seed) {}

    // The next event, as script text ending in a newline. `names` are the
    // usable node names of the running scene.
    std::string next(const std::vector<std::string>& names);

    uint64_t below(uint64_t bound) { return bound == 0 ? 0 : random_() % bound; }
    double between(double low, double high);

private:
    std::string anyName(const std::vector<std::string>& names);
    std::string point();
    std::string javaMessage();
    std::string rawTouches();

    std::mt19937_64 random_;
};

// The names a script can address in the running scene: each one once, in
// breadth-first order, without those a script line cannot carry.
std::vector<std::string> addressableNames();

}  // namespace robustness
