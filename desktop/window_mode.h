#pragma once

#include <optional>

#include "desktop/run_plan.h"

namespace desktop {

// Plays the game in a window in real time. Nothing (after one line on the
// plan's err) when there is no display to open a window on; the caller
// then runs headless.
std::optional<int> runInWindow(const RunPlan& plan);

}  // namespace desktop
