/*
 * Makes random input for the game as lines of script text, and finds the node names such lines can
 * aim at. The caller collects the names from the running scene and passes them to next, which
 * draws one number to choose the kind of event and further ones for its details. All draws come
 * from the one generator the player holds, so the same seed with the same names at each call gives
 * the same events. Nothing here touches the game itself: the text has to be parsed and run by the
 * caller.
 */
#include "tests/robustness/random_player.h"

#include <cstdio>
#include <deque>
#include <set>

#include "engine/director/director.h"
#include "engine/scene/layer.h"

namespace robustness {

namespace {

// Messages the Java side could send when it is wrong, cut short or mangled.
const char* const kJavaMessages[] = {
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"-90"}})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"99999999999999999999"}})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"abc"}})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":""}})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":90}})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":[1,2]})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":null})",
    R"({"calling_method_name":"returnFromBanner"})",
    R"({"calling_method_name":42})",
    R"({"calling_method_name":null,"calling_method_params":{}})",
    R"({"calling_method_name":"","calling_method_params":{}})",
    R"({"calling_method_name":"savePhoto"})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"\u0000"}})",
    R"({"calling_method_name":"\ud800"})",
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90")",
    R"({"calling_method_name":)",
    R"([])",
    R"("returnFromBanner")",
    R"(null)",
    R"({})",
    "x",
};

}  // namespace

double RandomPlayer::between(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

// The list must not be empty; next checks that before it picks any event that needs a name.
std::string RandomPlayer::anyName(const std::vector<std::string>& names) {
    return names[below(names.size())];
}

// The ranges go below zero on both axes, so some touches have negative coordinates.
std::string RandomPlayer::point() {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", between(-40, 1000), between(-40, 680));
    return text;
}

std::string RandomPlayer::javaMessage() {
    std::string message = kJavaMessages[below(std::size(kJavaMessages))];
    // One time in four each: cut, changed, nested, or sent as it stands in the table.
    switch (below(4)) {
        case 0:  // cut short, though a script line needs some text
            // The new length is from 1 to the full length, so "null" becomes "n", "nu", "nul" or
            // stays whole.
            message.resize(1 + below(message.size()));
            break;
        case 1:  // bytes changed, never into a line break, which would end the line
            // One to four bytes, and the same place can be hit twice. Any value may come up, a
            // zero byte too, which std::string carries along.
            for (int flips = 1 + static_cast<int>(below(4)); flips > 0 && !message.empty(); --flips) {
                char& byte = message[below(message.size())];
                byte = static_cast<char>(below(256));
                if (byte == '\n' || byte == '\r') byte = ' ';
            }
            break;
        case 2:  // nested far deeper than anything real
            // Adds 1 to 5000 opening brackets and closes none of them.
            message = std::string(1 + below(5000), '[') + message;
            break;
        default:
            break;
    }
    // The script reader wants some text that is not blank.
    if (message.find_first_not_of(" \t\r\v\f") == std::string::npos) message += 'x';
    return "java " + message + "\n";
}

std::string RandomPlayer::rawTouches() {
    // A down, then 0 to 11 moves to unrelated points, then an up in seven cases of eight.
    std::string lines = "down " + point() + "\n";
    for (uint64_t moves = below(12); moves > 0; --moves) lines += "move " + point() + "\n";
    // Now and then the finger stays down, and the next touch begins anyway.
    if (below(8) != 0) lines += "up " + point() + "\n";
    return lines;
}

std::string RandomPlayer::next(const std::vector<std::string>& names) {
    char wait[64];
    // One roll decides, and the limits below add up: a limit of 42 after one of 30 gives drags 12
    // in 100. With no names the first four kinds are passed over and their rolls fall to the plain
    // tap, which rises from 10 in 100 to 62.
    const uint64_t roll = below(100);
    if (!names.empty() && roll < 30) return "tapnode " + anyName(names) + "\n";
    // Both names are drawn separately, so a drag or a rub can start and end on the same node.
    if (!names.empty() && roll < 42)
        return "dragnode " + anyName(names) + " " + anyName(names) + " " + std::to_string(1 + below(20)) +
               "\n";
    if (!names.empty() && roll < 48)
        return "rubnode " + anyName(names) + " " + anyName(names) + " " + std::to_string(1 + below(300)) +
               "\n";
    if (!names.empty() && roll < 52) {
        // A single phase of a touch, with no care for whether a finger is down, so an up may come
        // without a down.
        const char* kinds[] = {"downnode ", "movenode ", "upnode "};
        return kinds[below(3)] + anyName(names) + "\n";
    }
    if (roll < 62) return "tap " + point() + "\n";
    if (roll < 67) return rawTouches();
    if (roll < 85) {
        std::snprintf(wait, sizeof wait, "wait %.3f\n", between(0.01, 0.6));
        return wait;
    }
    // Longer waits are rarer, 7 in 100 against 18 for the short ones.
    if (roll < 92) {
        std::snprintf(wait, sizeof wait, "wait %.3f\n", between(0.6, 7));
        return wait;
    }
    if (roll < 95) {
        // The return to the foreground is part of the same event, so no later event is left in the
        // background. The longest text is 33 characters and fits the buffer.
        std::snprintf(wait, sizeof wait, "background\nwait %.3f\nforeground\n", between(0, 2));
        return wait;
    }
    return javaMessage();
}

// Walks the running scene breadth first, so names nearer the root come first. The order depends on
// the tree alone, which a repeatable run needs, since names are picked by index.
std::vector<std::string> addressableNames() {
    std::vector<std::string> names;
    const engine::Scene* scene = engine::Director::get().runningScene();
    // With no scene running the list is empty, and next then keeps to events that need no name.
    if (!scene) return names;
    std::set<std::string> seen;
    // Plain pointers are enough, as the walk changes nothing in the tree that owns the nodes.
    std::deque<const engine::Node*> queue{scene};
    while (!queue.empty()) {
        const engine::Node* node = queue.front();
        queue.pop_front();
        const std::string& name = node->name();
        // A name goes into a script line between spaces, so one holding a space or a line break
        // would split it.
        const bool usable = !name.empty() && name.find_first_of(" \t\r\n/#") == std::string::npos;
        // A name shared by several nodes is listed once, at its first place, so it is not picked
        // more often than others.
        if (usable && seen.insert(name).second) names.push_back(name);
        // Children are queued even when their parent's name is unusable: a nameless node still
        // leads to the named ones below it.
        for (const auto& child : node->children()) queue.push_back(child.get());
    }
    return names;
}

}  // namespace robustness
