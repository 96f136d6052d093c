// Screens: the screens outside the levels that a level or dialog navigates to, the
// title screen (FirstScreen's, so that a test of the launch may stand in for it) and
// the level map:
//
//     stage::Director::shared().replaceScene(Screens::levelSelectScene());
//
// reportEntered() tells the event observer that a screen's layer entered the stage
// when it is the first layer of its scene (the trace's "scene" event), and gives the
// window's bands that screen's colours (ScreenBands).
#pragma once

namespace stage {
class Node;
class Scene;
}  // namespace stage

class Screens {
  public:
    [[nodiscard]] static stage::Scene* homeScene();
    [[nodiscard]] static stage::Scene* levelSelectScene();

    // Emits the "scene" event with the layer's class name when `layer` is the first
    // child of a scene; nothing for any other node.
    static void reportEntered(stage::Node* layer);
};
