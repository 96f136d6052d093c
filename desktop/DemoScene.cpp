/*
 * Builds a small interactive road scene and runs the application around it. DemoApp::launch()
 * prepares fonts and sound and then starts the first scene; DemoLayer::init() assembles the
 * children, using sheet frames where they exist and coloured blocks elsewhere. After that the
 * engine drives the layer through button, key and accelerometer callbacks, which change only the
 * car's position and the press count. The "Again" button replaces the whole scene, so both start
 * afresh. The background and foreground handlers stop and restart animation and sound.
 */
#include "desktop/DemoScene.hpp"

#include <algorithm>

#include "stage/actions/MoveBy.hpp"
#include "stage/actions/RepeatForever.hpp"
#include "stage/actions/Sequence.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/core/Log.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/menu/MenuItemSprite.hpp"
#include "stage/platform/AudioPlayer.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontLibrary.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/Sprite.hpp"

namespace knotwork {

using namespace stage;

namespace {

constexpr const char* kSheet = "game_scene.plist";
constexpr const char* kClick = "common_click.mp3";

bool chinese() {
    return Director::shared().platform().deviceLanguage() == Language::Chinese;
}
const char* uiFont() {
    return chinese() ? "fzktjt.ttf" : "arialroundedbold.ttf";
}

// A sheet frame when the art is built, else a coloured block of the given size.
Node* picture(const char* frame, Size fallback, Color4B color) {
    if (SpriteFrame* f = Director::shared().spriteFrameCache().spriteFrameByName(frame))
        return Sprite::createWithSpriteFrame(f);
    LayerColor* block = LayerColor::create(color, fallback.width, fallback.height);
    // The anchor counts for positioning only once ignoring it is switched off. With the anchor at
    // one half, setPosition then places the middle of the block.
    block->ignoreAnchorPointForPosition(false);
    block->setAnchorPoint({0.5f, 0.5f});
    return block;
}

}  // namespace

Scene* DemoLayer::scene() {
    Scene* s = Scene::create();
    s->addChild(DemoLayer::create());
    return s;
}

DemoLayer* DemoLayer::create() {
    return makeAutoreleased<DemoLayer>();
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    Director& d = Director::shared();
    const Size win = d.getWinSize();
    const Vec2 c{win.width / 2, win.height / 2};
    // The sheet has to be loaded before the first frame lookup below, or the pictures would fall
    // back to blocks. The loaded check avoids reading it again when "Again" builds a second layer.
    if (FileSystem::shared().exists(kSheet) && !d.spriteFrameCache().isSheetLoaded(kSheet))
        d.spriteFrameCache().addSpriteFramesWithFile(kSheet);

    if (SpriteFrame* art = d.spriteFrameCache().spriteFrameByName("background.png")) {
        Sprite* background = Sprite::createWithSpriteFrame(art);
        background->setPosition(c);
        addChild(background, -1);
    } else {
        addChild(LayerColor::create({150, 205, 235, 255}), -1);
        addChild(LayerColor::create({96, 78, 60, 255}, win.width, 150), 0);
    }

    // Each cloud moves out for 2.5 seconds and back by the same distance, so it is at its start
    // again after 5 seconds and never wanders off. The first goes 40 units right, the second 30
    // left.
    const float drift[2] = {40, -30};
    for (int i = 0; i < 2; ++i) {
        Node* cloud = picture("cloud.png", {170, 70}, {255, 255, 255, 230});
        // Offsets from the window centre: (-330, 200) for the first cloud and (280, 170) for the
        // second.
        cloud->setPosition(c + Vec2(i == 0 ? -330.0f : 280.0f, 200.0f - 30.0f * static_cast<float>(i)));
        cloud->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(2.5f, {drift[i], 0}), MoveBy::create(2.5f, {-drift[i], 0}))));
        addChild(cloud, 1);
    }
    Node* sign = picture("signpost.png", {30, 140}, {240, 240, 240, 255});
    sign->setPosition({win.width - 140, 220});
    addChild(sign, 1);
    // Has to be set before the accelerometer is enabled at the end, because didAccelerate() uses
    // car_ without a null check.
    car_ = picture("car0.png", {140, 70}, {220, 60, 50, 255});
    car_->setPosition({160, 190});
    addChild(car_, 2);

    Label* title = Label::create("Knotwork", "arialroundedbold.ttf", 64);
    title->setPosition(c + Vec2(0, 150));
    title->setColor({96, 42, 5});
    addChild(title, 3);
    Label* hint = Label::create(chinese() ? "按 H 键查看按键说明" : "Press H for the keys", uiFont(), 26);
    hint->setPosition(c + Vec2(0, 90));
    hint->setColor({40, 40, 40});
    addChild(hint, 3);

    MenuItem* hello = makeButton(chinese() ? "你好" : "Hello", &DemoLayer::helloCallback);
    // The two buttons sit 260 units apart and are 200 wide, which leaves a gap of 60.
    hello->setPosition(c + Vec2(-130, -10));
    MenuItem* again = makeButton(chinese() ? "再来" : "Again", &DemoLayer::againCallback);
    again->setPosition(c + Vec2(130, -10));
    Menu* menu = Menu::create({hello, again});
    // With the menu at the origin, the item positions worked out from the window centre hold
    // without a further offset.
    menu->setPosition({0, 0});
    addChild(menu, 4);

    setKeypadEnabled(true);
    setAccelerometerEnabled(true);
    return true;
}

// Makes the two faces of a button from the same text, one lighter and one darker. Each call of the
// inner function builds its own body and label, since a node can have only one parent.
MenuItem* DemoLayer::makeButton(const std::string& text, void (DemoLayer::*callback)(Object*)) {
    auto face = [&](Color4B color) {
        LayerColor* body = LayerColor::create(color, 200, 72);
        Label* label = Label::create(text, uiFont(), 32);
        label->setColor({96, 42, 5});
        // Half of 200 by 72, the middle of the body; it has to follow if the body size changes.
        label->setPosition({100, 36});
        body->addChild(label);
        return body;
    };
    return MenuItemSprite::create(face({251, 200, 21, 255}), face({220, 165, 10, 255}), this, callback);
}

// The scene event is sent on entering, not in init(), so a layer that is built but never shown is
// not reported.
void DemoLayer::onEnter() {
    Layer::onEnter();
    eventObserver().scene(className(*this));
}

void DemoLayer::helloCallback(Object*) {
    Director::shared().audio().playEffect(kClick, false);
    // Counted before logging, so the first press is logged as 1.
    ++presses_;
    log("demo: hello pressed (%d)", presses_);
    Director::shared().platform().messageBox(chinese() ? "按钮可以用了。" : "The button works.", "Knotwork");
}

void DemoLayer::againCallback(Object*) {
    Director::shared().audio().playEffect(kClick, false);
    log("demo: again pressed");
    // The new scene has a new layer, so presses() begins at 0 again and the car is back at x 160.
    Director::shared().replaceScene(DemoLayer::scene());
}

void DemoLayer::keyBackClicked() {
    log("demo: back key, bye");
    Director::shared().end();
}

void DemoLayer::keyMenuClicked() {
    log("demo: menu key");
}

void DemoLayer::didAccelerate(const Acceleration& sample) {
    // Tilting rolls the car along the road, as a ball would.
    const float width = Director::shared().getWinSize().width;
    // The limit of 70 is half the width of the car's 140-unit block, which keeps that block fully
    // in view. In a 1340-unit window x stays within 70 to 1270, and a sample of 0.5 moves the car
    // from 160 to 164. std::clamp needs the window to be at least 140 units wide, so that the
    // lower limit does not exceed the upper.
    const float x = std::clamp(car_->getPositionX() + static_cast<float>(sample.x) * 8, 70.0f, width - 70);
    car_->setPositionX(x);
}

bool DemoApp::launch() {
    // Comes before the scene is created, because its labels ask for these font names while init()
    // runs.
    useSystemFontsWhenMissing();
    Director& d = Director::shared();
    d.setDisplayStats(false);
    setAnimationInterval(1.0 / 60);
    d.audio().preloadEffect(kClick);
    d.runWithScene(DemoLayer::scene());
    return true;
}

void DemoApp::didEnterBackground() {
    log("demo: background");
    Director::shared().stopAnimation();
    AudioPlayer& audio = Director::shared().audio();
    if (audio.isMusicPlaying()) audio.pauseMusic();
    audio.pauseAllEffects();
}

void DemoApp::willEnterForeground() {
    log("demo: foreground");
    Director::shared().startAnimation();
    Director::shared().audio().resumeMusic();
    Director::shared().audio().resumeAllEffects();
}

void useSystemFontsWhenMissing() {
    const FileSystem& fs = FileSystem::shared();
    // The order matters: the default font below is taken from the second entry by index.
    const std::pair<const char*, const char*> fonts[] = {
        {"fzktjt.ttf", "/usr/share/fonts/truetype/arphic/ukai.ttc"},
        {"arialroundedbold.ttf", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
    };
    // A bundled file takes precedence, and a missing system file adds no alias, so a name may stay
    // unresolved.
    for (const auto& [name, system] : fonts)
        if (!fs.exists(name) && fs.exists(system)) FontLibrary::shared().addAlias(name, system);
    if (!fs.exists("arialroundedbold.ttf") && fs.exists(fonts[1].second))
        FontLibrary::shared().setDefaultFont(fonts[1].second);
}

}  // namespace knotwork
