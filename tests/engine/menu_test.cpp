/*
 * Sends synthetic touches through the director's event dispatcher and checks whether the menu or
 * the layer behind it takes them. The fixture stacks a menu over a background whose listener
 * claims what reaches it, so a tap shows up either in presses or in backgroundTouches. The tests
 * then change visibility, enabled state, position or the press callback and read those two
 * counters or the visible picture. The scene has to be running before touches are sent, which
 * SetUp takes care of.
 */
#include "engine/scene/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/platform/texture_cache.h"
#include "tests/support/headless_engine.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

std::shared_ptr<engine::Sprite> picture(int width, int height, const std::string& name) {
    auto texture = std::make_shared<engine::Texture>();
    texture->path = name;
    texture->width = width;
    texture->height = height;
    // The cast comes first so that the whole product is computed in std::size_t. A 100x50 picture
    // gets 20000 bytes, four per pixel, and the fill value 255 makes it opaque white.
    texture->rgba =
        engine::PixelBytes::copyOf(std::vector<std::uint8_t>(std::size_t(width) * height * 4, 255));
    auto sprite = engine::Sprite::create();
    sprite->setTexture(texture, name);
    return sprite;
}

// A background layer that claims every touch, and over it a layer holding a
// menu with one 100x50 item centred at (200, 100): its box is 150..250 by 75..125.
class MenuTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        director().setView(engine::View::create("thisGame"));
        auto scene = engine::Scene::create();
        auto background = engine::Layer::create();
        auto listener = std::make_shared<engine::TouchListener>();
        // Returning true claims the touch. The count therefore tells how many touches the menu let
        // through.
        listener->onBegan = [this](engine::Touch&) {
            ++backgroundTouches;
            return true;
        };
        director().events().addTouchListener(listener, background.get());
        scene->addChild(background);

        auto holder = engine::Layer::create();
        front = holder.get();
        scene->addChild(holder);
        // The callback looks up onPress through the fixture at the time of the press, so a test
        // can assign a new onPress after SetUp has built the item.
        auto madeItem = engine::MenuItemImage::create("", "", [this](engine::MenuItemImage*) { onPress(); });
        madeItem->setNormalImage(picture(100, 50, "normal.png"));
        madeItem->setPressedImage(picture(100, 50, "pressed.png"));
        madeItem->setPosition(200, 100);
        // The fixture keeps plain pointers only. Once SetUp returns, the scene tree is what keeps
        // these nodes alive, so item, menu and front must not be used after their node has been
        // removed.
        item = madeItem.get();
        auto madeMenu = engine::Menu::createWithItem(madeItem);
        menu = madeMenu.get();
        front->addChild(madeMenu);
        director().runWithScene(scene);
    }

    void touch(TouchPhase phase, Vec2 at) { director().events().dispatchTouch(phase, 1, at); }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    // Checks both pictures, so a state where the two are shown at once does not count as pressed.
    bool showsPressed() const {
        return item->pressedImage()->isVisible() && !item->normalImage()->isVisible();
    }

    std::function<void()> onPress = [this] { ++presses; };
    int presses = 0;
    int backgroundTouches = 0;
    engine::Node* front = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItemImage* item = nullptr;
};

TEST_F(MenuTest, ItemIsAsLargeAsItsNormalPicture) {
    EXPECT_EQ(item->contentSize(), engine::Size(100, 50));
    EXPECT_EQ(item->boundingBox(), engine::Rect(150, 75, 100, 50));
}

TEST_F(MenuTest, SwallowsATouchOnItsItemOnly) {
    tap({200, 100});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(backgroundTouches, 0);
    // The last two points lie just one unit outside the box: 149 is left of the edge at 150, and
    // 126 is above the edge at 125.
    for (const Vec2 miss : {Vec2{400, 400}, Vec2{149, 100}, Vec2{200, 126}}) tap(miss);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(backgroundTouches, 3);
}

TEST_F(MenuTest, HiddenOrDisabledMenuLetsTheTouchThrough) {
    const struct {
        const char* what;
        std::function<void()> apply;
    } cases[] = {
        {"menu hidden", [this] { menu->setVisible(false); }},
        {"a parent hidden", [this] { front->setVisible(false); }},
        {"menu disabled", [this] { menu->setEnabled(false); }},
        {"item disabled", [this] { item->setEnabled(false); }},
        {"item hidden", [this] { item->setVisible(false); }},
    };
    // The cases share one fixture, so all five switches are turned back on before each. Otherwise
    // the menu hidden by the first case would make the later ones pass whatever their own switch
    // did.
    for (const auto& c : cases) {
        menu->setVisible(true);
        front->setVisible(true);
        menu->setEnabled(true);
        item->setEnabled(true);
        item->setVisible(true);
        c.apply();
        presses = backgroundTouches = 0;
        tap({200, 100});
        EXPECT_EQ(presses, 0) << c.what;
        EXPECT_EQ(backgroundTouches, 1) << c.what;
    }
}

TEST_F(MenuTest, HighlightsWhilePressedInsideTheItem) {
    EXPECT_FALSE(showsPressed());
    touch(TouchPhase::Began, {200, 100});
    EXPECT_TRUE(showsPressed());
    // The highlight follows the finger: it goes when the touch leaves the box and returns when the
    // touch comes back. The press depends on where the touch ends, so the detour does not cancel
    // it.
    touch(TouchPhase::Moved, {400, 400});
    EXPECT_FALSE(showsPressed());
    touch(TouchPhase::Moved, {210, 110});
    EXPECT_TRUE(showsPressed());
    touch(TouchPhase::Ended, {210, 110});
    EXPECT_FALSE(showsPressed());
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, ReleaseOutsideOrCancelFiresNothing) {
    for (const auto phase : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        touch(TouchPhase::Began, {200, 100});
        touch(TouchPhase::Moved, {400, 400});
        // The cancelled touch is reported at the item's centre, so it is the phase and not the
        // position that must hold back the press.
        touch(phase, phase == TouchPhase::Ended ? Vec2{400, 400} : Vec2{200, 100});
        EXPECT_FALSE(showsPressed());
    }
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(backgroundTouches, 0) << "the menu claimed both touches";
}

TEST_F(MenuTest, HitsItemsInTheMenusOwnSpace) {
    // Moving the layer shifts the item's centre to (300, 150) in the world. The old spot (200,
    // 100) is now (100, 50) inside the layer, left of the box that starts at 150.
    front->setPosition(100, 50);
    tap({200, 100});
    EXPECT_EQ(presses, 0);
    tap({300, 150});
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, PressMayRemoveTheMenu) {
    onPress = [this] {
        ++presses;
        front->removeAllChildren();  // frees the menu and the item being pressed
    };
    tap({200, 100});
    EXPECT_EQ(presses, 1);
    // The one listener left is the background's, so the menu's own went away with it and the next
    // tap falls through.
    EXPECT_EQ(director().events().touchListenerCount(), 1u);
    tap({200, 100});
    EXPECT_EQ(backgroundTouches, 1);
}

TEST_F(MenuTest, ItemWithoutAPressedPictureKeepsItsNormalFace) {
    auto plain = engine::MenuItemImage::create("", "", nullptr);
    plain->setNormalImage(picture(40, 30, "normal.png"));
    plain->setHighlighted(true);
    EXPECT_TRUE(plain->normalImage()->isVisible());
    EXPECT_EQ(plain->pressedImage(), nullptr);
    plain->activate();  // no callback: nothing happens
}

TEST_F(MenuTest, MissingPicturesGiveAnEmptyItem) {
    auto broken = engine::MenuItemImage::create("no-such.png", "no-such-either.png", nullptr);
    EXPECT_EQ(broken->contentSize(), engine::Size());
    broken->setHighlighted(true);
    // The pressed picture object exists here, unlike in the test above, but has nothing to show,
    // so highlighting must not bring it up.
    EXPECT_FALSE(broken->pressedImage()->isVisible());
}

}  // namespace
