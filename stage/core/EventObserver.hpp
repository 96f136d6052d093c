// EventObserver: what the framework saw happen (a scene's layer entered, a sound
// started, a message box was shown), told to whoever watches (a trace writer,
// tests). The default observer ignores everything, so reporting is always safe.
//
//     stage::eventObserver().scene(stage::className(*layer));   // "TitleLayer"
//     stage::eventObserver().sound("click.mp3", false);
//
// The watcher installs itself with setEventObserver() and removes itself (null) before
// it dies. Log lines reach watchers through a LogSink, not through this interface;
// an application reports its own moments of play through its own observer.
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
    // An effect or a music track actually started.
    virtual void sound(const std::string& file, bool loop) {}
    // A message box was shown.
    virtual void messageBox(const std::string& title, const std::string& text) {}
};

// The current observer; never null (a silent one when none is installed).
[[nodiscard]] EventObserver& eventObserver();
// Installs `observer` (not owned; null restores the silent one) and returns the previous one.
EventObserver* setEventObserver(EventObserver* observer);

// The unqualified class name of an object's dynamic type ("TitleLayer" for app::TitleLayer).
[[nodiscard]] std::string className(const Object& object);
[[nodiscard]] std::string className(const std::type_info& type);

}  // namespace stage
