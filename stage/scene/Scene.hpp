// Scene: the root of what the director shows. Every screen is a scene holding one
// layer. Its origin sits at its position, and its size is the window's as it was
// when the scene was made.
//
// A scene cleans itself up when it is freed, so one that never entered the stage
// (created and never run, replaced again before its switch, pending at purge) lets
// go of what it holds as a scene that ran does: a layer that is the target of its
// own buttons is otherwise kept alive by them for good.
#pragma once

#include "stage/scene/Node.hpp"

namespace stage {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

    Scene();
    ~Scene() override;

    void onEnter() override;
    void cleanup() override;

    // The visible window this scene was made for; it keeps it until it leaves.
    [[nodiscard]] Size getVisibleSize() const { return visible_; }

  private:
    Size visible_;
    bool cleanedUp_ = false;  // since it last entered the stage
};

}  // namespace stage
