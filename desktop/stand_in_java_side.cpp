/*
 * Plays the part of the Java side on the desktop: it takes the JSON messages the game sends, acts
 * on a few method names and ignores the rest. A photo is saved at once, within send, while the
 * banner's answer is only queued there and reaches the game through the bridge when deliverPending
 * runs. The queue and the banner flag are what one call leaves for later ones.
 */
#include "desktop/stand_in_java_side.h"

#include <jansson.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/file_system.h"
#include "engine/platform/file_writer.h"

namespace desktop {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGalleryPicture = "GalleryImageName.png";
constexpr int kMaxPhotos = 100000;

struct JsonDeleter {
    void operator()(json_t* json) const { json_decref(json); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

std::string methodName(const std::string& text) {
    json_error_t error;
    JsonPtr message(json_loads(text.c_str(), 0, &error));
    // The name points into the message's own memory, so it is copied into the returned string
    // before the message is released. Text that is not JSON, or a name that is not a string, ends
    // as null here.
    const char* name =
        message ? json_string_value(json_object_get(message.get(), "calling_method_name")) : nullptr;
    if (!name) engine::log("stand-in Java side: no method name in %s", text.c_str());
    return name ? name : "";
}

// The height travels as a string, not a number: 90 gives "bundleid":"90" inside
// calling_method_params.
std::string bannerReply(int pixels) {
    JsonPtr reply(json_pack("{s:s, s:{s:s}}", "calling_method_name", "returnFromBanner",
                            "calling_method_params", "bundleid", std::to_string(pixels).c_str()));
    // json_dumps hands over malloc'ed text, which must go back through free, not delete.
    std::unique_ptr<char, decltype(&std::free)> text(json_dumps(reply.get(), JSON_COMPACT), &std::free);
    return text ? text.get() : "";
}

// Four digits are a minimum: 7 gives photo-0007.png, 12345 gives photo-12345.png.
std::string photoName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "photo-%04d.png", number);
    return name;
}

}  // namespace

StandInJavaSide::StandInJavaSide(std::optional<int> bannerReplyPixels)
    : bannerReplyPixels_(bannerReplyPixels) {}

bool StandInJavaSide::send(const std::string& text) {
    const std::string name = methodName(text);
    if (name == "savePhoto") {
        savePhoto();
    } else if (name == "showAd") {
        bannerShowing_ = true;
    } else if (name == "hideAd") {
        bannerShowing_ = false;
    } else if (name == "loadAdMobBanner" && bannerReplyPixels_) {
        pending_.push_back(bannerReply(*bannerReplyPixels_));
    }
    return true;
}

void StandInJavaSide::deliverPending() {
    // Answers to messages sent while delivering wait for the next frame.
    auto answers = std::move(pending_);
    // A moved-from vector is not promised to be empty, and new answers may be queued during the
    // loop below.
    pending_.clear();
    for (const auto& answer : answers) engine::Director::get().bridge().deliverFromJava(answer);
}

void StandInJavaSide::savePhoto() const {
    const fs::path writable = engine::Director::get().files().writableFolder();
    const fs::path picture = writable / kGalleryPicture;
    const fs::path gallery = writable / "gallery";
    std::error_code error;
    // Links are not followed either way: one planted in the writable folder
    // must not make the gallery read or write a file elsewhere.
    const bool isFile = fs::is_regular_file(fs::symlink_status(picture, error));
    const auto photo =
        isFile ? engine::readUpTo(picture, engine::kLargestResourceFile) : engine::BoundedRead{};
    if (!isFile || !photo.complete()) {
        engine::log("savePhoto: no photo at %s", picture.c_str());
        return;
    }
    if (fs::is_symlink(fs::symlink_status(gallery, error))) {
        engine::log("savePhoto: %s is a link, not a folder of ours; the photo is not saved", gallery.c_str());
        return;
    }
    fs::create_directories(gallery, error);
    int refused = 0;
    for (int number = 1; number <= kMaxPhotos; ++number) {
        const fs::path target = gallery / photoName(number);
        // A new name each time, so a photo is never overwritten.
        refused = engine::createNewFile(target, photo.bytes, engine::WriteSync::ToDisk);
        if (refused == 0) {
            engine::log("savePhoto: saved %s", target.c_str());
            return;
        }
        // Only a taken name is worth another number: with photo-0001.png and photo-0002.png there,
        // the third try succeeds. Other errors end the search and are logged below.
        if (refused != EEXIST) break;
    }
    engine::log("savePhoto: cannot save %s into %s: %s", picture.c_str(), gallery.c_str(),
                std::strerror(refused));
}

}  // namespace desktop
