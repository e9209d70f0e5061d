#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace desktop {

// Plays the app's Java side on the desktop. It keeps the photo the game
// saves, remembers whether a banner would show and, when told a banner
// height, answers the banner request as the ad network would.
class StandInJavaSide : public engine::JavaTransport {
public:
    // With a height, "loadAdMobBanner" is answered with "returnFromBanner"
    // carrying it; without one, nothing is ever answered.
    explicit StandInJavaSide(std::optional<int> bannerReplyPixels = std::nullopt);

    bool send(const std::string& text) override;
    // Hands the queued answers to the game. The host calls it once a frame,
    // so an answer never arrives inside the send that caused it.
    void deliverPending();

    bool isBannerShowing() const { return bannerShowing_; }
    std::optional<int> bannerReplyPixels() const { return bannerReplyPixels_; }

private:
    void savePhoto() const;

    std::optional<int> bannerReplyPixels_;
    bool bannerShowing_ = false;
    std::vector<std::string> pending_;
};

}  // namespace desktop
