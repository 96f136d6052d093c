// GameSceneExplosiveCharge: level 11. A bomb lies half under the bottom edge of the
// screen, straight below the stone. The trick: drag it up onto the stone and let go.
// It goes off where it is released (0.8 s of fuse and blast): within reach of the
// stone the stone is gone and a tap drives the car through; within reach of the car
// the car is blown apart (a tile shuffle) and the level is lost. There is one bomb:
// dropped anywhere else it is spent, and only a restart helps.
//
// Geometry (1340 x 640): "bomb.png" is 80 x 92, centred on (739, 0), so its top 46
// rows show; its grip box is widened by 8 on each side and 27.6 at top and bottom, so
// a finger anywhere from y 0 to about 74 over x 691...787 takes it. The stone's centre
// is (739, 208), the car's (354, 197): reach is a distance of less than 60 between
// centres (less than 50 when the system cancels the touch), far less than the 385 between car and stone, so
// one bomb never takes both.
//
// The finger that held the stone loses it when the stone falls (at the 0.8 s timer): it
// does not lift the landed stone again. A bomb held when a dialog opens (the game takes
// the finger) is not set off: it stays where it was, to be taken again; the smaller
// reach is for a touch the system cancels.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneExplosiveCharge : public Level<GameSceneExplosiveCharge> {
  public:
    static constexpr int kTag = 11;
    static constexpr const char* kSection = "Level_ExplosiveCharge";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    static constexpr stage::Vec2 kBombPlace{69, -320};
    static constexpr int kBombZ = 10;
    // A released bomb reaches what lies closer than this; a cancelled touch, closer than
    // kCancelReach.
    static constexpr float kReach = 60;
    static constexpr float kCancelReach = 50;
    // Fuse and blast, 0.2 s a picture.
    static constexpr float kBlastFrameSeconds = 0.2f;

    ~GameSceneExplosiveCharge() override;

    void initScene() override;
    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;
    void stoneFalls() override;

    [[nodiscard]] virtual stage::Sprite* getBomb() const { return bomb_.get(); }
    virtual void setBomb(stage::Sprite* bomb) { bomb_ = bomb; }

  private:
    [[nodiscard]] stage::Rect bombGripBox() const;
    // The bomb goes off where it is; what lies closer than `reach` goes with it.
    void explode(float reach, bool shuffleTheCar);

    stage::Ref<stage::Sprite> bomb_;
    stage::Sprite* heldNode_ = nullptr;  // the bomb or the stone
};
