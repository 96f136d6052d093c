// CarAndStone: the drama most levels share. The car drives from the left towards the
// signpost and the stone on the road must be dealt with before it gets there: the
// car's drive, its hit box, the crash test with its damage frames and the failure it
// decides, the knock that sends the stone rolling, and the roll and drive actions the
// levels build their own moves from. GameScene offers these to the levels under their
// old names (carForward, carCollisionStone, ...); the numbers are GameScene's.
#pragma once

#include "stage/math/Rect.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {
class Animate;
class FiniteTimeAction;
class Sprite;
}  // namespace stage

class GameScene;

class CarAndStone {
  public:
    // The car's box without its rear and its wheels' bottom.
    [[nodiscard]] static stage::Rect hitBox(const stage::Sprite& car);
    // The car drives right off the screen; nothing while it moves.
    static void drive(stage::Sprite* car);
    // The car's hit box meets the sprite's box shrunk by 8 % on every side.
    [[nodiscard]] static bool meets(const stage::Sprite& car, const stage::Sprite& sprite);
    // The crash test of GameScene::carCollisionStone: on a crash the car shows its
    // damage, the level's input stops and its failure is decided.
    static bool crash(GameScene& level, float knockHeight, stage::Vec2 carShrink, stage::Vec2 stoneShrink);
    // The stone is knocked forward, spinning.
    static void knock(stage::Sprite* stone);

    [[nodiscard]] static stage::FiniteTimeAction* roll(float seconds, stage::Vec2 by, float degrees);
    [[nodiscard]] static stage::FiniteTimeAction* rollTo(float seconds, stage::Vec2 to, float degrees);
    [[nodiscard]] static stage::FiniteTimeAction* drive(float frameSeconds, int loops, stage::Vec2 by);
    [[nodiscard]] static stage::FiniteTimeAction* driveTo(float frameSeconds, int loops, stage::Vec2 to);

  private:
    [[nodiscard]] static stage::Animate* wheels(float frameSeconds, int loops);
};
