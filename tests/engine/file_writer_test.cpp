/*
 * Checks engine::replaceFile and engine::createNewFile against a real folder in which something
 * already sits under the name to be written. Each table row plants a file, a link or nothing, the
 * call runs, and the test then looks at the returned errno value, the file outside the folder and
 * the list of names left inside. The outside file is the witness: its text changes if a write ever
 * follows a link.
 */
#include "engine/platform/file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as "", so comparing with a non-empty text also proves that
// the file is there.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder the game writes into, and a file outside it that a planted link
// points at.
class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = testsupport::freshScratchFolder("file-writer");
        fs::create_directories(folder());
        writeFile(outside(), "someone else's");
    }
    void TearDown() override { fs::remove_all(scratch_); }

public:  // for the cases' planting
    fs::path folder() const { return scratch_ / "writable"; }
    fs::path target() const { return folder() / "settings.json"; }
    // The link and stale-file cases plant at this name, so they test something just as long as it
    // is the temporary name replaceFile uses for target().
    fs::path temporary() const { return folder() / "settings.json.tmp"; }
    fs::path outside() const { return scratch_ / "outside.txt"; }

    // The order of a directory_iterator is unspecified, so the names are sorted before they are
    // compared.
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path scratch_;
};

struct PlantedCase {
    const char* what;
    std::function<void(const FileWriterTest&)> plant;
};

TEST_F(FileWriterTest, AReplaceNeverWritesThroughALinkAndLeavesNoTemporaryFile) {
    const auto linkAt = [this](const fs::path& name) { fs::create_symlink(outside(), name); };
    const PlantedCase cases[] = {
        {"nothing there", [](auto&) {}},
        {"an older file", [](auto& t) { writeFile(t.target(), "old"); }},
        {"a link as the file", [&](auto& t) { linkAt(t.target()); }},
        {"a link as the temporary file", [&](auto& t) { linkAt(t.temporary()); }},
        {"links under both names",
         [&](auto& t) {
             linkAt(t.target());
             linkAt(t.temporary());
         }},
        {"a stale temporary file", [](auto& t) { writeFile(t.temporary(), R"({"cLev)"); }},
        {"a dangling link as the temporary file",
         [](auto& t) { fs::create_symlink(t.folder() / "nowhere", t.temporary()); }},
    };
    // Both ways of syncing must keep the same promises, so all seven cases run twice, 14 runs in
    // all.
    for (const auto& sync : {engine::WriteSync::ToDisk, engine::WriteSync::Cached}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // The folder is rebuilt for each case, so that nothing planted or written before can
            // decide this one. The outside file stays as SetUp wrote it.
            fs::remove_all(folder());
            fs::create_directories(folder());
            c.plant(*this);
            EXPECT_EQ(engine::replaceFile(target(), "new", sync), 0);
            EXPECT_EQ(readFile(outside()), "someone else's");
            // readFile follows links, so the text alone could not show whether the name is now a
            // file of its own or still a link.
            EXPECT_FALSE(fs::is_symlink(target()));
            EXPECT_EQ(readFile(target()), "new");
            EXPECT_EQ(namesInFolder(), std::vector<std::string>{"settings.json"});
        }
    }
}

TEST_F(FileWriterTest, ANewFileTakesNoNameThatIsAlreadyThereNotEvenADanglingLink) {
    const PlantedCase cases[] = {
        {"a file", [](auto& t) { writeFile(t.target(), "kept"); }},
        {"a link", [](auto& t) { fs::create_symlink(t.outside(), t.target()); }},
        {"a dangling link", [](auto& t) { fs::create_symlink(t.folder() / "nowhere", t.target()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder());
        fs::create_directories(folder());
        c.plant(*this);
        // symlink_status looks at the link itself. A status that followed it would report a
        // dangling link as not found.
        const auto before = fs::symlink_status(target()).type();
        EXPECT_EQ(engine::createNewFile(target(), "new", engine::WriteSync::ToDisk), EEXIST);
        EXPECT_EQ(fs::symlink_status(target()).type(), before);
        EXPECT_EQ(readFile(outside()), "someone else's");
        // Opening the dangling link to create a file would have made its target, "nowhere".
        EXPECT_FALSE(fs::exists(folder() / "nowhere"));
        EXPECT_EQ(namesInFolder(), std::vector<std::string>{"settings.json"});
    }
    // The last case leaves its dangling link behind; remove takes away the link itself, and the
    // freed name can then be created.
    fs::remove(target());
    EXPECT_EQ(engine::createNewFile(target(), "new", engine::WriteSync::Cached), 0);
    EXPECT_EQ(readFile(target()), "new");
}

// Renaming over a folder, a pipe or a device would destroy it, and opening
// a pipe to write would wait for a reader forever.
TEST_F(FileWriterTest, AFolderOrAPipeUnderTheNameIsRefusedAndStays) {
    fs::create_directory(target());
    // The two refusals have different reasons: EISDIR for the folder, EINVAL for the pipe.
    EXPECT_EQ(engine::replaceFile(target(), "new", engine::WriteSync::ToDisk), EISDIR);
    EXPECT_TRUE(fs::is_directory(target()));
    fs::remove(target());
    ASSERT_EQ(::mkfifo(target().c_str(), 0600), 0);
    EXPECT_EQ(engine::replaceFile(target(), "new", engine::WriteSync::ToDisk), EINVAL);
    EXPECT_TRUE(fs::is_fifo(target()));
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"settings.json"});
}

TEST_F(FileWriterTest, AFolderThatIsNotThereGivesItsReasonAndLeavesNothing) {
    // The parent "gone" does not exist, and the empty folder at the end shows that neither call
    // makes it.
    const fs::path missing = folder() / "gone" / "settings.json";
    EXPECT_EQ(engine::replaceFile(missing, "new", engine::WriteSync::ToDisk), ENOENT);
    EXPECT_EQ(engine::createNewFile(missing, "new", engine::WriteSync::ToDisk), ENOENT);
    EXPECT_TRUE(namesInFolder().empty());
}

}  // namespace
