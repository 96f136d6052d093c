// LevelHost: what the in-level panel and dialogs ask of the level that holds them:
// navigation, the pause dialog, the paid skip, the hint queue, and word that a dialog
// has opened over the level. The dialogs find it among their ancestors, so they need
// not know the level's class.
//
//     if (LevelHost* level = LevelHost::of(this)) level->restart();
#pragma once

#include "levels/framework/TrickGesture.hpp"

namespace stage {
class Array;
class Node;
}  // namespace stage

class LevelHost {
  public:
    // What the win dialog says when a level gives no text of its own.
    static constexpr const char* kWinText = "恭喜过关，\n好像很厉害的样子!";

    virtual void gotoNextLevelScene() = 0;
    virtual void restart() = 0;
    virtual void gotoLevelSelectScene() = 0;
    virtual void gotoHomeScene() = 0;
    virtual void showMenu() = 0;
    virtual void hideMenu() = 0;
    virtual void gameWin(stage::Node* node, const char* text) = 0;
    // The skip of the failure dialog: the panel's skip, price and all.
    virtual void skipLevel() = 0;
    // The hints not bought yet, first first.
    [[nodiscard]] virtual stage::Array* getMessages() const = 0;
    // What the level's trick asks beyond one finger (its hints name the key for it
    // where the host has keys for fingers and sensors).
    [[nodiscard]] virtual TrickGesture getTrickGesture() const = 0;
    // The label with the life count; null before the level entered the stage.
    [[nodiscard]] virtual stage::Node* getLifeLabel() const = 0;
    // A dialog entered the stage above the level: what the level's fingers hold lets go.
    virtual void dialogOpened() = 0;

    // The nearest of the node and its ancestors that is a level; null outside levels.
    [[nodiscard]] static LevelHost* of(const stage::Node* node);

  protected:
    ~LevelHost() = default;
};
