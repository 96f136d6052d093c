// GameSceneRescueMonkey: level 13. A monk hides behind the big fir and a monkey is
// trapped under the stone. The trick: push the tree aside. Let go far enough from
// the monk, the tree stays and the monk steps out and chants (1.8 s); the stone
// bursts (1.2 s) and the monkey is free. After those 3 s the monk walks off to the
// right with the monkey after him, and a tap drives the car over the empty spot to
// the signpost. A car started while the stone stands crashes into it.
//
// Geometry (1340 x 640): the fir "tree0.png" (196 x 252) stands at x 588 and hides the
// 48 x 110 monk at (610, 202); the 72 x 92 monkey waits at (738, 196), wholly behind the
// 127 x 131 stone. The tree is let go for good more than 80 from the line x 615 (27
// right of its home), so it must travel more than 107 to the right or 53 to the left.
// It can be dragged within 300 of the centre line, x 370...970.
//
// A cancelled touch (a dialog opened over the level, the system took the finger) never
// starts the rescue: the tree slides home. Taken at its word, a cancel needed only 20
// from the line, already true at home, so a held tree and two presses of the back key
// won without the tree having moved. A second finger on the tree while the rescue runs
// takes nothing: the monk chants once.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneRescueMonkey : public Level<GameSceneRescueMonkey> {
  public:
    static constexpr int kTag = 13;
    static constexpr const char* kSection = "Level_RescueMonkey";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    static constexpr stage::Vec2 kMonkPlace{-60, -118};
    static constexpr stage::Vec2 kMonkeyPlace{68, -124};
    // The tree is let go for good this far from the line kReferenceDx right of the centre.
    static constexpr float kReferenceDx = -55;
    static constexpr float kReleaseDistance = 80;
    static constexpr float kTreeRange = 300;
    static constexpr float kTreeHomeSeconds = 0.4f;
    static constexpr float kChantSeconds = 1.8f;  // 3 loops of 2 pictures, 0.3 s each
    static constexpr float kBurstSeconds = 1.2f;  // 3 pictures, 0.4 s each
    // The monkey follows when the monk is this far ahead of it.
    static constexpr float kFollowDistance = 20;
    static constexpr int kFigureZ = 2;

    ~GameSceneRescueMonkey() override;

    void initScene() override;
    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;

    [[nodiscard]] virtual stage::Sprite* getMonk() const { return monk_.get(); }
    virtual void setMonk(stage::Sprite* monk) { monk_ = monk; }
    [[nodiscard]] virtual stage::Sprite* getMonkey() const { return monkey_.get(); }
    virtual void setMonkey(stage::Sprite* monkey) { monkey_ = monkey; }

    // The monk chants and the stone bursts; the rescue is over kChantSeconds +
    // kBurstSeconds later (monkRescueMonkeyDone).
    void monkRescueMonkey();
    void monkRescueMonkeyDone(float unused = 0);
    // For action sequences: plays the named effect once.
    void playEffect(stage::String* name);

  private:
    enum RescueState { kWaiting = 0, kChanting = 1, kRescued = 2 };

    // Lets the tree go: it stays where it is and the rescue starts, or it slides home.
    void letTreeGo(bool rescue);
    [[nodiscard]] float treeDistance() const;

    stage::Ref<stage::Sprite> monk_;
    stage::Ref<stage::Sprite> monkey_;
    int rescueState_ = kWaiting;
};
