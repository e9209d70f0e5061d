/*
 * Carries messages between the native code and Java as JSON text. Outgoing, a tree of engine
 * objects is converted recursively, wrapped in an object with the method name and optional
 * parameters, and passed to the bridge as text. Incoming text is parsed and dispatched by method
 * name; the one name acted on stores the banner height for the rest of the game. Callback entries
 * are kept in a separate static list shared by the whole program.
 */
#include "game/app/NDKHelper.h"

#include <jansson.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/base/json_handle.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "game/chain/loadBanner.h"

std::vector<NDKCallbackNode> NDKHelper::selectorList;

namespace {

// Leading decimal digits of `text`, 0 when there are none; a banner height
// too large for an int is taken as the largest one rather than wrapping.
int leadingInteger(const char* text) {
    long long value = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
        // Clamping at each digit keeps the next multiplication far inside long long, however long
        // the text is. For example "250px" gives 250, while "-5" gives 0 because the first
        // character is no digit.
        value = std::min<long long>(value * 10 + (*c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

void returnFromBanner(json_t* params) {
    // Jansson returns null for a null object, a missing key or a non-string value, so all of these
    // end at the check below with the store untouched.
    const char* bundle = json_string_value(json_object_get(params, "bundleid"));
    if (!bundle) return;
    const int banner = leadingInteger(bundle);
    engine::KeyValueStore& store = engine::Director::get().store();
    store.setInt("adData", banner);
    store.setBool("scaleY", true);
    const int screen = loadBanner::screenHeightPixels();
    engine::log("ad size form java %f", static_cast<double>(banner));
    engine::log("device scene height %d", screen);
    engine::log("scale of scene %f", static_cast<double>(loadBanner::squeezeFor(banner, screen)));
    engine::log("breaked here");
}

}  // namespace

void NDKHelper::AddSelector(const char* group, const char* name,
                            std::function<void(engine::Node*, void*)> callback, engine::Node* target) {
    // Null names become empty strings, so removing the null group later also removes entries added
    // with a null or empty one. Duplicates are kept.
    selectorList.push_back({group ? group : "", name ? name : "", target, std::move(callback)});
}

void NDKHelper::RemoveSelectorsInGroup(const char* group) {
    const std::string doomed = group ? group : "";
    std::erase_if(selectorList, [&](const NDKCallbackNode& entry) { return entry.group == doomed; });
}

json_t* NDKHelper::GetJsonFromObject(const engine::Object* tree) {
    if (const auto* text = dynamic_cast<const engine::StringObject*>(tree)) {
        // Jansson returns null when the bytes are not valid UTF-8, and the containers below then
        // leave that element out.
        return json_stringn(text->value().data(), text->value().size());
    }
    if (const auto* dictionary = dynamic_cast<const engine::DictionaryObject*>(tree)) {
        json_t* object = json_object();
        for (const auto& [key, value] : dictionary->entries()) {
            if (json_t* converted = GetJsonFromObject(value.get()))
                json_object_set_new(object, key.c_str(), converted);
        }
        return object;
    }
    if (const auto* array = dynamic_cast<const engine::ArrayObject*>(tree)) {
        json_t* list = json_array();
        for (const auto& element : array->elements()) {
            // The array takes over the new reference. Elements that cannot be converted are
            // skipped without a placeholder, so with three elements and a bad second one, the
            // third moves to index 1.
            if (json_t* converted = GetJsonFromObject(element.get())) json_array_append_new(list, converted);
        }
        return list;
    }
    return nullptr;
}

// Both values are borrowed from the caller's message and are not released here. A missing or
// non-string name is ignored, as is an unknown one.
void NDKHelper::HandleMessage(json_t* name, json_t* params) {
    const char* method = json_string_value(name);
    if (!method) return;
    engine::log("in helper");
    if (std::strcmp(method, "returnFromBanner") == 0) returnFromBanner(params);
}

void SendMessageWithParams(const std::string& name, std::shared_ptr<engine::Object> params) {
    if (name.empty()) return;
    json_t* method = json_stringn(name.data(), name.size());
    if (!method) return;  // not UTF-8: Java could not read the name
    engine::JsonPtr message(json_object());
    json_object_set_new(message.get(), "calling_method_name", method);
    if (params) {
        // If the parameters cannot be converted, the message still goes out, just without that
        // key.
        if (json_t* converted = NDKHelper::GetJsonFromObject(params.get())) {
            json_object_set_new(message.get(), "calling_method_params", converted);
        }
    }
    // Escaping everything outside ASCII means the text handed to Java contains plain ASCII only.
    const engine::JsonTextPtr text(json_dumps(message.get(), JSON_COMPACT | JSON_ENSURE_ASCII));
    // An unreachable Java side drops the message; senders are not told.
    if (text) engine::Director::get().bridge().sendToJava(text.get());
}

void CPPNativeCallHandler(const std::string& text) {
    json_error_t error;
    // Parsing by length needs no terminating zero. A top-level array also parses, but the key
    // lookups below then give null and nothing is dispatched.
    const engine::JsonPtr message(json_loadb(text.data(), text.size(), 0, &error));
    if (!message) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return;
    }
    NDKHelper::HandleMessage(json_object_get(message.get(), "calling_method_name"),
                             json_object_get(message.get(), "calling_method_params"));
}
