/*
 * Exercises the layer classes a game screen is built on: the touch gate, the scene fades, and the
 * banner squeeze with the ad requests around it. The tests put banner state into the director's
 * store, call the layer, and read the outcome from its scale, from the store or from the messages
 * to Java in the engine's trace. SetUp has to run first, because it provides the running scene, an
 * emptied trace and the view whose height the squeeze is worked out from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/app/NDKHelper.h"
#include "game/chain/loadAd.h"
#include "tests/support/headless_engine.h"

namespace {

// A screen with nothing of its own, to reach the chain's protected state.
class ChainLayer : public loadAd {
public:
    using loadBanner::bannerLayer;
};

class SceneChain : public testsupport::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        useScreen(1080, 720);
        auto scene = engine::Scene::create();
        layer = std::make_shared<ChainLayer>();
        ASSERT_TRUE(layer->init());
        scene->addChild(layer);
        director().runWithScene(scene);
        // Drops whatever was traced while the scene was set up, so sent() sees only what a test
        // itself causes.
        clearTrace();
    }
    // ExactFit scales each axis on its own: 1080x720 over 960x640 gives 1080 / 960 = 720 / 640 =
    // 1.125 pixels per design unit.
    void useScreen(float width, float height) {
        director().setView(engine::View::create("test", {width, height}));
        director().view()->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
    }
    std::vector<std::string> sent() const {
        std::vector<std::string> names;
        for (const auto& line : traceWith({"\"ev\":\"toJava\""})) {
            // 23 is the length of the searched text, so the name starts right after its opening
            // quote. Every toJava line must carry this key.
            const auto at = line.find("\"calling_method_name\":\"") + 23;
            names.push_back(line.substr(at, line.find('"', at) - at));
        }
        return names;
    }
    // Plays the part of an arrived banner: the flag under "scaleY" says its height is known, and
    // "adData" holds that height in pixels.
    void bannerArrived(int pixels) {
        director().store().setBool("scaleY", true);
        director().store().setInt("adData", pixels);
    }

    std::shared_ptr<ChainLayer> layer;
};

TEST_F(SceneChain, TouchGateOpensOnAFreshStoreAndWithEveryNewScreen) {
    EXPECT_TRUE(layer->isSceneTouchEnable());
    layer->disableSceneTouch();
    EXPECT_FALSE(layer->isSceneTouchEnable());
    // The default is the opposite of the expected value, here and below, so a key that was never
    // written fails the test.
    EXPECT_FALSE(director().store().getBool("touchState", true));
    const auto next = std::make_shared<ChainLayer>();
    EXPECT_TRUE(layer->isSceneTouchEnable()) << "constructing a screen reopens the gate";
    layer->disableSceneTouch();
    layer->enableSceneTouch();
    EXPECT_TRUE(director().store().getBool("touchState", false));
}

TEST_F(SceneChain, BothSceneChangesFadeForHalfASecond) {
    using Change = void (Animations::*)(std::shared_ptr<engine::Scene>);
    for (Change change : {&Animations::runScene, &Animations::runWithInterScene}) {
        auto target = engine::Scene::create();
        // The pointer is moved into the call, so the raw address is kept to recognise the scene
        // later.
        const engine::Scene* raw = target.get();
        (layer.get()->*change)(std::move(target));
        const double asked = director().time();
        int frames = 0;
        // The limit of 100 frames ends the loop if the new scene never takes over.
        while (director().runningScene() != raw && frames < 100) {
            director().advanceFrames(1);
            ++frames;
            EXPECT_TRUE(director().runningScene() == raw || director().isInTransition());
        }
        EXPECT_NEAR(director().time() - asked, 0.5, 1e-6);
    }
}

struct Squeeze {
    int banner;
    int screen;
    float scale;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Squeeze;
// it makes a failed case readable.
void PrintTo(const Squeeze& s, std::ostream* os) {
    *os << "banner " << s.banner << " of " << s.screen;
}

class SqueezeFormula : public ::testing::TestWithParam<Squeeze> {};

// The scale is 1 - banner / screen, as in 1 - 90 / 720 = 0.875, but only for a banner above 0 and
// below the screen height. Anything else gives 1, including a screen height of 0, which would
// otherwise be a divisor.
TEST_P(SqueezeFormula, LeavesTheBannerFreeOrTheLayerWhole) {
    EXPECT_NEAR(loadBanner::squeezeFor(GetParam().banner, GetParam().screen), GetParam().scale, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Heights, SqueezeFormula,
                         ::testing::Values(Squeeze{90, 720, 0.875f}, Squeeze{100, 800, 0.875f},
                                           Squeeze{0, 720, 1.0f}, Squeeze{-50, 720, 1.0f},
                                           Squeeze{90, 0, 1.0f}, Squeeze{90, -720, 1.0f},
                                           Squeeze{720, 720, 1.0f}, Squeeze{900, 720, 1.0f},
                                           Squeeze{719, 720, 1.0f / 720}));

// The width follows the height at 1.5 to 1, the shape of the design area. At 1200 pixels the scale
// is 1200 / 640 = 1.875, and 640 * 1.875 gives 1200 back. Without a view the height is 0.
TEST_F(SceneChain, ScreenHeightIsTheDesignHeightInDevicePixels) {
    EXPECT_EQ(loadBanner::screenHeightPixels(), 720);
    for (const float height : {640.0f, 800.0f, 1080.0f, 1200.0f, 1536.0f}) {
        useScreen(height * 1.5f, height);
        EXPECT_EQ(loadBanner::screenHeightPixels(), static_cast<int>(height));
    }
    director().setView(nullptr);
    EXPECT_EQ(loadBanner::screenHeightPixels(), 0);
}

TEST_F(SceneChain, KnownBannerSqueezesTheLayerTowardsTheBottomAndShowsTheAd) {
    bannerArrived(90);
    layer->setSceneScale(layer.get());
    EXPECT_FLOAT_EQ(layer->scaleY(), 0.875f);
    EXPECT_FLOAT_EQ(layer->scaleX(), 1.0f);
    EXPECT_EQ(layer->anchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(sent(), std::vector<std::string>{"showAd"});
    // The top of the design area now ends where the banner begins.
    const engine::Vec2 top = layer->convertToWorldSpace({0, 640});
    // The layer's top is at 640 * 0.875 = 560, which is 80 units below the design top; times 1.125
    // that is 90 pixels, counted downwards from the screen's top.
    EXPECT_NEAR(director().view()->convertToPixels(top).y, 90, 0.5);
}

TEST_F(SceneChain, SqueezeThatWouldFlattenOrFlipKeepsTheLayerWhole) {
    for (const int banner : {0, 720, 5000}) {
        bannerArrived(banner);
        // Starts from a wrong scale, so the 1.0 below must have been written by setSceneScale.
        layer->setScaleY(0.5f);
        layer->setSceneScale(layer.get());
        EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f) << banner;
    }
    director().setView(nullptr);
    bannerArrived(90);
    layer->setSceneScale(layer.get());
    EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f) << "no screen";
}

// The store has no banner height here, so setSceneScale takes its other branch: "bannerAllowed"
// decides whether it asks Java for a banner and remembers the layer, or does nothing.
TEST_F(SceneChain, WithoutABannerSqueezeRequestsOneOnlyWhereBannersAreAllowed) {
    layer->setSceneScale(layer.get());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(layer->bannerLayer, nullptr);
    EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);

    director().store().setBool("bannerAllowed", true);
    layer->setSceneScale(layer.get());
    EXPECT_EQ(sent(), std::vector<std::string>{"loadAdMobBanner"});
    EXPECT_EQ(layer->bannerLayer, layer.get());
    EXPECT_EQ(traceWith({R"("calling_method_params":{"bundleid":"loadADMob"})"}).size(), 1u);
}

// The selector list is static and outlives the fixture, so it is emptied before and after. Only
// the "bannerSel" group may go; other groups must survive a banner request.
TEST_F(SceneChain, BannerRequestClearsItsRegistryGroup) {
    NDKHelper::selectorList.clear();
    NDKHelper::AddSelector(
        "bannerSel", "x", [](engine::Node*, void*) {}, nullptr);
    NDKHelper::AddSelector(
        "keep", "y", [](engine::Node*, void*) {}, nullptr);
    layer->loadBannerAd(layer.get());
    ASSERT_EQ(NDKHelper::selectorList.size(), 1u);
    EXPECT_EQ(NDKHelper::selectorList.front().group, "keep");
    NDKHelper::selectorList.clear();
}

// The same call does two jobs: with no known height it requests a banner, and once the height is
// stored it squeezes and shows the ad. Unlike setSceneScale, it requests without "bannerAllowed"
// being set.
TEST_F(SceneChain, LoadBannerAdSqueezesOnceTheBannerIsKnown) {
    layer->loadBannerAd(layer.get());
    EXPECT_EQ(layer->bannerLayer, layer.get());
    bannerArrived(90);
    layer->loadBannerAd(layer.get());
    EXPECT_FLOAT_EQ(layer->scaleY(), 0.875f);
    EXPECT_EQ(sent(), (std::vector<std::string>{"loadAdMobBanner", "showAd"}));
}

TEST_F(SceneChain, InterstitialRequestKeepsItsReferencesWhenJavaIgnoresIt) {
    NDKHelper::selectorList.clear();
    NDKHelper::AddSelector(
        "AdSelectors", "x", [](engine::Node*, void*) {}, nullptr);
    // The layer is handed a raw pointer, so the test keeps the menu alive itself.
    auto menu = engine::Node::create();
    layer->loadInterAd(layer.get(), menu.get());
    EXPECT_EQ(layer->interAdLayer(), layer.get());
    EXPECT_EQ(layer->interAdMenu(), menu.get());
    EXPECT_TRUE(NDKHelper::selectorList.empty());
    // Matching up to both closing braces shows that the message has no further parameters.
    EXPECT_EQ(
        traceWith(
            {R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"})
            .size(),
        1u);
}

}  // namespace
