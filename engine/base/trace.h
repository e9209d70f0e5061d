#pragma once

#include <functional>
#include <string>
#include <string_view>

struct json_t;

namespace engine {

// Every observable effect of the engine becomes one JSON line:
// {"t":<game time, 3 decimals>,"ev":"<event>", ...fields in insertion order}.
// The engine reports from its own seams (audio, store, timelines, scenes,
// bridge, addresses, capture, log); game code never writes to the trace.
class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;
    // The events a sink reads; null for all. The others are never composed
    // into a line, which is most of what the trace costs.
    using Wants = std::function<bool(std::string_view event)>;

    void setSink(Sink sink, Wants wants = {}) {
        sink_ = std::move(sink);
        wants_ = std::move(wants);
    }
    // The sink in use and what it reads, so that an engine rebuilt with
    // other services can keep reporting to it.
    const Sink& sink() const { return sink_; }
    const Wants& wants() const { return wants_; }
    // Game time in seconds; the director installs its clock.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    bool enabled() const { return static_cast<bool>(sink_); }

    // Remarks go to a sink of their own, as {"t":..,"ev":"remark","text":..}
    // lines: they are what the game made of an input, not what it did.
    void setRemarkSink(Sink sink) { remarkSink_ = std::move(sink); }
    bool remarking() const { return static_cast<bool>(remarkSink_); }
    void remark(std::string_view text);

    // `fields` is a JSON object (may be null) whose members follow "t" and
    // "ev" in their order; the reference is stolen.
    void emit(std::string_view event, json_t* fields);

private:
    std::string lineOf(std::string_view event, const json_t* fields) const;

    Sink sink_;
    Wants wants_;
    Sink remarkSink_;
    std::function<double()> clock_;
};

// What `wants` reads and `event` too; everything stays everything.
Trace::Wants alsoWanting(Trace::Wants wants, std::string_view event);

// A JSON string of any bytes (new reference). Text that is not UTF-8 keeps
// its ASCII and shows '?' for the rest, so a traced field is never lost.
json_t* jsonText(std::string_view text);

}  // namespace engine
