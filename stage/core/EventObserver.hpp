// EventObserver: what happened in the game, told to whoever watches (the desktop
// trace writer; tests). Game code reports the moments a reader of a run cares about;
// the default observer ignores everything, so reporting is always safe.
//
//     stage::eventObserver().scene(stage::className(*layer));   // "GameSceneTiltPhone"
//     stage::eventObserver().win(5);
//
// The watcher installs itself with setEventObserver() and removes itself (null) before
// it dies. Log lines reach watchers through a LogSink, not through this interface.
#pragma once

#include <string>
#include <typeinfo>

namespace stage {

class Object;

class EventObserver {
  public:
    virtual ~EventObserver() = default;

    // A scene's first layer entered the stage; `name` is that layer's class name.
    virtual void scene(const std::string& name) {}
    // A modal dialog entered the stage.
    virtual void dialog(const std::string& name) {}
    // GameScene::gameWin or gameOver took effect in `level`.
    virtual void win(int level) {}
    virtual void over(int level) {}
    // The coin count changed to `value` by `delta`.
    virtual void score(int value, int delta) {}
    // A command was sent to the platform shell.
    virtual void bridge(const std::string& json) {}
    // An effect or a music track actually started.
    virtual void sound(const std::string& file, bool loop) {}
    // A message box was shown.
    virtual void messageBox(const std::string& title, const std::string& text) {}
};

// The current observer; never null (a silent one when none is installed).
[[nodiscard]] EventObserver& eventObserver();
// Installs `observer` (not owned; null restores the silent one) and returns the previous one.
EventObserver* setEventObserver(EventObserver* observer);

// The unqualified class name of an object's dynamic type ("GameSceneTiltPhone").
[[nodiscard]] std::string className(const Object& object);
[[nodiscard]] std::string className(const std::type_info& type);

}  // namespace stage
