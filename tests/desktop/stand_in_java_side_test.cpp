#include "desktop/stand_in_java_side.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_engine.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSavePhoto = R"({"calling_method_name":"savePhoto"})";
constexpr const char* kLoadBanner =
    R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})";

// The stream is a temporary, so the file is closed and its text written out when the statement
// ends, before a test sends its message. An existing file is replaced.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty string, so comparing with real text also proves that the file
// is there.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class StandInJavaSideTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        director().bridge().setReceiver([this](const std::string& text) { received.push_back(text); });
    }

    // Through the bridge, as the game sends.
    void send(const std::shared_ptr<desktop::StandInJavaSide>& java, const std::string& text) {
        director().bridge().setTransport(java);
        // Success here means only that the transport took the text; the malformed messages below
        // are expected to pass this check too.
        EXPECT_TRUE(director().bridge().sendToJava(text));
    }

    fs::path gallery() const { return writable() / "gallery"; }
    fs::path photo() const { return writable() / "GalleryImageName.png"; }

    std::vector<std::string> received;
};

// The number goes on from what is already in the folder: photo-0001 is taken, so the two saves
// become 0002 and 0003. The picture is copied, not moved.
TEST_F(StandInJavaSideTest, SavePhotoCopiesIntoTheGalleryUnderANewNameEachTime) {
    auto java = std::make_shared<desktop::StandInJavaSide>();
    writeFile(gallery() / "photo-0001.png", "kept");
    writeFile(photo(), "first");
    send(java, kSavePhoto);
    writeFile(photo(), "second");
    send(java, kSavePhoto);

    EXPECT_EQ(readFile(gallery() / "photo-0001.png"), "kept") << "an earlier photo is never overwritten";
    EXPECT_EQ(readFile(gallery() / "photo-0002.png"), "first");
    EXPECT_EQ(readFile(gallery() / "photo-0003.png"), "second");
    EXPECT_EQ(readFile(photo()), "second") << "the game's own file stays";
}

// Links planted in the writable folder: as the gallery, as the next
// photo's name, or as the photo itself.
TEST_F(StandInJavaSideTest, SavePhotoNeverReadsOrWritesThroughAPlantedLink) {
    auto java = std::make_shared<desktop::StandInJavaSide>();
    const fs::path elsewhere = writable() / "elsewhere";
    const fs::path precious = elsewhere / "precious.png";
    writeFile(precious, "precious");

    fs::create_directory_symlink(elsewhere, gallery());
    writeFile(photo(), "photo");
    send(java, kSavePhoto);
    // The link's target must still hold just the one file it had, so nothing was saved through the
    // linked gallery.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(elsewhere), {}), std::vector<fs::path>{precious});
    // This removes the link itself and leaves the folder it points to, which the next steps still
    // use.
    fs::remove(gallery());

    fs::create_directories(gallery());
    fs::create_symlink(precious, gallery() / "photo-0001.png");
    send(java, kSavePhoto);
    EXPECT_EQ(readFile(precious), "precious");
    EXPECT_EQ(readFile(gallery() / "photo-0002.png"), "photo") << "the linked name is skipped";

    fs::remove(photo());
    fs::create_symlink(precious, photo());
    send(java, kSavePhoto);
    EXPECT_FALSE(fs::exists(gallery() / "photo-0003.png")) << "a linked photo is no photo of the game's";
    // The three sends leave one log line each, whether a photo was saved or not.
    EXPECT_EQ(traceWith({"\"ev\":\"log\"", "savePhoto"}).size(), 3u);
}

TEST_F(StandInJavaSideTest, SavePhotoWithoutAPictureSavesNothing) {
    auto java = std::make_shared<desktop::StandInJavaSide>();
    send(java, kSavePhoto);
    EXPECT_FALSE(fs::exists(gallery() / "photo-0001.png"));
    EXPECT_EQ(traceWith({"\"ev\":\"log\"", "savePhoto"}).size(), 1u);
}

// An answer given inside the send would enter the game's receiver while its own call is still
// running. The request is therefore only noted, and deliverPending() sends the height, 90, as text
// in bundleid and then forgets it.
TEST_F(StandInJavaSideTest, BannerRequestIsAnsweredOnTheNextDeliveryNeverInsideTheSend) {
    auto java = std::make_shared<desktop::StandInJavaSide>(90);
    send(java, kLoadBanner);
    EXPECT_TRUE(received.empty());
    java->deliverPending();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0],
              R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})");
    java->deliverPending();
    EXPECT_EQ(received.size(), 1u) << "an answer is delivered once";
}

TEST_F(StandInJavaSideTest, WithoutABannerHeightNothingIsAnswered) {
    auto java = std::make_shared<desktop::StandInJavaSide>();
    send(java, kLoadBanner);
    java->deliverPending();
    EXPECT_TRUE(received.empty());
}

// The interstitial request in between must leave the banner as it is.
TEST_F(StandInJavaSideTest, TheBannerShowsFromShowAdUntilHideAd) {
    auto java = std::make_shared<desktop::StandInJavaSide>();
    EXPECT_FALSE(java->isBannerShowing());
    send(java, R"({"calling_method_name":"showAd"})");
    EXPECT_TRUE(java->isBannerShowing());
    send(java, R"({"calling_method_name":"requestAdMobInterstitial"})");
    EXPECT_TRUE(java->isBannerShowing());
    send(java, R"({"calling_method_name":"hideAd"})");
    EXPECT_FALSE(java->isBannerShowing());
}

// The picture and the banner height are there so that a message accepted by mistake would leave a
// trace: a gallery folder or an answer. The texts include valid JSON of the wrong shape, such as
// an array or a number for the method name, and a savePhoto that lacks its closing brace.
TEST_F(StandInJavaSideTest, MalformedMessagesChangeNothing) {
    auto java = std::make_shared<desktop::StandInJavaSide>(90);
    writeFile(photo(), "picture");
    for (const char* text :
         {"", "not json", "[\"savePhoto\"]", "{}", R"({"calling_method_name":5})",
          R"({"calling_method_params":{"bundleid":"1"}})", "{\"calling_method_name\":\"savePhoto\""}) {
        send(java, text);
    }
    java->deliverPending();
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(java->isBannerShowing());
    EXPECT_FALSE(fs::exists(gallery()));
}

}  // namespace
