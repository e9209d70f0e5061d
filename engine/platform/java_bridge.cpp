#include "engine/platform/java_bridge.h"

#include <jansson.h>

#include "engine/base/trace.h"

namespace engine {

bool JavaBridge::sendToJava(const std::string& text) {
    if (trace_.enabled()) {
        // Traced as the JSON it carries, so readers need not parse it twice.
        json_t* message = json_loadb(text.data(), text.size(), JSON_DECODE_ANY, nullptr);
        trace_.emit("toJava", json_pack("{s:o}", "message", message ? message : jsonText(text)));
    }
    return transport_ && transport_->send(text);
}

void JavaBridge::deliverFromJava(const std::string& text) {
    trace_.emit("fromJava", json_pack("{s:o}", "text", jsonText(text)));
    // A copy, so a receiver that replaces itself is not destroyed while it runs.
    if (const auto receiver = receiver_) receiver(text);
}

}  // namespace engine
