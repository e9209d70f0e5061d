/*
 * Checks that engine::KeyValueStore keeps typed settings in a JSON file and loses as little as it
 * can when that file is damaged, cannot be written or is not a plain file. The tests write a file
 * or a store, open a second store on the same path as a relaunch would, and compare values, raw
 * bytes and the number of log lines in the trace. Some fork a child that dies right after a write.
 * The last group uses the engine's own store, which holds its writes until the frame ends.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <sys/stat.h>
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

// get_if matches the type the variant holds now, so a bool is never taken for an int. Whatever is
// neither of the two must be a string, or std::get throws.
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
    // Damaged content is expected under the second name once a save has replaced the file.
    fs::path file() const { return writable() / "store.json"; }
    fs::path keptFile() const { return writable() / "store.json.corrupt"; }
    // Each call builds a new store from what is on disk, which is how the tests play a relaunch.
    // The store logs into the director's trace, where logLines finds it.
    engine::KeyValueStore open() { return engine::KeyValueStore(file().string(), &director().trace()); }
    size_t logLines() const { return traceWith({R"("ev":"log")"}).size(); }
    // Parses the file without a store, so it shows what was saved and not what some store holds in
    // memory.
    engine::SettingValues onDisk() const { return engine::parseSettingsText(readFile(file())).values; }
};

// Reads one key through all three getters. A value of 2 must give 2 from getInt and the fallback
// from the others. Both bool fallbacks are tried, since a wrong getBool could match a single one
// by chance.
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
    // The edges of each type: both int limits, an empty text, one with quotes and a non-ASCII
    // letter, and one with a NUL inside, which needs its length of 3 spelled out.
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
    // The first store is still open here, so the values must have reached the file with each write
    // and not when the store is destroyed.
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
    // Asking for a key with a default must not add the key.
    EXPECT_TRUE(store.values().empty());
}

TEST_F(KeyValueStoreTest, AMissingFileIsAnEmptyStoreWithoutComplaint) {
    const auto store = open();
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(logLines(), 0u);
    // Opening alone must not create the file.
    EXPECT_FALSE(fs::exists(file()));
}

// Raw file content and the values that must survive it.
struct DamagedFileCase {
    std::string content;
    engine::SettingValues readable;
};

// PrintToString escapes unprintable bytes, so a failing case can be read in the output.
void PrintTo(const DamagedFileCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.content);
}

TEST_F(KeyValueStoreTest, ADamagedFileKeepsEveryReadableValueAndGoesBesideAtTheNextSave) {
    // Each row counts as damaged, even the empty file, unlike a file that is missing. A number is
    // kept once a character after it shows that it is complete: 2 is lost in {"cLevel": 2 but kept
    // when a comma follows. 2.0 is a real and 99999999999 does not fit an int, so both are
    // dropped.
    const DamagedFileCase cases[] = {
        {"", {}},
        {"   \n", {}},
        {"{", {}},
        {R"({"cLevel": 2)", {}},
        {R"({"cLevel": 2,})", {{"cLevel", 2}}},
        {R"({"cLevel": 2} trailing)", {{"cLevel", 2}}},
        {"[1, 2]", {}},
        {"42", {}},
        {"null", {}},
        {R"("text")", {}},
        {R"({"a": 1.5})", {}},
        {R"({"a": null})", {}},
        {R"({"a": [1]})", {}},
        {R"({"a": {}})", {}},
        {R"({"a": 99999999999})", {}},
        {R"({"a": true, "b": 2.0})", {{"a", true}}},
        {"\xff\xfe{", {}},
        {std::string("{\"a\"\0: 1}", 9), {}},
        // One bad value must not cost the unlocks around it.
        {R"({"Unlock3": true, "adData": 1.5, "Unlock4": true})", {{"Unlock3", true}, {"Unlock4", true}}},
        // A number cut short is no number: 13 must not come back as 1.
        {R"({"Unlock2":true,"Unlock3":true,"cLevel":1)", {{"Unlock2", true}, {"Unlock3", true}}},
        {"{\"Unlock5\": true, \"adImagePath\": \"\xff\", \"cLevel\": 3}", {{"Unlock5", true}, {"cLevel", 3}}},
        {R"({"Unlock2":true,"adData":1e999,"cLevel":3})", {{"Unlock2", true}, {"cLevel", 3}}},
        {R"({"Unlock2":true,"adData":[1, {"x": "]"}],"cLevel":3})", {{"Unlock2", true}, {"cLevel", 3}}},
        {R"({"Unlock2":true,"adData":tru,"cLevel":3})", {{"Unlock2", true}, {"cLevel", 3}}},
        // jansson reads no key with a NUL: such a member is left out, the rest kept.
        {R"({"Unlock3":true,"\u0000":"","cLevel":3})", {{"Unlock3", true}, {"cLevel", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        fs::remove(keptFile());
        writeFile(file(), c.content);
        // The trace is emptied after the set-up, so the count below covers this one opening.
        clearTrace();
        auto store = open();
        EXPECT_EQ(store.values(), c.readable);
        EXPECT_EQ(logLines(), 1u);
        EXPECT_FALSE(fs::exists(keptFile())) << "kept only when a save is about to replace it";

        // Several rows already hold Unlock2 as true. The save must happen for them too, because
        // the file still has the damaged text.
        store.setBool("Unlock2", true);
        engine::SettingValues expected = c.readable;
        expected.insert_or_assign("Unlock2", true);
        EXPECT_EQ(onDisk(), expected);
        EXPECT_EQ(readFile(keptFile()), c.content);
        clearTrace();
        // Opening the saved file without a log line shows that the damage is gone from it.
        EXPECT_EQ(open().values(), expected);
        EXPECT_EQ(logLines(), 0u);
    }
}

// A damaged key or value is pasted into the JSON text as it stands, without escaping, so value
// brings its own quotes where it needs them.
struct Damage {
    const char* what;
    std::string key;    // the member's key as written, empty: as it was
    std::string value;  // the member's value as written, empty: as it was
    std::string shown;  // the dropped key as the trace line of the log spells it
};

// What jansson refuses in a member, at the first, a middle and the last of
// the members the store writes (in sorted order): the member alone is lost.
TEST_F(KeyValueStoreTest, AnUnreadableMemberAnywhereCostsThatMemberAlone) {
    // The same five settings twice, as raw JSON to build the file from and as the values to
    // expect. They must be kept in step.
    const std::vector<std::pair<std::string, std::string>> members = {
        {"Unlock2", "true"}, {"Unlock3", "true"}, {"Unlock4", "true"}, {"Unlock5", "true"}, {"cLevel", "5"}};
    const engine::SettingValues all = {
        {"Unlock2", true}, {"Unlock3", true}, {"Unlock4", true}, {"Unlock5", true}, {"cLevel", 5}};
    const Damage damages[] = {
        {"a real too big", "", "1e400", ""},
        {"a real too small", "", "-1e400", ""},
        {"an integer of 2^70", "", "1180591620717411303424", ""},
        {"a text that is not UTF-8", "", "\"\xff\xfe\"", ""},
        {"a lone surrogate", "", R"("\ud800")", ""},
        // Shown as the JSON trace line spells the escape.
        {"a raw NUL in the key", std::string("Unl\0ock", 7), "", "Unl\\\\x00ock"},
        {"a key that is not UTF-8", "Unl\xffock", "", "Unl\\\\xffock"},
    };
    for (const auto& damage : damages) {
        // With five members these are the positions 0, 2 and 4.
        for (const size_t damaged : {size_t{0}, members.size() / 2, members.size() - 1}) {
            // The text is joined by hand, since the store would not write such content. With 1e400
            // at position 0 it begins {"Unlock2":1e400,"Unlock3":true.
            std::string text = "{";
            for (size_t i = 0; i < members.size(); ++i) {
                const bool here = i == damaged;
                const std::string key = here && !damage.key.empty() ? damage.key : members[i].first;
                const std::string value = here && !damage.value.empty() ? damage.value : members[i].second;
                text += (i == 0 ? "\"" : ",\"") + key + "\":" + value;
            }
            text += "}";
            SCOPED_TRACE(::testing::PrintToString(text));
            engine::SettingValues expected = all;
            // The expected loss goes by the original key, also when the damage is in the key and
            // the file spells it differently.
            expected.erase(members[damaged].first);
            const std::string shown = damage.shown.empty() ? members[damaged].first : damage.shown;

            fs::remove(keptFile());
            writeFile(file(), text);
            clearTrace();
            auto store = open();
            EXPECT_EQ(store.values(), expected) << damage.what;
            EXPECT_EQ(logLines(), 1u);
            // The log text is itself a string inside a JSON line, so the quotes around the key
            // appear there with a backslash before them.
            EXPECT_EQ(traceWith({R"("ev":"log")", "left out: \\\"" + shown + "\\\""}).size(), 1u)
                << "the one line names the member lost";
            // touchState is not among the five members, so this write is a change in any case and
            // makes the store save.
            store.setBool("touchState", true);
            EXPECT_EQ(readFile(keptFile()), text);
        }
    }
}

TEST_F(KeyValueStoreTest, EveryTruncationOfASoundFileKeepsTheValuesBeforeTheCut) {
    {
        auto store = open();
        store.setBool("Unlock3", true);
        store.setString("adImagePath", "NULL");
        store.setInt("cLevel", 4);
    }
    const std::string whole = readFile(file());
    // The walk below relies on this exact text: members in sorted order and no comma or brace
    // inside a value.
    ASSERT_EQ(whole, R"({"Unlock3":true,"adImagePath":"NULL","cLevel":4})");
    const engine::SettingValues all = open().values();
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(whole.substr(0, length));
        // A value stands once the comma or brace after it is in.
        engine::SettingValues before;
        // Goes through the stored values in file order and takes one more for each comma or brace
        // within the cut. A cut of 15 characters ends at true and gives nothing; at 16 the comma
        // is in and Unlock3 counts. The closing brace lies outside each cut, so cLevel is never
        // expected.
        auto next = all.begin();
        for (size_t at = 0; at < length; ++at)
            if (whole[at] == ',' || whole[at] == '}') before.insert(*next++);
        writeFile(file(), whole.substr(0, length));
        clearTrace();
        EXPECT_EQ(open().values(), before);
        EXPECT_EQ(logLines(), 1u);
    }
}

TEST_F(KeyValueStoreTest, AFileTooLargeForAPhoneIsReadOnlyAsFarAsTheBound) {
    // 5 << 20 is 5242880 characters in one value. Its closing quote lies beyond the read bound, so
    // that member is lost while Unlock2 before it is kept.
    writeFile(file(), R"({"Unlock2":true,"rulesMetaResponce":")" + std::string(5 << 20, 'x') + R"("})");
    auto store = open();
    EXPECT_EQ(store.values(), (engine::SettingValues{{"Unlock2", true}}));
    EXPECT_EQ(logLines(), 1u);
    store.setInt("cLevel", 1);
    EXPECT_EQ(onDisk(), (engine::SettingValues{{"Unlock2", true}, {"cLevel", 1}}));
    // The kept file is larger than 5 MiB, so the bound on reading does not cut short what is put
    // aside.
    EXPECT_GT(fs::file_size(keptFile()), size_t{5 << 20});
}

TEST_F(KeyValueStoreTest, OnlyTheLatestDamageIsKeptAndAStoreThatIsOnlyReadLeavesTheFileAlone) {
    writeFile(keptFile(), "older damage");
    writeFile(file(), R"({"Unlock4":true,)");
    // This store is read and dropped without a write, so both files must stay as they are.
    EXPECT_TRUE(open().getBool("Unlock4"));
    EXPECT_EQ(readFile(file()), R"({"Unlock4":true,)");
    EXPECT_EQ(readFile(keptFile()), "older damage");

    // The first write puts the damaged text aside and takes the place of the older one kept there.
    open().setInt("cLevel", 2);
    EXPECT_EQ(readFile(keptFile()), R"({"Unlock4":true,)");
    EXPECT_EQ(onDisk(), (engine::SettingValues{{"Unlock4", true}, {"cLevel", 2}}));
}

// The state a kill between writing the temporary file and renaming it leaves.
TEST_F(KeyValueStoreTest, AnUnfinishedTemporaryFileIsIgnoredAndReplaced) {
    open().setInt("cLevel", 3);
    writeFile(file().string() + ".tmp", R"({"cLev)");
    auto store = open();
    EXPECT_EQ(store.getInt("cLevel"), 3);
    EXPECT_EQ(logLines(), 0u);
    // The stale temporary file is still there at this save and must not stop it.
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
    // The hard link is a second name for the same file. A rename gives store.json a new file and
    // leaves the old bytes under this name, while rewriting in place would change both.
    fs::create_hard_link(file(), earlier);
    store.setInt("cLevel", 2);
    EXPECT_EQ(readFile(earlier), before);
    EXPECT_EQ(open().getInt("cLevel"), 2);
}

// A launch writes many keys with the values they already hold; waiting for
// the disk to take the same bytes again would only slow the frame down.
TEST_F(KeyValueStoreTest, OnlyAWriteThatChangesWhatTheFileHoldsReplacesIt) {
    // The starting file holds cLevel as the int 1, and each write is judged against that. The bool
    // true is a different value from the int 1, so it must be saved.
    const struct {
        const char* what;
        std::function<void(engine::KeyValueStore&)> write;
        bool replaced;
    } cases[] = {
        {"the same value again", [](engine::KeyValueStore& store) { store.setInt("cLevel", 1); }, false},
        {"another value", [](engine::KeyValueStore& store) { store.setInt("cLevel", 2); }, true},
        {"the same value as another type", [](engine::KeyValueStore& store) { store.setBool("cLevel", true); },
         true},
        {"a new key", [](engine::KeyValueStore& store) { store.setInt("Unlock3", 1); }, true},
        {"changed and changed back in one held frame",
         [](engine::KeyValueStore& store) {
             // While writes are held nothing is saved. When the hold ends the value is 1 again, as
             // in the file, so there is nothing to replace.
             store.holdWrites(true);
             store.setInt("cLevel", 4);
             store.setInt("cLevel", 1);
             store.holdWrites(false);
         },
         false},
    };
    for (const auto& [what, write, replaced] : cases) {
        SCOPED_TRACE(what);
        fs::remove(file());
        open().setInt("cLevel", 1);
        auto store = open();
        const fs::path earlier = writable() / "earlier.json";
        fs::create_hard_link(file(), earlier);
        write(store);
        // Two names share the file until it is replaced. After that store.json is a new file with
        // a link count of 1, so the count shows whether the write reached the disk.
        EXPECT_EQ(fs::hard_link_count(file()) == 1, replaced);
        // The second name must go, or creating the link in the next case would fail because it
        // exists.
        fs::remove(earlier);
    }
}

// The readable part of a damaged file is what the store holds, not what
// the file does: writing it again repairs the file.
TEST_F(KeyValueStoreTest, AWriteOfAValueReadFromADamagedFileStillRepairsIt) {
    writeFile(file(), R"({"Unlock4":true,)");
    // The store already holds this value from the readable part. Comparing with memory alone would
    // skip the save and leave the file broken.
    open().setBool("Unlock4", true);
    EXPECT_EQ(readFile(keptFile()), R"({"Unlock4":true,)");
    EXPECT_EQ(onDisk(), (engine::SettingValues{{"Unlock4", true}}));
    EXPECT_EQ(readFile(file()), R"({"Unlock4":true})");
}

// Two sudden ends for a process: _exit skips destructors and exit handlers, and SIGKILL cannot be
// caught at all.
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
        // The child's store gets no trace, so nothing it does is logged.
        engine::KeyValueStore store(file().string(), nullptr);
        // No hold is set on this store, so each of the six writes must be in the file when setInt
        // returns.
        for (int level = 0; level <= 5; ++level) store.setInt("cLevel", level);
        // Neither way out destroys the store, so a save left to its destructor would be lost. The
        // _exit also keeps the child from going on with the rest of the test program.
        if (GetParam() == Death::Kill) ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    // The file is read after the child has ended, and the status proves that it ended in the
    // intended way and not through a crash.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (GetParam() == Death::Kill)
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    else
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto store = open();
    EXPECT_EQ(store.getInt("cLevel"), 5);
    EXPECT_TRUE(store.getBool("Unlock2"));
    EXPECT_EQ(logLines(), 0u);
    // Whatever is left besides the engine's own settings.json must be the store file alone, with
    // no temporary or put-aside file next to it.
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
    // The folder is missing, so each save fails. The value must still read back from memory, and
    // the write is traced like any other.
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
    // Twenty saves fail for the same reason and must give one log line between them.
    for (int level = 0; level < 20; ++level) store.setInt("cLevel", level);
    EXPECT_EQ(logLines(), 1u);
    EXPECT_NE(store.unsavedReason(), "");

    fs::create_directories(folder);
    // Writing another key saves the whole store, so the cLevel of 19 that could not be saved
    // earlier reaches the disk too.
    store.setBool("Unlock2", true);
    EXPECT_EQ(store.unsavedReason(), "");
    EXPECT_EQ(engine::KeyValueStore((folder / "store.json").string(), nullptr).getInt("cLevel"), 19);

    fs::remove_all(folder);
    store.setBool("Unlock3", true);
    EXPECT_EQ(logLines(), 2u) << "a new failure after a success is news again";
}

TEST_F(KeyValueStoreTest, ASettingsFileThatIsAFolderIsReportedOnceHoweverOftenTheGameSaves) {
    fs::create_directory(file());
    clearTrace();
    auto store = open();
    store.setInt("cLevel", 0);
    const size_t afterOneSave = logLines();
    EXPECT_EQ(afterOneSave, 3u) << "damaged, not kept, not saved: one line each";
    // 49 further writes, each with a new value, must not add a log line to the first three.
    for (int level = 1; level < 50; ++level) store.setInt("cLevel", level);
    EXPECT_EQ(logLines(), afterOneSave);
    EXPECT_NE(store.unsavedReason(), "");
    EXPECT_TRUE(fs::is_directory(file()));
}

// Opening a pipe to read waits for a writer: the game would never start.
TEST_F(KeyValueStoreTest, ASettingsFileThatIsAPipeIsNeitherReadNorReplacedAndNothingWaits) {
    // If the store opened the pipe and waited, this test would hang here and not fail with a
    // message.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    clearTrace();
    auto store = open();
    EXPECT_TRUE(store.values().empty());
    for (int level = 0; level < 5; ++level) store.setInt("cLevel", level);
    EXPECT_EQ(store.getInt("cLevel"), 4);
    EXPECT_NE(store.unsavedReason(), "");
    EXPECT_EQ(logLines(), 2u) << "damaged, not saved";
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file())));
}

// Someone who can write into the folder plants a link where the save makes
// its temporary file, or where the settings file is.
TEST_F(KeyValueStoreTest, ASaveNeverWritesThroughALinkPlantedInTheFolder) {
    const fs::path outside = writable() / "elsewhere" / "precious.txt";
    fs::create_directories(outside.parent_path());
    // Two places for the link, one per round: the temporary name first and then the settings file
    // itself.
    for (const fs::path planted : {fs::path(file().string() + ".tmp"), file()}) {
        SCOPED_TRACE(planted);
        writeFile(outside, "precious");
        // The first round leaves a real settings file, which would keep the second from creating
        // its link under that name.
        fs::remove(file());
        fs::create_symlink(outside, planted);
        auto store = open();
        store.setInt("cLevel", 3);
        EXPECT_EQ(readFile(outside), "precious");
        EXPECT_FALSE(fs::is_symlink(file()));
        EXPECT_EQ(open().getInt("cLevel"), 3);
        // symlink_status does not follow links, so a link left under the temporary name would be
        // noticed even if it pointed nowhere.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file().string() + ".tmp")));
    }
}

TEST_F(KeyValueStoreTest, TextThatIsNotUtf8IsNotStored) {
    auto store = open();
    store.setString("adImagePath", "NULL");
    clearTrace();
    // Three writes are refused, for a bad value, a bad key and a NUL in a key, and each gives one
    // log line. The earlier value stays in place.
    store.setString("adImagePath", "\xff\xfe");
    store.setBool("bad\xff", true);
    // The literal is split because \02 would be read as one octal escape. Joined, it is six
    // letters, a NUL and "2", 8 bytes in all.
    store.setBool(std::string("Unlock\0"
                              "2",
                              8),
                  true);
    EXPECT_EQ(store.getString("adImagePath"), "NULL");
    EXPECT_EQ(store.values().size(), 1u);
    EXPECT_EQ(logLines(), 3u);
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
    // The trace is cleared before each write, so the comparison also shows that a write leaves no
    // second line.
    for (const auto& c : cases) {
        clearTrace();
        c.write(director().store());
        EXPECT_EQ(traceLines(), std::vector<std::string>{c.line});
    }
}

TEST_F(KeyValueStoreTest, TheEnginesStoreOutlivesARelaunch) {
    director().store().setInt("cLevel", 3);
    director().store().setBool("Unlock4", true);
    // No frame has ended since the two writes, so shutting down must save them before the new
    // engine reads the file.
    restartEngine();
    EXPECT_EQ(director().store().getInt("cLevel"), 3);
    EXPECT_TRUE(director().store().getBool("Unlock4"));
}

// The engine's store lives in the writable folder under its own name.
class EngineStoreTest : public KeyValueStoreTest {
protected:
    fs::path engineFile() const { return writable() / "settings.json"; }
    engine::SettingValues engineFileValues() const {
        return engine::parseSettingsText(readFile(engineFile())).values;
    }
};

TEST_F(EngineStoreTest, TheWritesOfOneFrameReachTheDiskTogetherAtItsEndAndAreReadAtOnce) {
    auto& store = director().store();
    // One saved value and a finished frame give the test a file whose bytes can be compared.
    store.setBool("Unlock2", true);
    director().mainLoopStep();
    const std::string before = readFile(engineFile());
    const fs::path earlier = writable() / "earlier.json";
    fs::create_hard_link(engineFile(), earlier);

    // The getters must see these values at once, while the file keeps its old bytes until the next
    // step ends the frame.
    for (int level = 0; level <= 5; ++level) store.setInt("cLevel", level);
    store.setString("adImagePath", "NULL");
    EXPECT_EQ(store.getInt("cLevel"), 5);
    EXPECT_EQ(store.getString("adImagePath"), "NULL");
    EXPECT_EQ(readFile(engineFile()), before);

    director().mainLoopStep();
    const engine::SettingValues expected{{"Unlock2", true}, {"cLevel", 5}, {"adImagePath", "NULL"}};
    EXPECT_EQ(engineFileValues(), expected);
    EXPECT_EQ(readFile(earlier), before) << "replaced, not rewritten in place";
    fs::remove(earlier);
}

TEST_F(EngineStoreTest, LeavingForTheBackgroundSavesAtOnceAndWritesThereDoNotWait) {
    auto& store = director().store();
    store.setInt("cLevel", 2);
    // Stopping must save what the frame still holds, since no main loop step follows to do it.
    // From then on a write goes straight to the file.
    director().stopAnimation();
    EXPECT_EQ(engineFileValues(), (engine::SettingValues{{"cLevel", 2}}));
    store.setInt("adData", 90);
    EXPECT_EQ(engineFileValues(), (engine::SettingValues{{"cLevel", 2}, {"adData", 90}}));

    director().startAnimation();
    store.setInt("cLevel", 3);
    // After startAnimation writes are held again, so the file still has 2 until the step below.
    EXPECT_EQ(engineFileValues().at("cLevel"), Value(2));
    director().mainLoopStep();
    EXPECT_EQ(engineFileValues().at("cLevel"), Value(3));
}

TEST_F(EngineStoreTest, ShuttingTheEngineDownSavesTheUnfinishedFrame) {
    director().store().setBool("Unlock5", true);
    // The value is still held at this point, which proves that the shutdown is what saves it.
    EXPECT_FALSE(fs::exists(engineFile()));
    restartEngine();
    EXPECT_EQ(engineFileValues(), (engine::SettingValues{{"Unlock5", true}}));
}

TEST_F(EngineStoreTest, AKillAfterTheFrameThatWroteAValueNeverLosesIt) {
    director().store().setBool("Unlock2", true);
    director().mainLoopStep();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The six values are held together and the step saves the last, 5. The 1 written
        // afterwards belongs to a frame that never ends and may be lost.
        for (int level = 0; level <= 5; ++level) director().store().setInt("cLevel", level);
        director().mainLoopStep();
        director().store().setInt("cLevel", 1);  // its frame never ends
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    clearTrace();
    // The parent's own store never saw the child's writes, so the file is read through a new one.
    // It must hold the finished frame whole, with no sign of damage.
    engine::KeyValueStore reopened(engineFile().string(), &director().trace());
    EXPECT_EQ(reopened.values(), (engine::SettingValues{{"Unlock2", true}, {"cLevel", 5}}));
    EXPECT_EQ(logLines(), 0u);
}

}  // namespace
