/*
 * Runs a scene on a fresh test view and sweeps forty touch gestures over it while the clock
 * advances.
 */
#include "tests/game/level_without_files.h"

#include "engine/director/view.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/layer.h"

namespace gametest {

void LevelWithoutFiles::runAndTouchAllOver(std::shared_ptr<engine::Scene> (*create)()) {
    director().setView(engine::View::create("test"));
    director().setAnimationInterval(1.0 / 30);
    director().runWithScene(create());
    auto& events = director().events();
    for (int round = 0; round < 40; ++round) {
        // Steps of 37 and 53 wrapped to 960 by 640 scatter the points: round 26 gives 962 % 960 =
        // 2 and 1378 % 640 = 98.
        const engine::Vec2 at{static_cast<float>(37 * round % 960), static_cast<float>(53 * round % 640)};
        events.dispatchTouch(engine::TouchPhase::Began, round, at);
        events.dispatchTouch(engine::TouchPhase::Moved, round, {at.x + 40, at.y - 30});
        events.dispatchTouch(engine::TouchPhase::Ended, round, {at.x + 40, at.y - 30});
        director().advanceSeconds(0.5);
    }
}

}  // namespace gametest
