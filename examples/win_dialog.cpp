// A dialog over a level: the one a level opens when it is won.
//
// The dialog dims the level and fades in; while it is shown it claims every touch
// (priority -129, swallowing) so nothing beneath it sees one, and the back key
// closes it. It knows nothing of the level: what its buttons do comes in as
// call-backs, so the level decides what "next" and "again" mean.
//
// Runs headless: taps go through the director's touch dispatcher, the back key
// through its keypad dispatcher; the exit code says whether every step did its job.
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "stage/actions/FadeIn.hpp"
#include "stage/input/KeypadDispatcher.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/menu/MenuItemSprite.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/Scene.hpp"

using namespace stage;

namespace {

class WinDialog : public Layer {
  public:
    static WinDialog* create(std::function<void()> next, std::function<void()> again) {
        auto* dialog = makeAutoreleased<WinDialog>();
        dialog->next_ = std::move(next);
        dialog->again_ = std::move(again);
        return dialog;
    }
    bool init() override {
        if (!Layer::init()) return false;
        LayerColor* dim = LayerColor::create({0, 0, 0, 160});
        dim->setOpacity(0);
        dim->runAction(FadeIn::create(0.3f));
        addChild(dim, 0);
        const auto button = [](Color4B color, Vec2 at, std::function<void()> action) {
            auto* item =
                MenuItemSprite::create(LayerColor::create(color, 200, 80), LayerColor::create(color, 200, 80),
                                       [action](Object*) { action(); });
            item->setPosition(at);
            return item;
        };
        menu_ = Menu::create({button({90, 200, 90, 255}, {150, 0}, [this] { close(next_); }),
                              button({230, 160, 60, 255}, {-150, 0}, [this] { close(again_); })});
        addChild(menu_, 1);  // a new menu sits at the window centre
        setKeypadEnabled(true);
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        registerSingleTouch(-129, true);
    }
    bool touchBegan(Touch* t) override {
        pressed_ = menu_->touchBegan(t);
        return true;  // claimed even off the buttons: the level beneath waits
    }
    void touchEnded(Touch* t) override {
        if (pressed_) menu_->touchEnded(t);
        pressed_ = false;
    }
    void touchCancelled(Touch* t) override {
        if (pressed_) menu_->touchCancelled(t);
        pressed_ = false;
    }
    void keyBackClicked() override { close(nullptr); }

  private:
    // Goes first, then does what was asked: the call-back may replace the scene.
    void close(const std::function<void()>& then) {
        const Ref<WinDialog> self(this);
        removeFromParent();
        if (then) then();
    }

    Menu* menu_ = nullptr;
    bool pressed_ = false;
    std::function<void()> next_, again_;
};

class Level : public Layer {
  public:
    static Level* create() { return makeAutoreleased<Level>(); }
    void onEnter() override {
        Layer::onEnter();
        registerSingleTouch(0, false);
    }
    bool touchBegan(Touch*) override {
        ++touches;
        return true;
    }
    void win() {
        getParent()->addChild(WinDialog::create([this] { log += "next "; }, [this] { log += "again "; }), 10);
    }
    int touches = 0;
    std::string log;
};

}  // namespace

int main() {
    Director& director = Director::shared();
    director.setFrameSize({1340, 640});
    Scene* scene = Scene::create();
    Level* level = Level::create();
    scene->addChild(level);
    director.runWithScene(scene);
    director.step(1.0f / 60);

    TouchDispatcher& touches = director.touchDispatcher();
    const auto tap = [&](Vec2 at) {
        touches.began({{1, at}});
        touches.ended({{1, at}});
        director.step(1.0f / 60);
    };
    const Vec2 next{670 + 150, 320}, again{670 - 150, 320}, road{100, 100};
    bool ok = true;
    const auto expect = [&](bool fact, const char* what) {
        std::printf("%s %s\n", fact ? "  yes:" : "  NO: ", what);
        ok = ok && fact;
    };

    tap(road);
    expect(level->touches == 1, "the level takes a tap on the road");
    level->win();
    director.step(1.0f / 60);
    tap(road);
    expect(level->touches == 1, "with the dialog shown, a tap on the road reaches nobody");
    tap(again);
    expect(level->log == "again " && scene->getChildrenCount() == 1,
           "\"again\" closes the dialog and says so");
    level->win();
    director.step(1.0f / 60);
    director.keypadDispatcher().backClicked();
    director.step(1.0f / 60);
    expect(scene->getChildrenCount() == 1 && level->log == "again ",
           "the back key closes it, choosing nothing");
    level->win();
    director.step(1.0f / 60);
    tap(next);
    expect(level->log == "again next ", "\"next\" closes it and says so");

    Director::purge();
    return ok ? 0 : 1;
}
