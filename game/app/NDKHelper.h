#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/value_objects.h"

struct json_t;

namespace engine {
class Node;
}

struct NDKCallbackNode {
    std::string group;
    std::string name;
    engine::Node* target = nullptr;
    std::function<void(engine::Node*, void*)> callback;
};

// The native end of the Java bridge.
class NDKHelper {
public:
    static std::vector<NDKCallbackNode> selectorList;

    static void AddSelector(const char* group, const char* name,
                            std::function<void(engine::Node*, void*)> callback, engine::Node* target);
    static void RemoveSelectorsInGroup(const char* group);
    // A new JSON value for the tree, or null for anything but a dictionary,
    // array or string.
    static json_t* GetJsonFromObject(const engine::Object* tree);
    static void HandleMessage(json_t* name, json_t* params);
};

void SendMessageWithParams(const std::string& name, std::shared_ptr<engine::Object> params);
// Entry from Java; on the desktop the stand-in Java side calls it too.
void CPPNativeCallHandler(const std::string& text);
