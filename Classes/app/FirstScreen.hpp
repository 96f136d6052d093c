// FirstScreen: the two screens the launch handler may start with, the title screen
// and the start show, as factories, so that a test of the launch can put its own
// scenes in their place and see which one the launch chose.
//
//     FirstScreen::install([] { return madeUpTitle(); }, [] { return madeUpShow(); });
//     ... app.run() ...
//     FirstScreen::restoreDefaults();   // the title screen and the start show again
#pragma once

#include <functional>

namespace stage {
class Scene;
}

class FirstScreen {
  public:
    using Factory = std::function<stage::Scene*()>;

    [[nodiscard]] static stage::Scene* mainScene();
    [[nodiscard]] static stage::Scene* startShowScene();

    // Empty factories keep the current ones.
    static void install(Factory mainScene, Factory startShowScene);
    static void restoreDefaults();
};
