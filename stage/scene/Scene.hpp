// Scene: the root of what the director shows. Every screen is a scene holding one
// layer. Its origin sits at its position, and its size is the window's.
#pragma once

#include "stage/scene/Node.hpp"

namespace stage {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

    Scene();
};

}  // namespace stage
