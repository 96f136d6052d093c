// An action sequence, headless: a stone drops with an ease, the car drives while a
// cloud drifts forever, a bolt removes itself and its call-back still runs.
//
// The director advances only by the dt it is given, so the run is the same every
// time. Each line printed says which frame something happened in.
#include <cstdio>

#include "stage/actions/Actions.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

using namespace stage;

namespace {

constexpr float kFrame = 1.0f / 60;
int g_frame = 0;

void say(const char* what) {
    std::printf("frame %3d (%.2f s): %s\n", g_frame, g_frame * kFrame, what);
}

class Level : public Scene {
  public:
    static Level* create() { return makeAutoreleased<Level>(); }

    void onEnter() override {
        Scene::onEnter();
        stone = Node::create();
        stone->setPosition({400, 640});
        addChild(stone);
        car = Node::create();
        addChild(car);
        cloud = Node::create();
        cloud->setPosition({600, 560});
        addChild(cloud);

        // The drop lands exactly on the floor line, then the level hears about it.
        stone->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.8f, {400, 187}), 3),
                                          CallFunc::create(this, &Level::stoneOnFloor)));
        // The car waits, then drives; the move-by is relative, so a push adds to it.
        car->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(2, {600, 0}),
                                        CallFuncN::create(this, &Level::carArrived)));
        // A drift that never ends counts as one action.
        MoveBy* drift = MoveBy::create(1, {25, 0});
        cloud->runAction(RepeatForever::create(Sequence::create(drift, drift->reverse())));

        Node* bolt = Node::create();
        addChild(bolt);
        bolt->runAction(Sequence::create(
            {DelayTime::create(1.2f), RemoveSelf::create(), CallFunc::create(this, &Level::thunderDone)}));
        say("entered: runAction registers at once, effects start next frame");
        std::printf("           stone runs %zu action, cloud %zu\n", stone->numberOfRunningActions(),
                    cloud->numberOfRunningActions());
    }

    void stoneOnFloor() {
        say("stone on the floor");
        std::printf("           stone y == 187: %s\n", stone->getPositionY() == 187 ? "yes" : "no");
    }
    void thunderDone() {
        say("thunder done (the bolt had already removed itself)");
        std::printf("           children left on the level: %zu\n", getChildrenCount());
    }
    void carArrived(Node* node) {
        say("car arrived");
        std::printf("           car x = %.1f (600 driven + 100 pushed)\n", node->getPositionX());
        done = true;
    }

    Node* stone = nullptr;
    Node* car = nullptr;
    Node* cloud = nullptr;
    bool done = false;
};

}  // namespace

int main() {
    Director& director = Director::shared();
    director.setFrameSize({1340, 640});
    Level* level = Level::create();
    director.runWithScene(level);

    for (g_frame = 0; g_frame < 240 && !level->done; ++g_frame) {
        director.step(kFrame);
        if (g_frame == 60) {
            level->car->setPositionX(level->car->getPositionX() + 100);
            say("pushed the car 100 to the right while it drives");
        }
    }
    const bool ok = level->done && level->cloud->numberOfRunningActions() == 1;
    std::printf("cloud still drifting: %s\n", level->cloud->numberOfRunningActions() == 1 ? "yes" : "no");
    Director::purge();
    return ok ? 0 : 1;
}
