#include "menus/Screens.hpp"

#include "app/FirstScreen.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/core/Log.hpp"
#include "stage/scene/Scene.hpp"

namespace {

Screens::Factory placeholderLevelSelect() {
    return [] {
        stage::log("Screens: the level map is not built yet; showing a placeholder");
        return FirstScreen::placeholder("LevelSelectScene");
    };
}

Screens::Factory& levelSelectFactory() {
    static Screens::Factory installed = placeholderLevelSelect();
    return installed;
}

}  // namespace

stage::Scene* Screens::homeScene() {
    return FirstScreen::mainScene();
}

stage::Scene* Screens::levelSelectScene() {
    return levelSelectFactory()();
}

void Screens::installLevelSelect(Factory factory) {
    levelSelectFactory() = factory ? std::move(factory) : placeholderLevelSelect();
}

void Screens::restoreDefaults() {
    levelSelectFactory() = placeholderLevelSelect();
}

void Screens::reportEntered(stage::Node* layer) {
    if (!layer) return;
    const auto* scene = dynamic_cast<stage::Scene*>(layer->getParent());
    if (!scene || scene->getChildren().empty() || scene->getChildren().front().get() != layer) return;
    stage::eventObserver().scene(stage::className(*layer));
}
