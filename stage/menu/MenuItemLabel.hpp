// MenuItemLabel: a button made of a label (or any node with a content size). The
// label is a child anchored at its bottom-left corner on the item's origin and the
// item's size is the label's, so a blank label with dimensions makes an invisible
// touch area of that size. Pressing it changes nothing on screen; a disabled item
// shows its label in grey.
//
//     auto area = MenuItemLabel::create(Label::create(" ", "Arial", 40, {180, 180},
//                                                     TextHAlign::Center, TextVAlign::Center),
//                                       this, &ModalLayer::storeCallback);
#pragma once

#include "stage/menu/MenuItem.hpp"

namespace stage {

class MenuItemLabel : public MenuItem {
  public:
    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, Callback callback);
    template <class T>
    static MenuItemLabel* create(Node* label, T* target, void (T::*selector)(Object*)) {
        MenuItemLabel* item = create(label);
        if (item) item->setCallback(target, selector);
        return item;
    }

    bool init(Node* label);

    [[nodiscard]] Node* getLabel() const { return label_.get(); }
    void setLabel(Node* label);
    // Takes the label's size again (after its text changed).
    void updateSize();

    void setEnabled(bool enabled) override;

  private:
    Ref<Node> label_;
    Color3B enabledColor_;
};

}  // namespace stage
