// Any text as a message from the Java side, handled by the game as on a
// device: whatever arrives, the game goes on.
#include <cstdint>
#include <string>

#include "engine/director/director.h"
#include "game/app/NDKHelper.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::resetEngine(fuzzsupport::scratchFolder());
    engine::Director& director = engine::Director::get();
    director.setView(engine::View::create("fuzz"));
    director.bridge().setReceiver(&CPPNativeCallHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Director::get().bridge().deliverFromJava(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
