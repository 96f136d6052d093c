#include "app/FirstScreen.hpp"

#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"

namespace {

struct Factories {
    FirstScreen::Factory main;
    FirstScreen::Factory startShow;
};

Factories defaults() {
    return {[] { return FirstScreen::placeholder("MainScene"); },
            [] { return FirstScreen::placeholder("StartShowScene"); }};
}

Factories& factories() {
    static Factories installed = defaults();
    return installed;
}

}  // namespace

stage::Scene* FirstScreen::mainScene() {
    return factories().main();
}

stage::Scene* FirstScreen::startShowScene() {
    return factories().startShow();
}

void FirstScreen::install(Factory mainScene, Factory startShowScene) {
    if (mainScene) factories().main = std::move(mainScene);
    if (startShowScene) factories().startShow = std::move(startShowScene);
}

void FirstScreen::restoreDefaults() {
    factories() = defaults();
}

stage::Scene* FirstScreen::placeholder(const char* name) {
    stage::Scene* scene = stage::Scene::create();
    stage::Layer* layer = stage::Layer::create();
    const stage::Size win = stage::Director::shared().getWinSize();
    stage::Label* label = stage::Label::create(name, "arialroundedbold.ttf", 40);
    label->setPosition(win.width / 2, win.height / 2);
    layer->addChild(label);
    scene->addChild(layer);
    return scene;
}
