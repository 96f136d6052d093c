/*
 * Supplies the home and level map scenes, and announces a screen's layer by its class name.
 */
#include "menus/Screens.hpp"

#include "app/FirstScreen.hpp"
#include "menus/LevelSelectScene.hpp"
#include "menus/ScreenBands.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/scene/Scene.hpp"

stage::Scene* Screens::homeScene() {
    return FirstScreen::mainScene();
}

stage::Scene* Screens::levelSelectScene() {
    return LevelSelectScene::scene();
}

void Screens::reportEntered(stage::Node* layer) {
    if (!layer) return;
    const auto* scene = dynamic_cast<stage::Scene*>(layer->getParent());
    // The empty test has to precede front(), which is undefined on an empty list. A later sibling
    // layer stops here and leaves the bands alone.
    if (!scene || scene->getChildren().empty() || scene->getChildren().front().get() != layer) return;
    const std::string name = stage::className(*layer);
    ScreenBands::paintFor(name);
    stage::eventObserver().scene(name);
}
