// MenuItemSprite: a button drawn by image nodes: a normal one, a pressed one shown
// while the item is held, and an optional one shown while it is disabled (without
// it a disabled item shows its normal image). The images are children of the item,
// anchored at their bottom-left corner on the item's origin; the item's size is the
// normal image's. Use two separate nodes even when the pressed picture is the same.
//
//     auto play = MenuItemSprite::create(Sprite::createWithSpriteFrameName("play.png"),
//                                        Sprite::createWithSpriteFrameName("play.png"),
//                                        this, &MainLayer::playCallback);
//     play->getNormalImage()->runAction(RepeatForever::create(pulse));
//     menu->addChild(play);
#pragma once

#include "stage/menu/MenuItem.hpp"

namespace stage {

class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (T::*selector)(Object*)) {
        return create(normal, selected, nullptr, target, selector);
    }
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target,
                                  void (T::*selector)(Object*)) {
        MenuItemSprite* item = create(normal, selected, disabled);
        if (item) item->setCallback(target, selector);
        return item;
    }

    bool init(Node* normal, Node* selected, Node* disabled);

    [[nodiscard]] Node* getNormalImage() const { return normal_.get(); }
    [[nodiscard]] Node* getSelectedImage() const { return selected_.get(); }
    [[nodiscard]] Node* getDisabledImage() const { return disabled_.get(); }
    // The item's size follows the normal image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void replaceImage(Ref<Node>& slot, Node* image);
    void updateImages();

    Ref<Node> normal_;
    Ref<Node> selected_;
    Ref<Node> disabled_;
};

}  // namespace stage
