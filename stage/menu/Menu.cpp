#include "stage/menu/Menu.hpp"

#include "stage/input/Touch.hpp"
#include "stage/scene/Director.hpp"

namespace stage {

Menu* Menu::create() {
    return makeAutoreleased<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return makeAutoreleased<Menu>(std::vector<MenuItem*>(items));
}

bool Menu::init() {
    if (!Layer::init()) return false;
    const Size win = Director::shared().getWinSize();
    setPosition({win.width / 2, win.height / 2});
    setCascadeOpacityEnabled(true);
    return true;
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!init()) return false;
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    registerSingleTouch(kMenuTouchPriority, true);
}

void Menu::onExit() {
    reset();  // a touch held while the menu goes away fires nothing later
    Layer::onExit();
}

bool Menu::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) {
    if (!touch) return nullptr;
    sortChildren();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->getLocation()))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (item) item->selected();
}

void Menu::reset() {
    select(nullptr);
    touch_ = nullptr;
    tracking_ = false;
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    touch_ = touch;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_) return;
    select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch) {
    // The call-back may remove this menu, its dialog or the whole scene.
    const Ref<Menu> self(this);
    // Where the finger lifts decides, not the last move: a platform may send none
    // between a press on a button and a lift far off it. Another touch handed over by
    // a dialog that routes by hand fires the pressed item, as the dialogs expect.
    if (tracking_ && touch == touch_.get()) select(itemForTouch(touch));
    const Ref<MenuItem> item = selected_;
    reset();
    // Only an item still in this menu fires: one removed meanwhile is gone.
    if (item && item->getParent() == this) item->activate();
}

void Menu::touchCancelled(Touch* touch) {
    const Ref<Menu> self(this);
    reset();
}

}  // namespace stage
