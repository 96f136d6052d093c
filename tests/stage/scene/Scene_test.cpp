// A scene's end: freed with everything it holds, whether it ran or never entered
// the stage. The screens' layers are the targets of their own buttons, so a layer
// holds its menu, the menu its item, and the item the layer: only a clean-up breaks
// that ring. LeakSanitizer checks each case again when the test binary exits.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "stage/menu/Menu.hpp"
#include "stage/menu/MenuItem.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/TransitionJumpZoom.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

struct Counters {
    int freed = 0;
    int pressed = 0;
};

// A screen as the game builds them: one layer whose button calls back into it.
class ButtonLayer : public Layer {
  public:
    static Scene* scene(Counters* counters) {
        Scene* s = Scene::create();
        s->addChild(makeAutoreleased<ButtonLayer>(counters));
        return s;
    }
    bool init(Counters* counters) {
        if (!Layer::init()) return false;
        counters_ = counters;
        MenuItem* button = MenuItem::create(this, &ButtonLayer::press);
        button->setContentSize({100, 50});
        button->setPosition({670, 320});
        Menu* menu = Menu::create({button});
        menu->setPosition({0, 0});
        addChild(menu);
        scheduleOnce([](float) {}, "idle", 5);  // a pending timer, as screens have
        return true;
    }
    ~ButtonLayer() override { ++counters_->freed; }
    void press(Object*) { ++counters_->pressed; }

  private:
    Counters* counters_ = nullptr;
};

struct EndCase {
    const char* title;
    // Does something with `scene` (never run yet) on a stage already running another;
    // `spare` counts for any further screen it makes.
    std::function<void(testkit::TestStage&, Scene* scene, Counters* spare)> play;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.title;
}

class SceneEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(SceneEnd, IsFreedWithItsButtonsLayer) {
    Counters counters, other, spare;  // outlive the stage, whose purge frees the rest
    {
        testkit::TestStage stage;
        stage.run(ButtonLayer::scene(&other));
        GetParam().play(stage, ButtonLayer::scene(&counters), &spare);
        stage.step();
        EXPECT_EQ(counters.freed, 1) << "freed by the end of the next frame";
    }
    EXPECT_EQ(counters.freed, 1);
    EXPECT_EQ(counters.pressed, 0);
}

const EndCase kEndCases[] = {
    {"RunAndReplaced",
     [](testkit::TestStage& stage, Scene* scene, Counters* spare) {
         stage.run(scene);
         stage.run(ButtonLayer::scene(spare));
     }},
    {"CreatedAndNeverRun", [](testkit::TestStage&, Scene*, Counters*) {}},
    {"ReplacedAgainInTheSameFrame",
     [](testkit::TestStage&, Scene* scene, Counters* spare) {
         Director::shared().replaceScene(scene);
         Director::shared().replaceScene(ButtonLayer::scene(spare));
     }},
    {"ItsTransitionReplacedBeforeItStarted",
     [](testkit::TestStage&, Scene* scene, Counters* spare) {
         Director::shared().replaceScene(TransitionJumpZoom::create(1, scene));
         Director::shared().replaceScene(ButtonLayer::scene(spare));
     }},
    {"PendingWhenTheDirectorIsPurged",
     [](testkit::TestStage&, Scene* scene, Counters*) {
         Director::shared().replaceScene(scene);
         Director::purge();
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SceneEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& c) { return std::string(c.param.title); });

TEST(SceneEnd, ASceneHeldElsewhereKeepsItsButtonsWhenItsSwitchIsOverridden) {
    Counters counters, first;
    testkit::TestStage stage;
    stage.run(ButtonLayer::scene(&first));
    Scene* level = ButtonLayer::scene(&counters);
    // The start show's pattern: a plain switch, then the same scene behind a transition.
    Director::shared().replaceScene(level);
    Director::shared().replaceScene(TransitionJumpZoom::create(0.5f, level));
    stage.runFor(1);
    ASSERT_EQ(Director::shared().getRunningScene(), level);
    stage.tap({670, 320});
    EXPECT_EQ(counters.pressed, 1);
    EXPECT_EQ(first.pressed, 0);
    EXPECT_EQ(first.freed, 1);
}

}  // namespace
