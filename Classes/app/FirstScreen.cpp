/*
 * Keeps the two start-screen factories in one function-local static, filled with the defaults on
 * first use; install() swaps them and the two scene methods call them.
 */
#include "app/FirstScreen.hpp"

#include "menus/MainScene.hpp"
#include "menus/StartShowScene.hpp"

namespace {

struct Factories {
    FirstScreen::Factory main;
    FirstScreen::Factory startShow;
};

Factories defaults() {
    return {&MainScene::scene, &StartShowScene::scene};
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
    // An empty std::function would throw when called, so one is never stored.
    if (mainScene) factories().main = std::move(mainScene);
    if (startShowScene) factories().startShow = std::move(startShowScene);
}

void FirstScreen::restoreDefaults() {
    factories() = defaults();
}
