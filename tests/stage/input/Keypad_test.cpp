// The back and menu keys, delivered through the director's keypad dispatcher to
// the layers on a running scene that enabled the keypad.
#include "stage/input/KeypadDispatcher.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RunningSceneTest.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"

namespace {

using namespace stage;

using Log = std::vector<std::string>;

// Writes each key it receives to a log shared by all layers of a test, so that one list shows both
// who was called and in which order.
class KeyLayer : public Layer {
  public:
    bool init(std::string name, Log* log) {
        name_ = std::move(name);
        // The log is borrowed: the fixture owns it and the layer only appends to it.
        log_ = log;
        setKeypadEnabled(true);
        return Layer::init();
    }
    ~KeyLayer() override {
        if (destroyed) *destroyed = true;
    }
    void keyBackClicked() override {
        // Logged before the hook runs, so the entry is there even when the hook removes this
        // layer.
        log_->push_back(name_ + " back");
        if (onBack) onBack();
    }
    void keyMenuClicked() override { log_->push_back(name_ + " menu"); }

    std::function<void()> onBack;
    bool* destroyed = nullptr;

  private:
    std::string name_;
    Log* log_ = nullptr;
};

class Keypad : public RunningSceneTest {
  protected:
    static KeypadDispatcher& keys() { return Director::shared().keypadDispatcher(); }

    KeyLayer* add(const std::string& name) {
        // The arguments go on to init, which enables the keypad before the layer joins the scene.
        auto* layer = makeAutoreleased<KeyLayer>(name, &log_);
        scene_->addChild(layer);
        return layer;
    }

    Log log_;
};

TEST_F(Keypad, KeysReachEveryKeypadLayerInOrderAlsoWhilePaused) {
    add("level");
    add("dialog");
    Layer* deaf = Layer::create();  // never enabled the keypad
    scene_->addChild(deaf);
    director().pause();  // the pause dialog is open
    director().step(1.0f / 60);
    keys().backClicked();
    keys().menuClicked();
    // A second frame passes while the director is still paused, and the back key after it must
    // reach both layers again.
    director().step(1.0f / 60);
    keys().backClicked();
    EXPECT_EQ(log_,
              (Log{"level back", "dialog back", "level menu", "dialog menu", "level back", "dialog back"}));
}

TEST_F(Keypad, LayerRemovedByAnEarlierHandlerGetsNoKey) {
    KeyLayer* level = add("level");
    KeyLayer* dialog = add("dialog");
    // This works because level was added first and is therefore asked first. When its hook runs,
    // the dialog is still due to receive the same key, and its removal must cancel that pending
    // call.
    level->onBack = [&] { dialog->removeFromParent(); };  // back closes the dialog
    keys().backClicked();
    EXPECT_EQ(log_, Log{"level back"});
}

TEST_F(Keypad, LayerThatRemovesItselfOnBackStaysAliveUntilItReturns) {
    bool destroyed = false;
    KeyLayer* dialog = add("dialog");
    dialog->destroyed = &destroyed;
    add("level");
    director().step(1.0f / 60);  // only the scene holds the dialog now
    dialog->onBack = [&] {
        dialog->removeFromParent();
        // The scene has just dropped the last other reference, so only the delivery in progress
        // keeps the dialog alive here and for the tag set below.
        EXPECT_FALSE(destroyed);
        dialog->setTag(2);
    };
    keys().backClicked();
    EXPECT_TRUE(destroyed);
    // The dialog leaving in the middle of the delivery must not make the dispatcher skip the layer
    // after it.
    EXPECT_EQ(log_, (Log{"dialog back", "level back"}));
}

}  // namespace
