// MenuItemToggle: a button that steps through a list of sub-items (for example
// "sound on" / "sound off"), showing one at a time. Activating it moves to the next
// sub-item (wrapping) before its call-back runs, so the call-back already sees the
// new index. Its size, and so its hit area, is the shown sub-item's; the shown
// sub-item sits at the toggle's centre and mirrors its pressed and enabled states.
//
//     auto sound = MenuItemToggle::create(this, &MainLayer::soundCallback,
//                                         {MenuItemSprite::create(on, onPressed),
//                                          MenuItemSprite::create(off, offPressed)});
//     sound->setSelectedIndex(muted ? 1 : 0);
#pragma once

#include <initializer_list>
#include <vector>

#include "stage/menu/MenuItem.hpp"

namespace stage {

class MenuItemToggle : public MenuItem {
  public:
    static MenuItemToggle* create(std::initializer_list<MenuItem*> items);
    static MenuItemToggle* create(Callback callback, std::initializer_list<MenuItem*> items);
    template <class T>
    static MenuItemToggle* create(T* target, void (T::*selector)(Object*),
                                  std::initializer_list<MenuItem*> items) {
        MenuItemToggle* toggle = create(items);
        if (toggle) toggle->setCallback(target, selector);
        return toggle;
    }

    bool init(const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    [[nodiscard]] const std::vector<Ref<MenuItem>>& getSubItems() const { return items_; }
    [[nodiscard]] std::size_t getSelectedIndex() const { return index_; }
    // An index past the end is ignored.
    void setSelectedIndex(std::size_t index);
    [[nodiscard]] MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void cleanup() override;

  private:
    void show(MenuItem* item);

    std::vector<Ref<MenuItem>> items_;
    std::size_t index_ = 0;
    MenuItem* shown_ = nullptr;
};

}  // namespace stage
