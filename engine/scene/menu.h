#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace engine {

class TouchListener;

// A button made of two pictures. The press callback fires on a release that
// lands inside the item.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage* item)>;
    static std::shared_ptr<MenuItemImage> create(std::string_view normal, std::string_view pressed,
                                                 Callback onPress);

    void setNormalImage(std::shared_ptr<Sprite> sprite);
    void setPressedImage(std::shared_ptr<Sprite> sprite);
    Sprite* normalImage() const { return normal_.get(); }
    Sprite* pressedImage() const { return pressed_.get(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    void setHighlighted(bool pressed);
    void activate();

private:
    std::shared_ptr<Sprite> normal_;
    std::shared_ptr<Sprite> pressed_;
    Callback onPress_;
    bool enabled_ = true;
    bool highlighted_ = false;
};

// Holds menu items. While visible (with all its ancestors) and enabled it
// claims and swallows a touch that lands on one of its items, so the layers
// under it never see that touch.
class Menu : public Layer {
public:
    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> createWithItem(std::shared_ptr<MenuItemImage> item);
    Menu();
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

private:
    void listen();
    MenuItemImage* itemAt(Vec2 world) const;
    bool visibleInTree() const;

    bool enabled_ = true;
    // The item a claimed touch went down on; weak, since a callback may remove it.
    std::weak_ptr<MenuItemImage> active_;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine
