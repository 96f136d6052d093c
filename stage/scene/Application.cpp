/*
 * Holds the process-wide application pointer, passes the frame interval and language queries on to
 * the Director, and lets launch() run only once per object.
 */
#include "stage/scene/Application.hpp"

#include "stage/scene/Director.hpp"

namespace stage {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // An older object being destroyed must not unregister a newer one.
    if (g_application == this) g_application = nullptr;
}

Application* Application::shared() {
    return g_application;
}

void Application::setAnimationInterval(double seconds) {
    Director::shared().setAnimationInterval(seconds);
}

Language Application::getCurrentLanguage() const {
    return Director::shared().platform().deviceLanguage();
}

TargetPlatform Application::getTargetPlatform() const {
#if defined(__EMSCRIPTEN__)
    return TargetPlatform::Web;
#elif defined(__ANDROID__)
    return TargetPlatform::Android;
#elif defined(__linux__)
    return TargetPlatform::Linux;
#else
    return TargetPlatform::Other;
#endif
}

bool Application::run() {
    if (launched_) return launchResult_;
    // Set before launch(), so a nested run() returns false instead of launching again.
    launched_ = true;
    launchResult_ = launch();
    return launchResult_;
}

}  // namespace stage
