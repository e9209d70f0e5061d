#pragma once

#include <string>

#include "tests/support/headless_engine.h"

namespace testsupport {

// Tiny pictures under tests/data/pictures.
inline constexpr const char* kRedOverBlue =
    "pictures/red_over_blue_4x2.png";  // top row red, bottom half-clear blue
inline constexpr const char* kGreen = "pictures/green_6x3.png";
inline constexpr const char* kBroken = "pictures/broken.png";  // text, not a picture
inline constexpr const char* kMissing = "pictures/missing.png";

// A headless engine whose resources are the test data.
class PictureEngine : public HeadlessEngine {
protected:
    std::string resourceRoot() const override { return POCKET_TEST_DATA_DIR; }
    std::size_t logLines() const { return traceWith({"\"ev\":\"log\""}).size(); }
};

}  // namespace testsupport
