#pragma once

#include <jansson.h>

#include <cstdlib>
#include <memory>

namespace engine {

// Owning handles for what jansson hands out.
struct JsonRelease {
    void operator()(json_t* json) const { json_decref(json); }
};
using JsonPtr = std::unique_ptr<json_t, JsonRelease>;

struct JsonTextRelease {
    void operator()(char* text) const { std::free(text); }
};
using JsonTextPtr = std::unique_ptr<char, JsonTextRelease>;

}  // namespace engine
