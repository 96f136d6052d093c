// ModalLayer: the base of every modal dialog. It dims everything beneath it, claims
// every touch before any other handler (priority -129, one ahead of the menus'
// -128) and hands touches only to its own menu, so nothing beneath a dialog ever
// reacts while it is open.
//
// A dialog builds its content in onCreateMenu(), which runs each time the dialog
// enters the stage, after its batch exists; buttons go into getMenu().
//
//     class PauseDialog : public ModalLayer {
//         void onCreateMenu() override {
//             getEveryactors()->addChild(Sprite::createWithSpriteFrameName("pause-bg.png"), 1);
//             getMenu()->addChild(look::button("back-1.png", "back-2.png", this, &PauseDialog::close));
//         }
//     };
#pragma once

#include "menus/ElseScene.hpp"
#include "stage/menu/Menu.hpp"

class ModalLayer : public ElseScene {
  public:
    static constexpr int kTouchPriority = stage::kMenuTouchPriority - 1;
    static constexpr int kMenuZ = 900;
    static constexpr stage::Color4B kDim{0, 0, 0, 200};

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    // Fires the pressed item, as an ended touch does: a system cancel must not eat
    // the player's press.
    void touchCancelled(stage::Touch* touch) override;

    [[nodiscard]] virtual stage::Menu* getMenu() const { return menu_.get(); }
    virtual void setMenu(stage::Menu* menu) { menu_ = menu; }
    [[nodiscard]] virtual bool getTouchMenu() const { return touchMenu_; }
    virtual void setTouchMenu(bool tracking) { touchMenu_ = tracking; }
    virtual void onCreateMenu() = 0;

    // The dimming layer over the whole window, under the dialog's content.
    void createBackground();

  private:
    void routeEnd(stage::Touch* touch);

    stage::Ref<stage::Menu> menu_;
    bool touchMenu_ = false;
};
