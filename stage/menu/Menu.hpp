// Menu: a layer of buttons (MenuItem children) that takes the touches landing on
// them.
//
// A new menu is as big as the window and sits at the window centre; like every
// layer its origin is at its position, so items are placed relative to that point.
// While on the stage it is a swallowing single-touch handler at priority -128
// (kMenuTouchPriority), so a touch on a button never reaches the levels beneath;
// a touch on no button passes on.
//
// A touch is claimed only when the menu and all its ancestors are visible, the menu
// is not already tracking a touch, and the touch lands on a visible, enabled item
// (topmost first). That item shows its pressed look; while the touch moves the
// pressed item follows it (none when off every item), and at the end the item under
// the lifted finger is released and activated. Only the end point decides: an end
// off every item fires nothing, whether or not a move came first. A cancel from the
// dispatcher releases the item without firing.
//
// touchBegan/touchMoved/touchEnded/touchCancelled are public: a modal dialog that
// swallows every touch routes them here itself. Moved and ended act on whatever
// touch they are given; the end of a touch other than the one that pressed the item
// fires the pressed item. Call-backs may remove the menu or its whole dialog; the
// menu keeps itself alive until its handler returns.
//
// The menu's opacity cascades to its items and their images (fading a menu fades
// its buttons).
//
//     auto menu = Menu::create({play, sound});
//     menu->setPosition({0, 0});
//     play->setPosition(center + Vec2(0, -100));
//     layer->addChild(menu, 1);
#pragma once

#include <initializer_list>
#include <vector>

#include "stage/input/Touch.hpp"
#include "stage/menu/MenuItem.hpp"
#include "stage/scene/Layer.hpp"

namespace stage {

inline constexpr int kMenuTouchPriority = -128;

class Menu : public Layer {
  public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <class... More>
    static Menu* create(MenuItem* first, More*... more) {
        return create({first, static_cast<MenuItem*>(more)...});
    }

    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    // The item under a touch location, topmost first (null when none).
    [[nodiscard]] MenuItem* itemForTouch(const Touch* touch);
    [[nodiscard]] MenuItem* getSelectedItem() const { return selected_.get(); }
    [[nodiscard]] bool isTrackingTouch() const { return tracking_; }

  private:
    [[nodiscard]] bool isShownOnScreen() const;
    void select(MenuItem* item);
    void reset();

    Ref<MenuItem> selected_;
    Ref<Touch> touch_;  // the touch that pressed the item
    bool tracking_ = false;
};

}  // namespace stage
