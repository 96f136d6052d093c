#include "stage/scene/Scene.hpp"

#include "stage/scene/Director.hpp"

namespace stage {

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

bool Scene::init() {
    setContentSize(Director::shared().getWinSize());
    return true;
}

}  // namespace stage
