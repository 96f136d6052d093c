// Application: the game's application object. The host (the desktop program, the
// phone's native entry) creates exactly one, sets the frame size, calls run() once
// and then drives the frames; it forwards the platform's pause and resume to the
// two handlers, on the thread that runs the frames.
//
//     class GameApp : public stage::Application {
//         bool launch() override { ...; Director::shared().runWithScene(MainScene::scene()); return true; }
//         void didEnterBackground() override { Director::shared().stopAnimation(); }
//         void willEnterForeground() override { Director::shared().startAnimation(); }
//     };
#pragma once

#include "stage/platform/Platform.hpp"

namespace stage {

enum class TargetPlatform { Linux, Android, Web, Other };

class Application {
  public:
    // The new object becomes the shared application (the last one made wins).
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application of the process, or null before one exists.
    [[nodiscard]] static Application* shared();

    // Called once, when the application starts running.
    virtual bool launch() = 0;
    // The platform sent the application to the background, or brought it back.
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}

    // Target frame interval of the display loop, in seconds.
    virtual void setAnimationInterval(double seconds);
    // The device language as Chinese, English or anything else.
    [[nodiscard]] virtual Language getCurrentLanguage() const;
    [[nodiscard]] virtual TargetPlatform getTargetPlatform() const;

    // Calls launch() the first time and returns its result; later calls return the
    // same result without launching again.
    bool run();
    [[nodiscard]] bool hasLaunched() const { return launched_; }

  private:
    bool launched_ = false;
    bool launchResult_ = false;
};

}  // namespace stage
