/*
 * Checks that pictures decoded through a pass come out the same as pictures decoded one by one,
 * whatever the number of worker threads. Files are added, the pass is closed, and decodes are
 * taken by path or in turn; asking a decode for its result finishes it on the asking thread if no
 * worker has done so. The later tests destroy a pass with work still open, and there the order in
 * which pool, pass and taken decodes end is what matters.
 */
#include "engine/platform/decode_pass.h"

#include <gtest/gtest.h>

#include <latch>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "tests/support/test_pictures.h"

namespace {

using testsupport::kBroken;
using testsupport::kGreen;
using testsupport::kRedOverBlue;

engine::PictureFile fileOf(const char* name) {
    const std::string path = std::string(POCKET_TEST_DATA_DIR) + "/" + name;
    std::string bytes = engine::readWholeFile(path).value_or("");
    // The span points into `bytes`, so the count has to be taken before the string is moved into
    // the result. Each claimed pixel is then put down as four bytes, so 100 pixels give 400.
    const auto pixels =
        engine::claimedPixels(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return {path, engine::stampOf(path), std::move(bytes), 4 * pixels, false};
}

engine::PngDecoding decodedAlone(const engine::PictureFile& file) {
    return engine::decodePngQuietly(
        std::span(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()), file.path);
}

void expectSame(const engine::PngDecoding& ahead, const engine::PngDecoding& alone) {
    EXPECT_EQ(ahead.complaint, alone.complaint);
    // Stops the helper when just one side has a picture, so the comparisons below never
    // dereference an empty optional. With both empty, the complaint is all there is to compare.
    ASSERT_EQ(ahead.picture.has_value(), alone.picture.has_value());
    if (!alone.picture) return;
    EXPECT_EQ(ahead.picture->width, alone.picture->width);
    EXPECT_EQ(ahead.picture->height, alone.picture->height);
    EXPECT_EQ(ahead.picture->opaque, alone.picture->opaque);
    EXPECT_EQ(ahead.picture->rgba, alone.picture->rgba);
}

// The parameter is the number of worker threads. With 0 nothing is decoded ahead, and the results
// must still be the same.
class DecodePassTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DecodePassTest, DecodesEachFileAsADecodeOnItsOwnAndHandsEachOutOnce) {
    // The broken file stands between two good ones, to show that its failure stays its own and
    // that it keeps its place in the order.
    const std::vector<const char*> names{kRedOverBlue, kBroken, kGreen};
    engine::WorkerPool workers(GetParam());
    engine::DecodePass pass(workers);
    for (const char* name : names) pass.add(fileOf(name));
    pass.close();

    // Takes the file that was added last, so taking by path cannot depend on the order of adding.
    const auto green = pass.take(fileOf(kGreen).path);
    ASSERT_NE(green, nullptr);
    expectSame(green->result(), decodedAlone(fileOf(kGreen)));
    EXPECT_FALSE(pass.has(green->file().path));
    EXPECT_EQ(pass.take(green->file().path), nullptr) << "taken once";
    EXPECT_FALSE(pass.over()) << "two are not taken";

    std::vector<std::string> rest;
    pass.takeEach([&](engine::PictureDecode& decode) {
        rest.push_back(decode.file().path);
        expectSame(decode.result(), decodedAlone(decode.file()));
    });
    EXPECT_EQ(rest, (std::vector<std::string>{fileOf(kRedOverBlue).path, fileOf(kBroken).path}))
        << "in the order they came";
    EXPECT_TRUE(pass.over());
}

INSTANTIATE_TEST_SUITE_P(Workers, DecodePassTest, ::testing::Values(0, 1, 3));

TEST(DecodePass, WithNoWorkerDecodesOnlyWhatIsTakenAndOnTheTakersThread) {
    engine::WorkerPool none(0);
    engine::DecodePass pass(none);
    pass.add(fileOf(kGreen));
    pass.add(fileOf(kRedOverBlue));
    pass.close();
    const auto green = pass.take(fileOf(kGreen).path);
    ASSERT_NE(green, nullptr);
    // Taking does not decode. The call to result() does, which is why done() changes between the
    // two checks.
    EXPECT_FALSE(green->done());
    EXPECT_TRUE(green->result().picture);
    EXPECT_TRUE(green->done());
    const auto red = pass.take(fileOf(kRedOverBlue).path);
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->done()) << "nothing decoded what nobody asked for";
}

TEST(DecodePass, GoneWhileItsWorkersDecodeWhatNobodyTookEndsCleanly) {
    engine::WorkerPool workers(3);
    // Declared after the pool, so it is destroyed first, possibly while the workers are still busy
    // with its files. The test passes if it ends without a crash or a hang.
    engine::DecodePass pass(workers);
    for (const char* name : {kRedOverBlue, kBroken, kGreen}) pass.add(fileOf(name));
    pass.close();
}

TEST(DecodePass, GoesWithoutWaitingForAJobThePoolHasNotBegun) {
    // Declared before the pool so that it outlives the pool's thread, which waits on it.
    std::latch passGone(1);
    engine::WorkerPool workers(1);
    ASSERT_EQ(workers.threads(), 1u);
    workers.run([&] { passGone.wait(); });  // the pool's one thread, busy until the pass has gone
    {
        engine::DecodePass pass(workers);
        pass.add(fileOf(kGreen));
        pass.close();
        const auto green = pass.take(fileOf(kGreen).path);
        // Not an ASSERT, which would leave the test before count_down() and keep the pool's thread
        // waiting on the latch.
        EXPECT_NE(green, nullptr);
        // The one worker is blocked, so this decode has to happen on the test's own thread.
        if (green) expectSame(green->result(), decodedAlone(fileOf(kGreen)));
    }
    // Comes after the pass is destroyed. A destructor that waited for its queued job would never
    // get here, because the job cannot begin before the latch opens.
    passGone.count_down();
}

TEST(PictureDecode, StoppedEndsWithNoPictureAndSaysWhy) {
    engine::PictureDecode decode(fileOf(kGreen));
    decode.stop();
    EXPECT_FALSE(decode.result().picture);
    EXPECT_NE(decode.result().complaint.find("stopped"), std::string::npos) << decode.result().complaint;
}

TEST(DecodePass, GoneLeavesWhatWasTakenToBeDecodedByItsTaker) {
    std::shared_ptr<engine::PictureDecode> green;
    {
        engine::WorkerPool none(0);
        engine::DecodePass pass(none);
        pass.add(fileOf(kGreen));
        // Shared ownership lets the decode outlive both the pass and the pool, which end with this
        // block.
        green = pass.take(fileOf(kGreen).path);
    }
    ASSERT_NE(green, nullptr);
    expectSame(green->result(), decodedAlone(fileOf(kGreen)));
}

}  // namespace
