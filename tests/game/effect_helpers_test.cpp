/*
 * Runs the game's animation helpers on one sprite in a headless engine and checks what the sprite
 * shows over time. The pulse, the reset and the numbered-picture animation are each started
 * through the helper, the director's clock is moved by hand, and then scale, colour, picture and
 * the number of running actions are read back. The helper node sits in the running scene as the
 * sprite's parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/basic_actions.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/chain/Animations.h"
#include "tests/support/headless_engine.h"

namespace {

// Pictures 0.png, 1.png and 2.png under "frames/".
class EffectHelpers : public testsupport::HeadlessEngine {
protected:
    std::string resourceRoot() const override { return std::string(POCKET_TEST_DATA_DIR) + "/frontend"; }

    void SetUp() override {
        HeadlessEngine::SetUp();
        // Fixes the frame at 1/30 s, so the 0.1 s pictures below last 3 frames each and frame
        // counts can stand for time.
        director().setAnimationInterval(1.0 / 30);
        auto scene = engine::Scene::create();
        helpers = std::make_shared<Animations>();
        sprite = engine::Sprite::create("frames/0.png");
        scene->addChild(helpers);
        helpers->addChild(sprite);
        director().runWithScene(scene);
    }
    // The picture shown after each of `frames` frames.
    std::vector<std::string> picturesOver(int frames) {
        // Repeats in a row are folded into one, so the list holds the changes of picture and not
        // one entry for each frame.
        std::vector<std::string> shown;
        for (int k = 0; k < frames; ++k) {
            director().advanceFrames(1);
            if (shown.empty() || shown.back() != sprite->pictureFile())
                shown.push_back(sprite->pictureFile());
        }
        return shown;
    }

    std::shared_ptr<Animations> helpers;
    std::shared_ptr<engine::Sprite> sprite;
};

TEST_F(EffectHelpers, PulseGrowsRestsAndShrinksBackEvery1Point2Seconds) {
    // The full cycle of 1.2 s is four times the 0.3 s passed in.
    helpers->scaleUpDown(sprite.get(), 0.3f, 1.1f, 1.0f);
    struct Sample {
        double at;
        float scale;
    };
    // Half way through the cycle the grow has landed; at its end the shrink.
    for (const Sample sample : {Sample{0.6, 1.1f}, Sample{1.2, 1.0f}, Sample{1.8, 1.1f}, Sample{2.4, 1.0f}}) {
        // Advances by what is left to the sample's time, so an overshoot in one step does not add
        // to the next.
        director().advanceSeconds(sample.at - director().time());
        EXPECT_NEAR(sprite->scaleX(), sample.scale, 1e-3) << sample.at;
        EXPECT_FLOAT_EQ(sprite->scaleX(), sprite->scaleY());
    }
    EXPECT_EQ(sprite->runningActionCount(), 1u);
}

TEST_F(EffectHelpers, ResetEndsEveryPulseAndUndoesScaleAndTint) {
    helpers->scaleUpDown(sprite.get(), 0.3f, 1.1f, 1.0f);
    // Started twice on purpose: the reset has to end both pulses, not just the latest.
    helpers->scaleUpDown(sprite.get(), 0.3f, 1.1f, 1.0f);
    EXPECT_EQ(sprite->runningActionCount(), 2u) << "a second pulse runs beside the first";
    director().advanceSeconds(0.5);
    sprite->setColor({10, 20, 30});
    helpers->reSetNode(sprite.get());
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    EXPECT_FLOAT_EQ(sprite->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->scaleY(), 1.0f);
    EXPECT_EQ(sprite->color(), (engine::Color3{255, 255, 255}));
    // A pulse that had survived the reset would have changed the scale again within this second.
    director().advanceSeconds(1);
    EXPECT_FLOAT_EQ(sprite->scaleX(), 1.0f);
}

TEST_F(EffectHelpers, ResetOfAStillNodeStillRestoresIt) {
    // No action is running here, so the restoring cannot depend on there being something to stop.
    sprite->setScale(0.4f);
    sprite->setColor({0, 0, 0});
    helpers->reSetNode(sprite.get());
    EXPECT_FLOAT_EQ(sprite->scaleX(), 1.0f);
    EXPECT_EQ(sprite->color(), (engine::Color3{255, 255, 255}));
}

TEST_F(EffectHelpers, FrameAnimationShowsNumberedPicturesInEitherDirection) {
    helpers->playAnimation(sprite.get(), 3, "frames/", 0.1f, 1, true);
    // Three pictures of 3 frames take 9 of the 12 frames; the animation then ends and the last
    // picture stays.
    EXPECT_EQ(picturesOver(12), (std::vector<std::string>{"frames/2.png", "frames/1.png", "frames/0.png"}));

    helpers->playAnimation(sprite.get(), 3, "frames/", 0.1f, 2, false);
    // Two rounds of three pictures take 18 frames, so 20 leave room for a third round to show up
    // if one ran.
    EXPECT_EQ(picturesOver(20), (std::vector<std::string>{"frames/0.png", "frames/1.png", "frames/2.png",
                                                          "frames/0.png", "frames/1.png", "frames/2.png"}));
}

TEST_F(EffectHelpers, EndlessFrameAnimationKeepsCycling) {
    // Minus one as unsigned is the largest count, which the helper treats as endless. 30 s is
    // about 100 rounds of 0.3 s.
    helpers->playAnimation(sprite.get(), 3, "frames/", 0.1f, static_cast<unsigned>(-1), false);
    director().advanceSeconds(30);
    EXPECT_EQ(sprite->runningActionCount(), 1u);
    // Three frames are one picture's time, and one change falls among them, hence two names.
    EXPECT_EQ(picturesOver(3).size(), 2u) << "still turning over";
}

TEST_F(EffectHelpers, FramelessAnimationRunsAndEndsEvenWhenEndless) {
    // With no pictures an endless run has nothing to repeat: the action is gone within two frames
    // and the sprite keeps its picture.
    helpers->playAnimation(sprite.get(), 0, "frames/", 0.1f, static_cast<unsigned>(-1), false);
    director().advanceFrames(2);
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    EXPECT_EQ(sprite->pictureFile(), "frames/0.png");
}

}  // namespace
