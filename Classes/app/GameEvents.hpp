// GameEvents: the moments of play that a reader of a run cares about (a dialog
// opened, a level won or lost, the coins changed, a command sent to the shell), told
// to whoever watches: the desktop trace writer, tests. The default watcher ignores
// everything, so reporting is always safe.
//
//     gameEvents().win(getLevelTag());
//     gameEvents().score(score_, delta);
//
// A watcher installs itself with setGameEvents() and removes itself (null) before it
// dies. What the framework itself sees (scenes entering, sounds, message boxes) goes
// to stage::EventObserver instead.
#pragma once

#include <string>

class GameEvents {
  public:
    virtual ~GameEvents() = default;

    // A modal dialog entered the stage; `name` is its class name.
    virtual void dialog(const std::string& name) {}
    // GameScene::gameWin or gameOver took effect in `level`.
    virtual void win(int level) {}
    virtual void over(int level) {}
    // The coin count changed to `value` by `delta`.
    virtual void score(int value, int delta) {}
    // A command was sent to the platform shell.
    virtual void bridge(const std::string& json) {}
    // A hint card came up in a level with this text (paid or shown again).
    virtual void hint(const std::string& text) {}
};

// The current watcher; never null (a silent one when none is installed).
[[nodiscard]] GameEvents& gameEvents();
// Installs `watcher` (not owned; null restores the silent one) and returns the previous one.
GameEvents* setGameEvents(GameEvents* watcher);
