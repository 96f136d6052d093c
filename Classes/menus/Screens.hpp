// Screens: the screens outside the levels that a level or dialog navigates to, as
// factories, because the title screen and the level map are built on top of the
// level framework.
//
// The home screen is FirstScreen's title screen; the level map is a placeholder
// scene (with one log line) until the level map installs itself:
//
//     Screens::installLevelSelect([] { return LevelSelectScene::scene(); });
//     stage::Director::shared().replaceScene(Screens::levelSelectScene());
//
// reportEntered() tells the event observer that a screen's layer entered the stage
// when it is the first layer of its scene (the trace's "scene" event).
#pragma once

#include <functional>

namespace stage {
class Node;
class Scene;
}  // namespace stage

class Screens {
  public:
    using Factory = std::function<stage::Scene*()>;

    [[nodiscard]] static stage::Scene* homeScene();
    [[nodiscard]] static stage::Scene* levelSelectScene();

    // An empty factory goes back to the placeholder.
    static void installLevelSelect(Factory factory);
    static void restoreDefaults();

    // Emits the "scene" event with the layer's class name when `layer` is the first
    // child of a scene; nothing for any other node.
    static void reportEntered(stage::Node* layer);
};
