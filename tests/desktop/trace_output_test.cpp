/*
 * Checks how one JSON trace line becomes a line for people to read, or an empty string when it is
 * left out. One table feeds two tests: the first compares the text from readableLine(), the second
 * checks that readableEvent() says yes to just those events that have a text. The two functions
 * must change together.
 */
#include "desktop/trace_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Readable {
    const char* trace;
    const char* shown;  // empty: left out
};
void PrintTo(const Readable& r, std::ostream* os) {
    *os << r.trace;
}

class ReadableLog : public ::testing::TestWithParam<Readable> {};

TEST_P(ReadableLog, ShowsWhatANewcomerWantsToSee) {
    EXPECT_EQ(desktop::readableLine(GetParam().trace), GetParam().shown);
}

// The readable log asks the trace for no other events than those it shows.
TEST_P(ReadableLog, AsksForTheEventsItShowsAndNoOthers) {
    const std::string trace = GetParam().trace;
    const auto at = trace.find(R"("ev":")");
    if (at == std::string::npos) return;
    // The marker, from the quote before ev to the quote that opens the value, is 6 characters
    // long, so the event name starts right after it and runs to the next quote.
    const auto start = at + 6;
    const std::string event = trace.substr(start, trace.find('"', start) - start);
    EXPECT_EQ(desktop::readableEvent(event), *GetParam().shown != '\0');
}

// Times are padded to 8 characters so that the events line up. Text from Java is unescaped, and a
// failed capture says so. The store and log events and the text that is no JSON stay hidden.
INSTANTIATE_TEST_SUITE_P(
    Events, ReadableLog,
    ::testing::Values(
        Readable{R"({"t":0.000,"ev":"scene","name":"Policy"})", "   0.000  scene Policy"},
        Readable{R"({"t":1.250,"ev":"sound","file":"sounds/selection.mp3","loop":false})",
                 "   1.250  sound sounds/selection.mp3"},
        Readable{R"({"t":7.000,"ev":"music","file":"bg.mp3","loop":true})",
                 "   7.000  music bg.mp3, looping"},
        Readable{R"({"t":7.000,"ev":"toJava","message":{"calling_method_name":"hideAd"}})",
                 R"(   7.000  to Java: {"calling_method_name":"hideAd"})"},
        Readable{R"({"t":9.000,"ev":"fromJava","text":"{\"a\":1}"})", R"(   9.000  from Java: {"a":1})"},
        Readable{R"({"t":2.000,"ev":"url","url":"market://x"})", "   2.000  open market://x"},
        Readable{R"({"t":2.000,"ev":"capture","path":"a.png","ok":false})", "   2.000  capture a.png failed"},
        Readable{R"({"t":3.000,"ev":"background"})", "   3.000  background"},
        Readable{R"({"t":3.000,"ev":"foreground"})", "   3.000  foreground"},
        Readable{R"({"t":0.000,"ev":"store","key":"cLevel","type":"int","value":2})", ""},
        Readable{R"({"t":0.000,"ev":"log","text":"x"})", ""}, Readable{"not json", ""}));

}  // namespace
