#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/headless_engine.h"

namespace {

namespace fs = std::filesystem;
using Value = engine::KeyValueStore::Value;

void put(engine::KeyValueStore& store, const std::string& key, const Value& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return store.setBool(key, *flag);
    if (const int* number = std::get_if<int>(&value)) return store.setInt(key, *number);
    store.setString(key, std::get<std::string>(value));
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class KeyValueStoreTest : public testsupport::HeadlessEngine {
protected:
    fs::path file() const { return writable() / "store.json"; }
    engine::KeyValueStore open() { return engine::KeyValueStore(file().string(), &director().trace()); }
    size_t logLines() const { return traceWith({R"("ev":"log")"}).size(); }

    // A later write must leave a file that parses as exactly what was written.
    void expectSoundAfterNextWrite(engine::KeyValueStore& store) {
        store.setBool("Unlock2", true);
        json_error_t error;
        json_t* written = json_load_file(file().c_str(), 0, &error);
        ASSERT_NE(written, nullptr) << error.text;
        json_t* expected = json_pack("{s:b}", "Unlock2", true);
        EXPECT_TRUE(json_equal(written, expected)) << readFile(file());
        json_decref(expected);
        json_decref(written);
        EXPECT_TRUE(open().getBool("Unlock2"));
    }
};

void expectReads(const engine::KeyValueStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE(key);
    const bool* flag = std::get_if<bool>(&value);
    const int* number = std::get_if<int>(&value);
    const std::string* text = std::get_if<std::string>(&value);
    for (bool fallback : {false, true}) EXPECT_EQ(store.getBool(key, fallback), flag ? *flag : fallback);
    EXPECT_EQ(store.getInt(key, 12345), number ? *number : 12345);
    EXPECT_EQ(store.getString(key, "fallback"), text ? *text : "fallback");
}

TEST_F(KeyValueStoreTest, EachValueReadsBackThroughItsOwnGetterAndAsTheDefaultThroughTheOthers) {
    const Value values[] = {true,
                            false,
                            0,
                            2,
                            -7,
                            INT_MAX,
                            INT_MIN,
                            std::string(),
                            std::string("NULL"),
                            std::string("h\xc3\xa9llo \"q\""),
                            std::string("a\0b", 3)};
    auto store = open();
    for (size_t i = 0; i < std::size(values); ++i) {
        put(store, "key" + std::to_string(i), values[i]);
        put(store, "shared", values[i]);  // each write replaces the type too
    }
    auto reopened = open();
    for (const auto* reader : {&store, &reopened}) {
        for (size_t i = 0; i < std::size(values); ++i)
            expectReads(*reader, "key" + std::to_string(i), values[i]);
        expectReads(*reader, "shared", values[std::size(values) - 1]);
    }
    EXPECT_EQ(logLines(), 0u);
}

TEST_F(KeyValueStoreTest, KeysNeverWrittenReadAsTheAccessorDefault) {
    const auto store = open();
    EXPECT_FALSE(store.getBool("Unlock2"));
    EXPECT_TRUE(store.getBool("touchState", true));
    EXPECT_EQ(store.getInt("cLevel"), 0);
    EXPECT_EQ(store.getString("adImagePath"), "");
    EXPECT_TRUE(store.values().empty());
}

TEST_F(KeyValueStoreTest, AMissingFileIsAnEmptyStoreWithoutComplaint) {
    const auto store = open();
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(logLines(), 0u);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsAnEmptyStoreWithOneLogLineAndTheNextWriteRepairsIt) {
    const std::string contents[] = {
        "",
        "   \n",
        "{",
        R"({"cLevel": 2)",
        R"({"cLevel": 2,})",
        R"({"cLevel": 2} trailing)",
        "[1, 2]",
        "42",
        "null",
        R"("text")",
        R"({"a": 1.5})",
        R"({"a": null})",
        R"({"a": [1]})",
        R"({"a": {}})",
        R"({"a": 99999999999})",
        R"({"a": true, "b": 2.0})",
        "\xff\xfe{",
        std::string("{\"a\"\0: 1}", 9),
    };
    for (const auto& content : contents) {
        SCOPED_TRACE(content);
        writeFile(file(), content);
        clearTrace();
        auto store = open();
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(logLines(), 1u);
        expectSoundAfterNextWrite(store);
    }
}

TEST_F(KeyValueStoreTest, EveryTruncationOfASoundFileReadsAsEmpty) {
    {
        auto store = open();
        store.setBool("Unlock3", true);
        store.setInt("cLevel", 4);
        store.setString("adImagePath", "NULL");
    }
    const std::string whole = readFile(file());
    ASSERT_FALSE(whole.empty());
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(whole.substr(0, length));
        writeFile(file(), whole.substr(0, length));
        clearTrace();
        auto store = open();
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(logLines(), 1u);
    }
}

// The state a kill between writing the temporary file and renaming it leaves.
TEST_F(KeyValueStoreTest, AnUnfinishedTemporaryFileIsIgnoredAndReplaced) {
    open().setInt("cLevel", 3);
    writeFile(file().string() + ".tmp", R"({"cLev)");
    auto store = open();
    EXPECT_EQ(store.getInt("cLevel"), 3);
    EXPECT_EQ(logLines(), 0u);
    store.setInt("cLevel", 5);
    EXPECT_EQ(open().getInt("cLevel"), 5);
}

// Rewriting in place would tear the file if the process died midway; a
// replaced file leaves the old contents whole under any other name.
TEST_F(KeyValueStoreTest, AWriteReplacesTheFileRatherThanRewritingIt) {
    auto store = open();
    store.setInt("cLevel", 1);
    const std::string before = readFile(file());
    const fs::path earlier = writable() / "earlier.json";
    fs::create_hard_link(file(), earlier);
    store.setInt("cLevel", 2);
    EXPECT_EQ(readFile(earlier), before);
    EXPECT_EQ(open().getInt("cLevel"), 2);
}

enum class Death { Exit, Kill };

void PrintTo(Death death, std::ostream* os) {
    *os << (death == Death::Exit ? "Exit" : "Kill");
}

class StoreDurabilityTest : public KeyValueStoreTest, public ::testing::WithParamInterface<Death> {};

TEST_P(StoreDurabilityTest, AWriteSurvivesTheProcessEndingRightAfterIt) {
    open().setBool("Unlock2", true);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::KeyValueStore store(file().string(), nullptr);
        for (int level = 0; level <= 5; ++level) store.setInt("cLevel", level);
        if (GetParam() == Death::Kill) ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (GetParam() == Death::Kill)
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    else
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto store = open();
    EXPECT_EQ(store.getInt("cLevel"), 5);
    EXPECT_TRUE(store.getBool("Unlock2"));
    EXPECT_EQ(logLines(), 0u);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(writable()))
        if (entry.path().filename() != "settings.json") left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"store.json"});
}

INSTANTIATE_TEST_SUITE_P(ExitAndKill, StoreDurabilityTest, ::testing::Values(Death::Exit, Death::Kill),
                         [](const ::testing::TestParamInfo<Death>& test) {
                             std::ostringstream name;
                             PrintTo(test.param, &name);
                             return name.str();
                         });

TEST_F(KeyValueStoreTest, AFolderThatCannotBeWrittenKeepsTheValueInMemoryWithOneLogLine) {
    engine::KeyValueStore store((writable() / "no-such-folder" / "store.json").string(), &director().trace());
    clearTrace();
    store.setInt("cLevel", 2);
    EXPECT_EQ(store.getInt("cLevel"), 2);
    EXPECT_EQ(logLines(), 1u);
    EXPECT_EQ(traceWith({R"("ev":"store")", R"("key":"cLevel")"}).size(), 1u);
}

TEST_F(KeyValueStoreTest, WritesThatKeepFailingAreLoggedOnceAndTheReasonStaysUntilOneGetsThrough) {
    const fs::path folder = writable() / "later";
    engine::KeyValueStore store((folder / "store.json").string(), &director().trace());
    clearTrace();
    for (int level = 0; level < 20; ++level) store.setInt("cLevel", level);
    EXPECT_EQ(logLines(), 1u);
    EXPECT_NE(store.unsavedReason(), "");

    fs::create_directories(folder);
    store.setBool("Unlock2", true);
    EXPECT_EQ(store.unsavedReason(), "");
    EXPECT_EQ(engine::KeyValueStore((folder / "store.json").string(), nullptr).getInt("cLevel"), 19);

    fs::remove_all(folder);
    store.setBool("Unlock3", true);
    EXPECT_EQ(logLines(), 2u) << "a new failure after a success is news again";
}

TEST_F(KeyValueStoreTest, TextThatIsNotUtf8IsNotStored) {
    auto store = open();
    store.setString("adImagePath", "NULL");
    clearTrace();
    store.setString("adImagePath", "\xff\xfe");
    store.setBool("bad\xff", true);
    EXPECT_EQ(store.getString("adImagePath"), "NULL");
    EXPECT_EQ(store.values().size(), 1u);
    EXPECT_EQ(logLines(), 2u);
    EXPECT_EQ(open().getString("adImagePath"), "NULL");
}

struct StoreTraceCase {
    std::function<void(engine::KeyValueStore&)> write;
    const char* line;
};

TEST_F(KeyValueStoreTest, EveryWriteIsTracedWithItsType) {
    const StoreTraceCase cases[] = {
        {[](auto& s) { s.setBool("touchState", true); },
         R"({"t":0.000,"ev":"store","key":"touchState","type":"bool","value":true})"},
        {[](auto& s) { s.setInt("cLevel", 2); },
         R"({"t":0.000,"ev":"store","key":"cLevel","type":"int","value":2})"},
        {[](auto& s) { s.setString("adImagePath", "NULL"); },
         R"({"t":0.000,"ev":"store","key":"adImagePath","type":"string","value":"NULL"})"},
    };
    for (const auto& c : cases) {
        clearTrace();
        c.write(director().store());
        EXPECT_EQ(traceLines(), std::vector<std::string>{c.line});
    }
}

TEST_F(KeyValueStoreTest, TheEnginesStoreOutlivesARelaunch) {
    director().store().setInt("cLevel", 3);
    director().store().setBool("Unlock4", true);
    restartEngine();
    EXPECT_EQ(director().store().getInt("cLevel"), 3);
    EXPECT_TRUE(director().store().getBool("Unlock4"));
}

}  // namespace
