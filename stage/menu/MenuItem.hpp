// MenuItem: a button inside a Menu. It has a tag (read from the sender in the
// call-back), an enabled flag and a selected (pressed) state; activating it calls
// its call-back with the item as the sender.
//
// The call-back is a member function of a target object, which the item keeps
// alive, or a std::function. Both are dropped when the item is cleaned up (removed
// with clean-up, or its scene ends), which also breaks the cycle of a layer that
// owns the menu and is the target of its items. An item without a call-back is
// still enabled: it takes the touch, and tapping it does nothing.
//
//     auto item = MenuItemSprite::create(normal, pressed, this, &PanelLayer::skipCallback);
//     item->setTag(7);
//     void PanelLayer::skipCallback(Object* sender) { int tag = static_cast<Node*>(sender)->getTag(); }
//
// The item's anchor is its centre. The Menu hit-tests (0, 0, content size) in the
// item's own space, so scale and rotation count.
#pragma once

#include <functional>

#include "stage/scene/Node.hpp"

namespace stage {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Object* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    template <class T>
    static MenuItem* create(T* target, void (T::*selector)(Object*)) {
        MenuItem* item = create();
        item->setCallback(target, selector);
        return item;
    }

    MenuItem();
    bool init() override;

    template <class T>
    void setCallback(T* target, void (T::*selector)(Object*)) {
        target_ = target;
        callback_ =
            target ? Callback([target, selector](Object* sender) { (target->*selector)(sender); }) : nullptr;
    }
    void setCallback(Callback callback);
    [[nodiscard]] bool hasCallback() const { return static_cast<bool>(callback_); }

    // Calls the call-back with this item as the sender (nothing when disabled). The
    // call-back may remove the item, its menu or the whole dialog.
    virtual void activate();
    // Shows the pressed look; the menu calls it while a touch is on the item.
    virtual void selected();
    virtual void unselected();
    [[nodiscard]] bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Whether `world` (a touch location) falls on the item: inside (0, 0, content
    // size) in the item's own space.
    [[nodiscard]] bool containsWorldPoint(Vec2 world) const;

    void cleanup() override;

  private:
    Ref<Object> target_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace stage
