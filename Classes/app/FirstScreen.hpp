// FirstScreen: the two screens the launch handler may start with, the title screen
// and the start show, as factories, because the menus are built on top of the
// application services.
//
// Until the menus install their scenes, each factory gives a placeholder scene that
// shows the name of the screen it stands for.
//
//     FirstScreen::install([] { return MainScene::scene(); }, [] { return StartShowScene::scene(); });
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
    // A scene holding one layer with the label `name` at the window centre.
    [[nodiscard]] static stage::Scene* placeholder(const char* name);
};
