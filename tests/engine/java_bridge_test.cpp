/*
 * Checks engine::JavaBridge in both directions without any Java. Text sent out goes to a
 * RecordingTransport, whose fixed answer stands for whether Java was reached, and text coming in
 * goes to a receiver function. The fixture collects the trace lines, because each message must be
 * traced even when nobody takes it.
 */
#include "engine/platform/java_bridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/trace.h"

namespace {

// The text is recorded even when the answer is false, so a test can tell a failed send from one
// that was never tried.
class RecordingTransport : public engine::JavaTransport {
public:
    explicit RecordingTransport(bool reachable) : reachable_(reachable) {}
    bool send(const std::string& text) override {
        sent.push_back(text);
        return reachable_;
    }
    std::vector<std::string> sent;

private:
    bool reachable_;
};

class JavaBridgeTest : public ::testing::Test {
protected:
    JavaBridgeTest() {
        trace_.setSink([this](const std::string& line) { lines_.push_back(line); });
    }

    // The order counts: bridge_ is built with trace_, so trace_ must be declared first, and it is
    // then also destroyed last.
    engine::Trace trace_;
    std::vector<std::string> lines_;
    engine::JavaBridge bridge_{trace_};
};

// Text that parses as JSON is expected inside the trace line as JSON, anything else as a quoted
// string, and the transport must get the unchanged text either way.
struct Outgoing {
    std::string text;
    const char* line;
};

TEST_F(JavaBridgeTest, OutgoingTextIsTracedAsTheJsonItCarries) {
    const Outgoing cases[] = {
        {R"({"calling_method_name":"showAd"})",
         R"({"t":0.000,"ev":"toJava","message":{"calling_method_name":"showAd"}})"},
        {R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})",
         R"({"t":0.000,"ev":"toJava","message":{"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}}})"},
        {"not json {", R"({"t":0.000,"ev":"toJava","message":"not json {"})"},
        {"", R"({"t":0.000,"ev":"toJava","message":""})"},
    };
    auto transport = std::make_shared<RecordingTransport>(true);
    bridge_.setTransport(transport);
    for (const auto& c : cases) {
        lines_.clear();
        EXPECT_TRUE(bridge_.sendToJava(c.text));
        EXPECT_EQ(lines_, std::vector<std::string>{c.line});
        EXPECT_EQ(transport->sent.back(), c.text);
    }
}

TEST_F(JavaBridgeTest, SendingReportsWhetherJavaWasReached) {
    // There are two ways to fail here, no transport at all and a transport that answers false.
    // Both must leave a trace line, hence the count of 2.
    EXPECT_FALSE(bridge_.sendToJava(R"({"calling_method_name":"hideAd"})"));
    bridge_.setTransport(std::make_shared<RecordingTransport>(false));
    EXPECT_FALSE(bridge_.sendToJava(R"({"calling_method_name":"hideAd"})"));
    EXPECT_EQ(lines_.size(), 2u);
}

TEST_F(JavaBridgeTest, IncomingTextIsTracedThenHandedToTheReceiver) {
    // Text that arrives before there is a receiver is traced and then lost; the receiver set
    // afterwards gets the banner alone.
    bridge_.deliverFromJava("dropped: no receiver yet");
    std::vector<std::string> received;
    bridge_.setReceiver([&](const std::string& text) { received.push_back(text); });
    const std::string banner =
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})";
    bridge_.deliverFromJava(banner);
    EXPECT_EQ(received, std::vector<std::string>{banner});
    EXPECT_EQ(
        lines_,
        (std::vector<std::string>{
            R"({"t":0.000,"ev":"fromJava","text":"dropped: no receiver yet"})",
            R"({"t":0.000,"ev":"fromJava","text":"{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"90\"}}"})"}));
}

TEST_F(JavaBridgeTest, AReceiverMayReplaceItselfWhileItRuns) {
    std::vector<std::string> seen;
    // Big enough to live on the heap, so the sanitizer sees it used after it is gone.
    bridge_.setReceiver([&, tag = std::string(64, '*')](const std::string& text) {
        // This replaces the function that is running at this moment, and the next line still reads
        // its captured tag. The bridge must therefore keep the running function alive until it
        // returns.
        bridge_.setReceiver(nullptr);
        seen.push_back(tag + text);
    });
    bridge_.deliverFromJava("first");
    bridge_.deliverFromJava("second");
    EXPECT_EQ(seen, std::vector<std::string>{std::string(64, '*') + "first"});
}

}  // namespace
