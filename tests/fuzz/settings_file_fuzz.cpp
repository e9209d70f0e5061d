// Any bytes as a settings file: reading never fails, and what was read
// writes back as a file that reads whole as the same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::SettingsText read =
        engine::parseSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.whole && read.problem.empty()) std::abort();
    const auto written = engine::settingsToText(read.values);
    if (!written) std::abort();  // every value read is one the store can write
    const engine::SettingsText again = engine::parseSettingsText(*written);
    if (!again.whole || again.values != read.values) std::abort();
    return 0;
}
