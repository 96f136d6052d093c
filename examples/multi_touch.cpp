// A pinch through the touch dispatcher.
//
// A multi-touch layer scales a picture by how much the distance between two held
// fingers changed. Each finger moves in its own event, as platforms report them;
// every move event still lists all held fingers, and the one standing still has
// its previous location caught up (zero delta), so the ratio of the distances is
// right whichever finger moved. A third finger lands on a button: the menu takes
// and swallows it, and the pinch never sees it.
//
// Runs headless: events go through the director's touch dispatcher, one frame is
// stepped after each.
#include <cstdio>

#include "stage/input/TouchDispatcher.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/menu/MenuItemSprite.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/Scene.hpp"

using namespace stage;

namespace {

class PinchLayer : public Layer {
  public:
    static PinchLayer* create() { return makeAutoreleased<PinchLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        photo_ = Node::create();
        photo_->setContentSize({300, 200});
        photo_->setAnchorPoint({0.5f, 0.5f});
        photo_->setPosition({670, 320});
        addChild(photo_);
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        registerMultiTouch(0);
    }
    void touchesBegan(const TouchList& touches) override {
        for (const Touch* t : touches)
            std::printf("  finger %d down at (%.0f, %.0f)\n", t->getId(), t->getLocation().x,
                        t->getLocation().y);
    }
    void touchesMoved(const TouchList& held) override {
        if (held.size() < 2) return;
        const Touch* a = held[0];
        const Touch* b = held[1];
        const float before = a->getPreviousLocation().distance(b->getPreviousLocation());
        const float after = a->getLocation().distance(b->getLocation());
        if (before <= 0) return;
        photo_->setScale(photo_->getScale() * after / before);
        std::printf(
            "  %zu fingers held, deltas (%+.0f, %+.0f) and (%+.0f, %+.0f): scale %.3f, photo %.0f wide\n",
            held.size(), a->getDelta().x, a->getDelta().y, b->getDelta().x, b->getDelta().y,
            photo_->getScale(), photo_->boundingBox().size.width);
    }
    void touchesEnded(const TouchList& touches) override {
        for (const Touch* t : touches) std::printf("  finger %d up\n", t->getId());
    }

  private:
    Node* photo_ = nullptr;
};

}  // namespace

int main() {
    Director& director = Director::shared();
    director.setFrameSize({1340, 640});

    Scene* scene = Scene::create();
    scene->addChild(PinchLayer::create());
    auto* share = MenuItemSprite::create(LayerColor::create({220, 220, 220, 255}, 120, 60),
                                         LayerColor::create({120, 120, 120, 255}, 120, 60),
                                         [](Object*) { std::printf("  button \"share\" fired\n"); });
    share->setPosition({1200, 580});
    Menu* menu = Menu::create(share);
    menu->setPosition({0, 0});
    scene->addChild(menu, 1);
    director.runWithScene(scene);
    director.step(1.0f / 60);

    TouchDispatcher& touches = director.touchDispatcher();
    auto frame = [&] { director.step(1.0f / 60); };

    std::printf("two fingers go down on the photo\n");
    touches.began({{1, {600, 320}}});
    touches.began({{2, {740, 320}}});
    frame();

    std::printf("a third finger presses the share button\n");
    touches.began({{3, {1200, 580}}});
    frame();

    std::printf("the fingers spread apart, one event each\n");
    Vec2 left{600, 320}, right{740, 320};
    for (int i = 0; i < 3; ++i) {
        left -= Vec2(20, 0);
        touches.moved({{1, left}});
        frame();
        right += Vec2(20, 0);
        touches.moved({{2, right}});
        frame();
    }
    std::printf("the button finger wiggles (the pinch is not told)\n");
    touches.moved({{3, {1205, 580}}});
    frame();

    std::printf("all fingers lift\n");
    touches.ended({{1, left}, {2, right}, {3, {1205, 580}}});
    frame();

    Director::purge();
    return 0;
}
