// DemoScene: what `knotwork` shows until the game exists: a small road scene (the
// game's art when the resources are built, coloured blocks otherwise), a title, two
// buttons and a car that the accelerometer (arrow keys) rolls along the road.
//
// "Hello" shows a message box and plays the click; "Again" replaces the scene with a
// new one. The back key ends the program. Everything a script can see goes to the
// event observer and the log:
//     {"ev":"scene","name":"DemoLayer"}
//     {"ev":"log","text":"demo: hello pressed (1)"}
//     {"ev":"msgbox","title":"Knotwork","text":"The button works."}
#pragma once

#include "stage/core/Application.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"

namespace stage {
class Label;
class MenuItem;
}  // namespace stage

namespace knotwork {

class DemoLayer : public stage::Layer {
  public:
    static stage::Scene* scene();
    static DemoLayer* create();
    bool init() override;
    void onEnter() override;

    void keyBackClicked() override;
    void keyMenuClicked() override;
    void didAccelerate(const stage::Acceleration& sample) override;

    [[nodiscard]] int presses() const { return presses_; }

  private:
    void helloCallback(stage::Object* sender);
    void againCallback(stage::Object* sender);
    stage::MenuItem* makeButton(const std::string& text, void (DemoLayer::*callback)(stage::Object*));

    stage::Node* car_ = nullptr;  // a child: owned by this layer
    int presses_ = 0;
};

// The application object of the demo: fonts, the first scene, background and foreground.
class DemoApp : public stage::Application {
  public:
    bool launch() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};

// Font names the demo and overlays use, pointed at system fonts when the game's own
// font files are not built.
void useSystemFontsWhenMissing();

}  // namespace knotwork
