/*
 * Checks the text of trace lines and which events reach a sink. emit() takes an event name and a
 * JSON object of fields, puts the time and event in front and hands the finished line to the sink
 * as a string. It also takes over the fields, whether or not a sink is set. The last test follows
 * engine::log, which writes the same text to standard error and to the trace.
 */
#include "engine/base/trace.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/headless_engine.h"

namespace {

struct TraceLine {
    const char* what;
    double time;
    const char* event;
    // A function and not a ready object, because emit() releases what it is given: each call has
    // to build a new one. Null stands for no fields.
    std::function<json_t*()> fields;
    const char* line;
};

TEST(TraceTest, WritesTimeAndEventFirstThenTheFieldsInTheirOrder) {
    const TraceLine cases[] = {
        {"no fields", 0, "stopEffects", [] { return nullptr; }, R"({"t":0.000,"ev":"stopEffects"})"},
        {"empty fields", 0, "stopEffects", [] { return json_object(); }, R"({"t":0.000,"ev":"stopEffects"})"},
        {"text", 0, "scene", [] { return json_pack("{s:s}", "name", "Policy"); },
         R"({"t":0.000,"ev":"scene","name":"Policy"})"},
        {"insertion order, not sorted", 1, "store",
         [] { return json_pack("{s:s,s:s,s:i}", "key", "cLevel", "type", "int", "value", 2); },
         R"({"t":1.000,"ev":"store","key":"cLevel","type":"int","value":2})"},
        {"whole real keeps its point", 1, "musicVolume", [] { return json_pack("{s:f}", "value", 1.0); },
         R"({"t":1.000,"ev":"musicVolume","value":1.0})"},
        {"three decimals, rounded", 12.3456, "stopEffects", [] { return nullptr; },
         R"({"t":12.346,"ev":"stopEffects"})"},
        {"nested object", 2.5, "toJava",
         [] { return json_pack("{s:{s:s}}", "message", "calling_method_name", "showAd"); },
         R"({"t":2.500,"ev":"toJava","message":{"calling_method_name":"showAd"}})"},
        {"non-ASCII escaped", 0, "log", [] { return json_pack("{s:s}", "text", "h\xc3\xa9 \"x\""); },
         R"({"t":0.000,"ev":"log","text":"h\u00E9 \"x\""})"},
        {"bytes that are not UTF-8", 0, "fromJava",
         [] {
             // A plain "s" makes json_pack fail on text that isn't UTF-8, so jsonText first turns
             // the bad byte into a question mark. The "o" format takes over its reference, leaving
             // nothing to release here. The literal is split because "\xffb" would be read as one
             // longer hex escape.
             return json_pack("{s:o}", "text",
                              engine::jsonText("a\xff"
                                               "b"));
         },
         R"({"t":0.000,"ev":"fromJava","text":"a?b"})"},
    };
    for (const auto& c : cases) {
        engine::Trace trace;
        std::vector<std::string> lines;
        trace.setSink([&](const std::string& line) { lines.push_back(line); });
        // The time is copied into the clock; 12.3456 comes out as 12.346, and 0 as 0.000.
        trace.setClock([time = c.time] { return time; });
        trace.emit(c.event, c.fields());
        EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.what;
    }
}

// A trace has to work before it is given a clock, and the line keeps its time field even then.
TEST(TraceTest, WithoutAClockTimeIsZero) {
    engine::Trace trace;
    std::string written;
    trace.setSink([&](const std::string& line) { written = line; });
    trace.emit("stopEffects", nullptr);
    EXPECT_EQ(written, R"({"t":0.000,"ev":"stopEffects"})");
}

// A sink that reads few events costs nothing for the others, and a sink
// put in front of it can ask for one more without giving it that one.
TEST(TraceTest, ASinkGetsOnlyTheEventsItWants) {
    engine::Trace trace;
    std::vector<std::string> lines;
    const auto keep = [&](const std::string& line) { lines.push_back(line); };
    // The filter sees just the event's name, so it can't choose by fields.
    const engine::Trace::Wants scenes = [](std::string_view event) { return event == "scene"; };
    // A null filter means every event. Adding "log" to it must still mean every event; a filter
    // that took null for nothing would let through logs alone.
    const struct {
        const char* what;
        engine::Trace::Wants wants;
        std::vector<std::string> lines;
    } cases[] = {
        {"every event", nullptr,
         {R"({"t":0.000,"ev":"scene"})", R"({"t":0.000,"ev":"log"})", R"({"t":0.000,"ev":"store"})"}},
        {"scenes", scenes, {R"({"t":0.000,"ev":"scene"})"}},
        {"scenes and logs", engine::alsoWanting(scenes, "log"),
         {R"({"t":0.000,"ev":"scene"})", R"({"t":0.000,"ev":"log"})"}},
        {"every event and logs", engine::alsoWanting(nullptr, "log"),
         {R"({"t":0.000,"ev":"scene"})", R"({"t":0.000,"ev":"log"})", R"({"t":0.000,"ev":"store"})"}},
    };
    for (const auto& c : cases) {
        lines.clear();
        // The same trace is used for all cases, so this call has to replace the filter along with
        // the sink.
        trace.setSink(keep, c.wants);
        for (const char* event : {"scene", "log", "store"}) trace.emit(event, json_object());
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// The caller gives its fields away and can't release them afterwards, so emit() must do so even
// when it writes nothing.
TEST(TraceTest, WithoutASinkTheFieldsAreStillReleased) {
    engine::Trace trace;
    EXPECT_FALSE(trace.enabled());
    // Leak-checked under the sanitizer build.
    trace.emit("scene", json_pack("{s:s}", "name", "Policy"));
}

class LogTest : public testsupport::HeadlessEngine {};

// Standard error gets a newline after each message, while the trace text has none. The two spaces
// in "selected  =" must survive in both, and %f gives six decimals.
TEST_F(LogTest, FormatsOneLineToStandardErrorAndTheTrace) {
    // Drops lines written during set-up, since the whole trace is compared below.
    clearTrace();
    ::testing::internal::CaptureStderr();
    engine::log("selected  = %d", 2);
    engine::log("position X = %f", 1.5);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "selected  = 2\nposition X = 1.500000\n");
    EXPECT_EQ(traceLines(),
              (std::vector<std::string>{R"({"t":0.000,"ev":"log","text":"selected  = 2"})",
                                        R"({"t":0.000,"ev":"log","text":"position X = 1.500000"})"}));
}

}  // namespace
