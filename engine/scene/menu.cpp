/*
 * Turns touches into button presses. A menu registers one touch listener when built; a touch that
 * begins on an item is claimed and the item remembered in active_, moves switch its highlight, and
 * the release activates it if it is still the item hit. An item shows one of two child sprites,
 * chosen afresh whenever a picture or the highlight changes.
 */
#include "engine/scene/menu.h"

#include <utility>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"

namespace engine {

namespace {

// Images cover the item's content rectangle.
void replaceImage(Node& item, std::shared_ptr<Sprite>& slot, std::shared_ptr<Sprite> sprite) {
    // This has to come before the slot is overwritten, which would lose the pointer the old
    // picture is removed by.
    if (slot) item.removeChild(slot.get());
    slot = std::move(sprite);
    if (!slot) return;
    slot->setAnchorPoint({0, 0});
    slot->setPosition(0, 0);
    item.addChild(slot);
}

}  // namespace

std::shared_ptr<MenuItemImage> MenuItemImage::create(std::string_view normal, std::string_view pressed,
                                                     Callback onPress) {
    auto item = std::make_shared<MenuItemImage>();
    item->setAnchorPoint({0.5f, 0.5f});
    item->onPress_ = std::move(onPress);
    item->setNormalImage(Sprite::create(normal));
    if (!pressed.empty()) item->setPressedImage(Sprite::create(pressed));
    return item;
}

void MenuItemImage::setNormalImage(std::shared_ptr<Sprite> sprite) {
    replaceImage(*this, normal_, std::move(sprite));
    // The normal picture alone sets the size, and with it the touch area; a pressed picture of
    // another size changes neither.
    setContentSize(normal_ ? normal_->contentSize() : Size{});
    // A new sprite brings its own visible flag, so the current state is applied again.
    setHighlighted(highlighted_);
}

void MenuItemImage::setPressedImage(std::shared_ptr<Sprite> sprite) {
    replaceImage(*this, pressed_, std::move(sprite));
    setHighlighted(highlighted_);
}

void MenuItemImage::setHighlighted(bool pressed) {
    highlighted_ = pressed;
    // Without a pressed picture the button keeps its normal face rather than vanish.
    const bool showPressed = pressed && pressed_ && pressed_->texture();
    if (normal_) normal_->setVisible(!showPressed);
    if (pressed_) pressed_->setVisible(showPressed);
}

void MenuItemImage::activate() {
    if (!enabled_ || !onPress_) return;
    auto callback = onPress_;  // the callback may replace this item's own
    callback(this);
}

std::shared_ptr<Menu> Menu::create() {
    auto menu = std::make_shared<Menu>();
    menu->init();
    return menu;
}

std::shared_ptr<Menu> Menu::createWithItem(std::shared_ptr<MenuItemImage> item) {
    auto menu = create();
    if (item) menu->addChild(std::move(item));
    return menu;
}

Menu::Menu() {
    listen();
}

// The listener dies with this node (its destructor removes it), so `this`
// is alive whenever a handler runs.
void Menu::listen() {
    listener_ = std::make_shared<TouchListener>();
    listener_->swallowTouches = true;
    listener_->onBegan = [this](Touch& touch) {
        if (!enabled_ || !visibleInTree()) return false;
        MenuItemImage* item = itemAt(touch.location());
        if (!item) return false;
        item->setHighlighted(true);
        active_ = std::static_pointer_cast<MenuItemImage>(item->shared_from_this());
        return true;
    };
    listener_->onMoved = [this](Touch& touch) {
        // Sliding off the item drops the pressed look and sliding back restores it; the touch
        // stays with this item throughout.
        if (auto item = active_.lock()) item->setHighlighted(itemAt(touch.location()) == item.get());
    };
    listener_->onEnded = [this](Touch& touch) {
        // active_ is emptied before the callback runs, and the locked pointer keeps the item alive
        // even if the callback removes it.
        auto item = std::exchange(active_, {}).lock();
        if (!item) return;
        item->setHighlighted(false);
        // Hit testing again means an item hidden, disabled or covered by another since the press
        // is not activated.
        if (itemAt(touch.location()) == item.get()) item->activate();
    };
    listener_->onCancelled = [this](Touch&) {
        if (auto item = std::exchange(active_, {}).lock()) item->setHighlighted(false);
    };
    Director::get().events().addTouchListener(listener_, this);
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
    // Item boxes are in the menu's space, so the point is converted once for all of them.
    const Vec2 local = convertToNodeSpace(world);
    const auto& items = children();
    // Children come in draw order, so walking backwards finds the topmost of overlapping items
    // first.
    for (auto child = items.rbegin(); child != items.rend(); ++child) {
        auto* item = dynamic_cast<MenuItemImage*>(child->get());
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::visibleInTree() const {
    for (const Node* node = this; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace engine
