#include "engine/platform/disk_syncer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class DiskSyncerTest : public ::testing::Test {
protected:
    void SetUp() override { scratch_ = testsupport::freshScratchFolder("disk-syncer"); }
    void TearDown() override { fs::remove_all(scratch_); }

public:  // for the cases' making
    fs::path target() const { return scratch_ / "settings.json"; }

private:
    fs::path scratch_;
};

struct SyncCase {
    const char* what;
    std::function<void(const DiskSyncerTest&)> make;
    int error;
};

// Whatever stands at the name, the sync ends and says how it went; a pipe
// there must not hold the thread, nor its owner's wait, forever.
TEST_F(DiskSyncerTest, EachSyncEndsAndItsOutcomeIsToldOnce) {
    const SyncCase cases[] = {
        {"a file", [](const DiskSyncerTest& t) { std::ofstream(t.target()) << "{}"; }, 0},
        {"nothing", [](const DiskSyncerTest&) {}, ENOENT},
        {"a pipe", [](const DiskSyncerTest& t) { ASSERT_EQ(::mkfifo(t.target().c_str(), 0600), 0); }, EINVAL},
        {"a link", [](const DiskSyncerTest& t) { fs::create_symlink("elsewhere", t.target()); }, ELOOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(target());
        c.make(*this);
        engine::DiskSyncer syncer(target().string());
        syncer.syncSoon();
        EXPECT_EQ(syncer.wait(), c.error);
        EXPECT_EQ(syncer.wait(), 0) << "told once";
        syncer.syncSoon();
        syncer.syncSoon();
        EXPECT_EQ(syncer.wait(), c.error) << "asked again";
    }
}

TEST_F(DiskSyncerTest, WaitingWithNothingAskedReturnsAtOnce) {
    engine::DiskSyncer syncer(target().string());
    EXPECT_EQ(syncer.wait(), 0);
}

// Its owner goes right after asking: the sync still runs, and nothing is
// left running.
TEST_F(DiskSyncerTest, DestroyedWithASyncAskedItFinishesItFirst) {
    for (int round = 0; round < 20; ++round) {
        std::ofstream(target()) << round;
        engine::DiskSyncer(target().string()).syncSoon();
    }
    EXPECT_TRUE(fs::exists(target()));
}

}  // namespace
