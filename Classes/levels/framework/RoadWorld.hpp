// RoadWorld: the road scene most levels start from, built into a level: the sky, three
// drifting clouds, the trees, the signpost with the level number, the stone, the car
// and the two pieces of ground, each at its place (GameScene::kCarStart, ...) and kept
// in the level's accessors; and the level's title card. GameScene builds it as the
// level enters the stage, before the level adds its own sprites.
#pragma once

#include "stage/math/Vec2.hpp"

namespace stage {
class Node;
class Sprite;
}  // namespace stage

class GameScene;

class RoadWorld {
  public:
    // The level's sheets into the frame cache, then every sprite of the road world.
    static void build(GameScene& level);
    // A sheet frame as a sprite at window centre + offset, added to `parent` at z.
    static stage::Sprite* addSprite(stage::Node& parent, const char* frame, stage::Vec2 offset, int z);
    // The title card with the language table's text, pulsing four times.
    static void addTitleCard(GameScene& level, const char* section, const char* entry);

  private:
    // Sways a cloud up to 25 left or right and back, forever, at its own pace.
    static void sway(stage::Node* cloud);
};
