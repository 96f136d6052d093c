#include "stage/scene/Scene.hpp"

#include "stage/scene/Director.hpp"

namespace stage {

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Scene::~Scene() {
    // Only the children are left to reach: they are whole, this scene is half gone.
    if (!cleanedUp_) Node::cleanup();
}

void Scene::onEnter() {
    cleanedUp_ = false;
    Node::onEnter();
}

void Scene::cleanup() {
    cleanedUp_ = true;
    Node::cleanup();
}

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

bool Scene::init() {
    visible_ = Director::shared().takeSizeForNewScene();
    setContentSize(visible_);
    return true;
}

}  // namespace stage
