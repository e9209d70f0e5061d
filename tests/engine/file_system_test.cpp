/*
 * Checks how engine::FileSystem turns a resource name into a path, reads what it finds and
 * prepares a writable folder. A fixture builds a small tree of real files for each test, and
 * tables of names run against it. Later tests cover what is remembered between calls, files too
 * large to read, and the free functions readWholeFile and readUpTo, which take a path and need no
 * resource root.
 */
#include "engine/platform/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A resource folder of its own: root/<files>, with "outside.txt" beside it.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test processes that run side by side apart. The
        // remove_all below clears what a crashed run with the same name left behind.
        scratch_ =
            fs::temp_directory_path() / ("pocket-files-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(scratch_);
        // Each file holds its own relative path as its text, so a read shows which of them was
        // found. shared.png lies in three places, which lets the cases tell the search order.
        for (const char* file : {"top.txt", "shared.png", "sounds/welcome.mp3", "sounds/shared.png",
                                 "misc/shared.png", "misc/only-misc.png", "sounds/...", "deep/er/file.txt"})
            write(root() / file, file);
        write(scratch_ / "outside.txt", "outside");
        files_.setResourceRoot(root().string());
    }
    void TearDown() override { fs::remove_all(scratch_); }

    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    fs::path root() const { return scratch_ / "resources"; }

    fs::path scratch_;
    engine::FileSystem files_;
};

// One lookup: the search paths in the order they are added, the name asked for, and the file that
// must answer, with nullopt for none.
struct Resolution {
    std::vector<std::string> searchPaths;
    std::string name;
    std::optional<std::string> found;  // relative to the root
};

TEST_F(FileSystemTest, ResolvesUnderTheRootThenEachSearchPathInOrder) {
    const Resolution cases[] = {
        {{}, "top.txt", "top.txt"},
        {{}, "welcome.mp3", std::nullopt},
        {{"sounds"}, "welcome.mp3", "sounds/welcome.mp3"},
        {{"sounds"}, "sounds/welcome.mp3", "sounds/welcome.mp3"},
        {{"misc", "sounds"}, "welcome.mp3", "sounds/welcome.mp3"},
        {{"sounds/"}, "welcome.mp3", "sounds/welcome.mp3"},
        {{"deep"}, "er/file.txt", "deep/er/file.txt"},
        // the first search path that holds the name wins
        {{"misc", "sounds"}, "only-misc.png", "misc/only-misc.png"},
        // the root comes before every search path
        {{"sounds", "misc"}, "shared.png", "shared.png"},
        {{"sounds"}, "missing.mp3", std::nullopt},
        // a folder is not a file
        {{}, "sounds", std::nullopt},
        {{}, "", std::nullopt},
        // three dots are a file name, not a step up
        {{"sounds"}, "...", "sounds/..."},
        {{}, "./top.txt", "top.txt"},
    };
    for (const auto& c : cases) {
        // A new object for each case, since search paths and remembered answers would otherwise
        // carry over from the one before.
        engine::FileSystem files;
        files.setResourceRoot(root().string());
        for (const auto& path : c.searchPaths) files.addSearchPath(path);
        // The result is compared as text, so its spelling counts: "sounds/" must not leave a
        // double slash, and "./top.txt" must come back as the root plus "top.txt".
        const auto expected =
            c.found ? std::optional<std::string>((root() / *c.found).string()) : std::nullopt;
        EXPECT_EQ(files.resolve(c.name), expected) << c.name;
        EXPECT_EQ(files.exists(c.name), expected.has_value()) << c.name;
    }
}

TEST_F(FileSystemTest, NamesThatLeaveTheResourceFolderResolveToNothing) {
    files_.addSearchPath("sounds");
    // Some of these end at a real file inside the root, such as sounds/../top.txt, and are refused
    // all the same: a step up or an absolute path is enough to rule a name out.
    const std::string refused[] = {
        "../outside.txt",
        "sounds/../top.txt",
        "..",
        "sounds/../../outside.txt",
        "../resources/top.txt",
        (root() / "top.txt").string(),
        (scratch_ / "outside.txt").string(),
        "/etc/passwd",
    };
    for (const auto& name : refused) {
        EXPECT_EQ(files_.resolve(name), std::nullopt) << name;
        EXPECT_EQ(files_.readText(name), std::nullopt) << name;
    }
}

TEST_F(FileSystemTest, ReadsTheTextOfAResolvedFile) {
    files_.addSearchPath("sounds");
    EXPECT_EQ(files_.readText("welcome.mp3"), "sounds/welcome.mp3");
    // An empty file gives an empty text, which a caller can tell from the nullopt of a missing
    // one.
    write(root() / "empty.txt", "");
    EXPECT_EQ(files_.readText("empty.txt"), "");
    EXPECT_EQ(files_.readText("missing.txt"), std::nullopt);
}

// The disk is asked once per name: a file that appears or goes later is not
// seen until the root or the search paths change.
TEST_F(FileSystemTest, RemembersEachAnswerUntilTheSearchPathsChange) {
    EXPECT_EQ(files_.resolve("late.png"), std::nullopt);
    write(root() / "late.png", "late");
    EXPECT_EQ(files_.resolve("late.png"), std::nullopt) << "a missing name is remembered";
    files_.addSearchPath("misc");
    EXPECT_EQ(files_.resolve("late.png"), (root() / "late.png").string());

    const std::string top = (root() / "top.txt").string();
    EXPECT_EQ(files_.resolve("top.txt"), top);
    fs::remove(top);
    EXPECT_EQ(files_.resolve("top.txt"), top) << "a found name is remembered";
    EXPECT_EQ(files_.readText("top.txt"), std::nullopt) << "reading what has gone finds nothing";
    // Setting the same root again is enough to drop the remembered answers.
    files_.setResourceRoot(root().string());
    EXPECT_EQ(files_.resolve("top.txt"), std::nullopt);
}

TEST_F(FileSystemTest, ReadsWholeFilesWithEveryByte) {
    // The length is given because the text holds a NUL; without it the string would end after the
    // "a".
    const std::string bytes("a\0b\r\n\xff", 6);
    {
        // The inner block closes the stream, so the bytes have left its buffer before they are
        // read back.
        std::ofstream out(root() / "binary.bin", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(files_.readText("binary.bin"), bytes);
    EXPECT_EQ(engine::readWholeFile((root() / "binary.bin").string()), bytes);
    EXPECT_EQ(engine::readWholeFile((root() / "nothing.bin").string()), std::nullopt);
}

// A damaged card can show a file of gigabytes; reading it whole would end
// the game.
TEST_F(FileSystemTest, AResourceLargerThanAnyTheGameShipsIsNotRead) {
    const fs::path huge = root() / "huge.png";
    std::ofstream(huge).close();
    fs::resize_file(huge, engine::kLargestResourceFile + 1);  // sparse: no disk is used
    EXPECT_EQ(files_.readText("huge.png"), std::nullopt);
}

struct BoundedReadCase {
    const char* what;
    std::string path;
    std::size_t limit;
    std::size_t bytes;
    int error;
    bool tooLarge;
};

TEST_F(FileSystemTest, ABoundedReadStopsAtItsBoundWhateverTheFileIs) {
    write(root() / "five.txt", "12345");
    // Five bytes against limits of 6, 5 and 4: a file of exactly the limit is complete, so
    // reaching the limit is not by itself tooLarge. At 4 the first four bytes are still returned
    // beside the flag.
    const BoundedReadCase cases[] = {
        {"a file under the bound", (root() / "five.txt").string(), 6, 5, 0, false},
        {"a file at the bound", (root() / "five.txt").string(), 5, 5, 0, false},
        {"a file over the bound", (root() / "five.txt").string(), 4, 4, 0, true},
        {"a device without end", "/dev/zero", 200000, 200000, 0, true},
        {"a file that is not there", (root() / "none.txt").string(), 5, 0, ENOENT, false},
        {"a folder", root().string(), 5, 0, EISDIR, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::BoundedRead read = engine::readUpTo(c.path, c.limit);
        EXPECT_EQ(read.bytes.size(), c.bytes);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.tooLarge, c.tooLarge);
        EXPECT_EQ(read.complete(), c.error == 0 && !c.tooLarge);
    }
}

TEST_F(FileSystemTest, WritableFolderIsCreatedAndEndsWithOneSlash) {
    // "a/b" must gain a slash and "c/d/" must not gain a second. Neither parent exists beforehand,
    // so the whole chain of folders has to be made.
    for (const std::string folder : {"a/b", "c/d/"}) {
        files_.setWritableFolder((scratch_ / folder).string());
        const std::string& writable = files_.writableFolder();
        ASSERT_FALSE(writable.empty());
        EXPECT_EQ(writable.back(), '/');
        EXPECT_NE(writable.substr(writable.size() - 2), "//");
        EXPECT_TRUE(fs::is_directory(writable)) << writable;
    }
}

}  // namespace
