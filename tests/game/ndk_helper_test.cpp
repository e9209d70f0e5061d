/*
 * Checks the JSON messages between the game and Java in both directions. Texts delivered to the
 * bridge either store a banner height, which squeezes the next screen, or change nothing when they
 * are malformed or of the wrong shape. Outgoing messages are caught by a recording transport and
 * compared as exact text. The selector list is tested by itself, without an engine fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/value_objects.h"
#include "engine/director/director.h"
#include "game/app/NDKHelper.h"
#include "tests/game/game_fixture.h"

namespace {

using gametest::GameFixture;

// Puts `bundleid` into the JSON as it is, without escaping, so a quote or backslash in it would
// change or break the message.
std::string banner(const std::string& bundleid) {
    return R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")" + bundleid +
           R"("}})";
}

class JavaMessages : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The height of 720 is what the banner is measured against: 90 of 720 leaves a scale of
        // 0.875.
        launch(onScreen(1080, 720));
    }
    void deliver(const std::string& text) { director().bridge().deliverFromJava(text); }
};

TEST_F(JavaMessages, BannerHeightIsStoredAndLogged) {
    clearTrace();
    deliver(banner("90"));
    EXPECT_EQ(store().getInt("adData"), 90);
    EXPECT_TRUE(store().getBool("scaleY"));
    const std::vector<std::string> lines{"in helper", "ad size form java 90.000000",
                                         "device scene height 720", "scale of scene 0.875000",
                                         "breaked here"};
    EXPECT_EQ(logTexts(), lines);
}

TEST_F(JavaMessages, BannerHeightSqueezesTheNextScreenToLeaveTheBannerFree) {
    deliver(banner("90"));
    clearTrace();
    // The message came in before Splash was entered, so the squeeze has to be taken from what was
    // stored.
    ASSERT_TRUE(advanceUntilEntered("Splash"));
    const engine::Node* layer = node("Splash");
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->scaleY(), 7.0f / 8);
    EXPECT_FLOAT_EQ(layer->scaleX(), 1.0f);
    // Scaling about the origin keeps the edge at zero in place, so the freed eighth of the height
    // gathers at the opposite edge.
    EXPECT_EQ(layer->anchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(sentToJava(), std::vector<std::string>{"showAd"});
}

struct BundleCase {
    const char* text;
    int stored;
};
// GoogleTest finds this by the argument's type and prints it for a failing case; it has to stay in
// the namespace of the struct.
void PrintTo(const BundleCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class BannerDigits : public JavaMessages, public ::testing::WithParamInterface<BundleCase> {};

// Reading stops at the first character that is not a digit: "50px" gives 50, while "px50", "-90"
// and the empty text have no leading digit and give 0. Values past the int range stop at INT_MAX,
// as 2147483648 does.
TEST_P(BannerDigits, LeadingDigitsBecomeTheHeight) {
    deliver(banner(GetParam().text));
    // The fallback of -1 tells a stored 0 from a height that was not stored at all.
    EXPECT_EQ(store().getInt("adData", -1), GetParam().stored);
    EXPECT_TRUE(store().getBool("scaleY"));
}

INSTANTIATE_TEST_SUITE_P(Texts, BannerDigits,
                         ::testing::Values(BundleCase{"90", 90}, BundleCase{"007", 7}, BundleCase{"50px", 50},
                                           BundleCase{"px50", 0}, BundleCase{"", 0}, BundleCase{"-90", 0},
                                           BundleCase{"2147483647", INT_MAX},
                                           BundleCase{"2147483648", INT_MAX},
                                           BundleCase{"99999999999999999999999999", INT_MAX}));

struct Ignored {
    // Also becomes the name of the test instance, so it must be unique and made of letters, digits
    // or underscores.
    const char* why;
    const char* text;
    bool parseError;
};
void PrintTo(const Ignored& c, std::ostream* os) {
    *os << c.why;
}

class IgnoredMessages : public JavaMessages, public ::testing::WithParamInterface<Ignored> {};

TEST_P(IgnoredMessages, ChangeNothing) {
    const auto before = store().values();
    clearTrace();
    ::testing::internal::CaptureStderr();
    deliver(GetParam().text);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(store().values(), before);
    // Comparing values alone would miss a write that stores the same value again, so no store
    // event may be traced either.
    EXPECT_TRUE(traceWith({"\"ev\":\"store\""}).empty());
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(errors.rfind("error: on line ", 0) == 0, GetParam().parseError) << errors;
    advanceFrames(3);
    EXPECT_EQ(sceneName(), "Policy");
}

// The first four texts are reported as parse errors, a bare string among them. The others parse
// but lack a name, parameters or a bundle of the right type, and are passed over without an error;
// a number 90 does not stand in for the text "90".
INSTANTIATE_TEST_SUITE_P(
    Texts, IgnoredMessages,
    ::testing::Values(
        Ignored{"NotJson", "returnFromBanner 90", true}, Ignored{"Empty", "", true},
        Ignored{"Cut", R"({"calling_method_name":"returnFromBanner")", true},
        Ignored{"BareString", R"("returnFromBanner")", true},
        Ignored{"Array", R"(["returnFromBanner"])", false},
        Ignored{"NoName", R"({"calling_method_params":{"bundleid":"90"}})", false},
        Ignored{"NumberName", R"({"calling_method_name":7,"calling_method_params":{"bundleid":"90"}})",
                false},
        Ignored{"OtherName", R"({"calling_method_name":"showAd","calling_method_params":{"bundleid":"90"}})",
                false},
        Ignored{"NoParams", R"({"calling_method_name":"returnFromBanner"})", false},
        Ignored{"ParamsNotObject",
                R"({"calling_method_name":"returnFromBanner","calling_method_params":"90"})", false},
        Ignored{"NoBundle", R"({"calling_method_name":"returnFromBanner","calling_method_params":{}})",
                false},
        Ignored{"NumberBundle",
                R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":90}})",
                false},
        Ignored{"NullBundle",
                R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":null}})",
                false}),
    [](const auto& test) { return std::string(test.param.why); });

// Keeps what the game hands to Java, as the JNI call would receive it.
class RecordingTransport : public engine::JavaTransport {
public:
    bool send(const std::string& text) override {
        sent.push_back(text);
        return true;
    }
    std::vector<std::string> sent;
};

class OutgoingMessages : public testsupport::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        // The bridge and the fixture share one transport, so the test can read `sent` after the
        // game has written to it.
        director().bridge().setTransport(transport);
    }
    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
};

std::shared_ptr<engine::StringObject> text(const char* value) {
    return std::make_shared<engine::StringObject>(value);
}

TEST_F(OutgoingMessages, AreCompactAsciiJsonWithNameAndParameters) {
    auto params = std::make_shared<engine::DictionaryObject>();
    params->set("bundleid", text("loadADMob"));
    params->set("count", std::make_shared<engine::NumberObject>(3));
    auto list = std::make_shared<engine::ArrayObject>();
    list->add(text("caf\xc3\xa9"));
    list->add(nullptr);
    list->add(std::make_shared<engine::NumberObject>(1));
    list->add(std::make_shared<engine::DictionaryObject>());
    params->set("list", list);

    SendMessageWithParams("loadAdMobBanner", params);
    SendMessageWithParams("showAd", nullptr);
    SendMessageWithParams("hideAd", std::make_shared<engine::NumberObject>(2));
    SendMessageWithParams("", params);

    // Numbers and nulls are left out: `count` vanishes, and of the four list entries only the text
    // and the empty dictionary remain. Parameters that are null or not a dictionary drop the whole
    // calling_method_params key. Four calls give three messages, since an empty name sends
    // nothing.
    const std::vector<std::string> expected{
        R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob","list":["caf\u00E9",{}]}})",
        R"({"calling_method_name":"showAd"})", R"({"calling_method_name":"hideAd"})"};
    EXPECT_EQ(transport->sent, expected);
}

TEST_F(OutgoingMessages, AreDroppedQuietlyWhenJavaCannotBeReached) {
    director().bridge().setTransport(nullptr);
    SendMessageWithParams("showAd", nullptr);
    EXPECT_EQ(traceWith({"\"ev\":\"toJava\""}).size(), 1u) << "offered to the bridge once, never retried";
}

TEST(SelectorRegistry, KeepsEntriesInOrderAndClearsOneGroup) {
    // The list is shared by the whole process, so entries left by other tests must go before the
    // order is checked.
    NDKHelper::selectorList.clear();
    int calls = 0;
    const auto count = [&](engine::Node*, void*) { ++calls; };
    NDKHelper::AddSelector("AdSelectors", "a", count, nullptr);
    NDKHelper::AddSelector("bannerSel", "b", count, nullptr);
    NDKHelper::AddSelector("AdSelectors", "c", count, nullptr);
    NDKHelper::AddSelector("other", "d", count, nullptr);

    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    std::vector<std::string> left;
    for (const auto& entry : NDKHelper::selectorList) left.push_back(entry.group + "/" + entry.name);
    EXPECT_EQ(left, (std::vector<std::string>{"bannerSel/b", "other/d"}));
    // With both "AdSelectors" entries gone, "b" is at the front; calling it shows that its
    // callback survived the removal.
    NDKHelper::selectorList.front().callback(nullptr, nullptr);
    EXPECT_EQ(calls, 1);
    // The callbacks hold a reference to the local `calls`, so they must not stay in the list after
    // this test returns.
    NDKHelper::selectorList.clear();
}

}  // namespace
