// A menu over a modal dialog.
//
// A level takes touches at priority 0 and a panel menu holds a pause button (menus
// sit at -128 and swallow the touches on their buttons). The pause button opens a
// dialog that swallows every touch at -129 and hands them to its own menu by hand,
// so while it is shown nothing beneath it sees a touch. Its resume button closes it
// from inside its own call-back.
//
// Runs headless: each tap goes through the director's touch dispatcher, then one
// frame is stepped.
#include <cstdio>
#include <functional>

#include "stage/input/TouchDispatcher.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/menu/MenuItemSprite.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/Scene.hpp"

using namespace stage;

namespace {

// A 160 x 60 button drawn as a light rectangle, darker while pressed.
MenuItemSprite* button(const char* name, Vec2 at, std::function<void()> action) {
    auto* item =
        MenuItemSprite::create(LayerColor::create({220, 220, 220, 255}, 160, 60),
                               LayerColor::create({120, 120, 120, 255}, 160, 60), [name, action](Object*) {
                                   std::printf("  button \"%s\" fired\n", name);
                                   if (action) action();
                               });
    item->setPosition(at);
    return item;
}

class LevelLayer : public Layer {
  public:
    static LevelLayer* create() { return makeAutoreleased<LevelLayer>(); }
    void onEnter() override {
        Layer::onEnter();
        registerSingleTouch(0, false);
    }
    bool touchBegan(Touch* t) override {
        std::printf("  the level got a touch at (%.0f, %.0f)\n", t->getLocation().x, t->getLocation().y);
        return true;
    }
};

class PauseDialog : public Layer {
  public:
    static PauseDialog* create() { return makeAutoreleased<PauseDialog>(); }
    bool init() override {
        if (!Layer::init()) return false;
        const Size win = Director::shared().getWinSize();
        addChild(LayerColor::create({0, 0, 0, 200}), 0);  // dims the level
        menu_ = Menu::create(button("resume", {win.width / 2, win.height / 2}, [this] { close(); }));
        menu_->setPosition({0, 0});  // items in window points
        addChild(menu_, 1);
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        registerSingleTouch(-129, true);
        std::printf("  the pause dialog opens\n");
    }
    // Every touch is claimed; the menu decides whether a button is under it.
    bool touchBegan(Touch* t) override {
        if (!touchMenu_) touchMenu_ = menu_->touchBegan(t);
        return true;
    }
    void touchMoved(Touch* t) override {
        if (touchMenu_) menu_->touchMoved(t);
    }
    void touchEnded(Touch* t) override {
        if (!touchMenu_) return;
        menu_->touchEnded(t);
        touchMenu_ = false;
    }
    // A cancelled touch fires the pressed button, as an end would.
    void touchCancelled(Touch* t) override { touchEnded(t); }

  private:
    void close() {
        std::printf("  the pause dialog closes\n");
        Director::shared().resume();
        removeFromParent();  // safe: the dispatcher keeps this dialog alive until it returns
    }

    Menu* menu_ = nullptr;
    bool touchMenu_ = false;
};

}  // namespace

int main() {
    Director& director = Director::shared();
    director.setFrameSize({1340, 640});
    const Vec2 center{670, 320};

    Scene* scene = Scene::create();
    scene->addChild(LevelLayer::create());
    Menu* panel = Menu::create(button("pause", {560, 270}, [scene] {
        scene->addChild(PauseDialog::create(), 10);
        Director::shared().pause();
    }));
    scene->addChild(panel, 1);  // a new menu sits at the window centre
    director.runWithScene(scene);
    director.step(1.0f / 60);

    TouchDispatcher& touches = director.touchDispatcher();
    auto tap = [&](const char* what, Vec2 at) {
        std::printf("tap %s\n", what);
        touches.began({{1, at}});
        touches.ended({{1, at}});
        director.step(1.0f / 60);
    };
    const Vec2 pause = center + Vec2(560, 270);

    tap("the road", {300, 200});
    tap("the pause button", pause);
    tap("the pause button again, under the dialog", pause);
    tap("the road, under the dialog", {300, 200});

    std::printf("press resume, slide off it, let go\n");
    touches.began({{1, center}});
    touches.moved({{1, center + Vec2(300, 0)}});
    touches.ended({{1, center + Vec2(300, 0)}});
    director.step(1.0f / 60);

    std::printf("press resume, the touch is cancelled\n");
    touches.began({{1, center}});
    touches.cancelled({{1, center}});
    director.step(1.0f / 60);

    tap("the road", {300, 200});
    std::printf("director paused: %s\n", director.isPaused() ? "yes" : "no");
    Director::purge();
    return 0;
}
