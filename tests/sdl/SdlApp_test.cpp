// SdlApp headless: the frame clock, background and foreground, input routing past
// message boxes, keys, accelerometer samples and screenshots.
#include <gtest/gtest.h>

#include "SdlTestSupport.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/Touch.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/scene/Application.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/sdl/SdlApp.hpp"

namespace {

using namespace stage;

// Records what the host delivers, so that the tests can count calls and read their arguments. It
// changes nothing in response, apart from claiming touches.
class ProbeLayer : public Layer {
  public:
    bool init() override {
        if (!Layer::init()) return false;
        setKeypadEnabled(true);
        setAccelerometerEnabled(true);
        // The block is a known colour at a known place for the screenshot test; its green of 200
        // is compared exactly.
        addChild(LayerColor::create({0, 200, 0, 255}, 200, 200));
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        registerSingleTouch(0, false);
    }
    void update(float dt) override { dts.push_back(dt); }
    // Returning true claims the touch, so its later end or cancel is delivered here and counted.
    bool touchBegan(Touch* t) override {
        began.push_back(t->getLocation());
        return true;
    }
    void touchEnded(Touch*) override { ++ended; }
    void touchCancelled(Touch*) override { ++cancelled; }
    void keyBackClicked() override { ++backs; }
    void didAccelerate(const Acceleration& a) override { samples.push_back(a); }

    // One entry for each update, so the size is also the number of ticks the layer has had.
    std::vector<float> dts;
    std::vector<Vec2> began;
    int ended = 0, cancelled = 0, backs = 0;
    std::vector<Acceleration> samples;
};

// The smallest game the host can run: one scene with a ProbeLayer in it. The background hooks
// count their calls and stop or start the director's animation, which is what makes ticks cease in
// the background test.
class ProbeApp : public Application {
  public:
    bool launch() override {
        Director::shared().setDesignResolution({1340, 640},
                                               ResolutionPolicy::FixedHeight);  // as the game does
        Scene* scene = Scene::create();
        layer = makeAutoreleased<ProbeLayer>();
        // Without this the layer gets no update calls and dts stays empty.
        layer->scheduleUpdate();
        scene->addChild(layer);
        Director::shared().runWithScene(scene);
        return true;
    }
    void didEnterBackground() override {
        ++backgrounds;
        Director::shared().stopAnimation();
    }
    void willEnterForeground() override {
        ++foregrounds;
        Director::shared().startAnimation();
    }
    // Set by launch and not owning: the scene holds the layer. The tests read it only while the
    // launched scene is running.
    ProbeLayer* layer = nullptr;
    int backgrounds = 0, foregrounds = 0;
};

class App : public ::testing::Test {
  protected:
    // Opens a headless host at half the design size, launches the probe and runs one frame. Every
    // test therefore starts with the scene running and one entry already in dts, and the counts
    // below include that frame.
    void SetUp() override {
        FileSystem::shared().setResourceRoot(SDL_TEST_DATA);
        SdlAppConfig config;
        config.headless = true;
        config.width = 670;
        config.height = 320;
        config.writablePath = SDL_TEST_OUTPUT;
        // A program's table of a dozen rows, as the desktop game's.
        config.keys = SdlKeyTable({
            {KeyAction::Pointer, {}, "Left mouse button", "finger 0", "手指"},
            {KeyAction::Pointer, {}, "Right mouse button", "two fingers", "双指"},
            {KeyAction::SecondFinger, {SDLK_LCTRL}, "Ctrl (held)", "second finger", "第二指"},
            {KeyAction::Back, {SDLK_ESCAPE, SDLK_BACKSPACE}, "Esc, Backspace", "back key", "返回键"},
            {KeyAction::Menu, {SDLK_F1}, "F1", "menu key", "菜单键"},
            {KeyAction::TiltLeft, {SDLK_LEFT}, "Left", "tilt left", "向左倾斜"},
            {KeyAction::TiltRight, {SDLK_RIGHT}, "Right", "tilt right", "向右倾斜"},
            {KeyAction::Shake, {SDLK_s}, "S", "shake", "摇晃"},
            {KeyAction::FaceDown, {SDLK_f}, "F (held)", "face down", "翻转"},
            {KeyAction::Confirm, {SDLK_RETURN}, "Enter", "close the message box", "关闭消息框"},
            {KeyAction::Help, {SDLK_h}, "H", "show or hide this help", "显示或隐藏帮助"},
            {KeyAction::FullScreen, {SDLK_F11}, "F11", "full screen", "全屏"},
        });
        host = std::make_unique<SdlApp>(config);
        ASSERT_TRUE(host->open());
        ASSERT_TRUE(host->launch(app));
        host->runFrame();
    }
    // Drops the host while the app it was launched with still exists.
    void TearDown() override { host.reset(); }

    ProbeApp app;
    std::unique_ptr<SdlApp> host;
};

// SetUp's frame and the five here make six, so the clock reads 0.1 s. The layer's own time is one
// frame shorter, 5/60 s, because its first tick is given 0.
TEST_F(App, HeadlessFramesAreExactlyOneSixtiethAndTheDesignHeightIs640) {
    EXPECT_EQ(Director::shared().getWinSize(), Size(1340, 640)) << "670 x 320 pixels at s = 0.5";
    for (int i = 0; i < 5; ++i) host->runFrame();
    EXPECT_EQ(host->frames(), 6u);
    EXPECT_DOUBLE_EQ(host->clock(), 6.0 / 60);
    ASSERT_EQ(app.layer->dts.size(), 6u);
    EXPECT_EQ(app.layer->dts[0], 0) << "the first frame after starting has no time";
    for (std::size_t i = 1; i < 6; ++i) EXPECT_FLOAT_EQ(app.layer->dts[i], 1.0f / 60);
    // Samples come before the frame's scene switch: the first frame's sample found no layer yet.
    EXPECT_EQ(app.layer->samples.size(), 5u) << "one accelerometer sample a frame";
}

// Follows one finger into the background and back. Each transition is requested twice to show that
// the repeat is ignored, and input sent in between is dropped rather than kept for later: began is
// still 1 and backs still 0 after three frames.
TEST_F(App, BackgroundCancelsTouchesStopsInputAndComesBackOnce) {
    host->touches(TouchPhase::Began, {{0, {50, 50}}});
    host->enterBackground();
    host->enterBackground();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.layer->cancelled, 1) << "a finger held when focus goes is cancelled";
    host->touches(TouchPhase::Began, {{0, {60, 60}}});
    host->keyAction(KeyAction::Back);
    // Taken after entering the background, so the comparison does not depend on how many ticks
    // came before.
    const std::size_t updates = app.layer->dts.size();
    for (int i = 0; i < 3; ++i) host->runFrame();
    EXPECT_EQ(app.layer->dts.size(), updates) << "no ticks while the animation is stopped";
    EXPECT_EQ(app.layer->began.size(), 1u);
    EXPECT_EQ(app.layer->backs, 0);
    host->enterForeground();
    host->enterForeground();
    EXPECT_EQ(app.foregrounds, 1);
    // The first tick after the return gets 0, as the first one after launch does, so a long pause
    // cannot reach the game as one huge step.
    host->runFrame();
    EXPECT_EQ(app.layer->dts.back(), 0) << "the time spent in the background is not game time";
    host->keyAction(KeyAction::Back);
    EXPECT_EQ(app.layer->backs, 1);
}

// Checks both ends of a message box: the observer hears of it when it opens, and touches stay with
// it until its button is tapped. The call takes the text first and the title second, while the
// observer receives the title first, hence "Title|Hello".
TEST_F(App, AnOpenMessageBoxTakesTouchesUntilOkIsTapped) {
    struct Boxes : EventObserver {
        void messageBox(const std::string& title, const std::string& text) override {
            seen.push_back(title + "|" + text);
        }
        std::vector<std::string> seen;
    } boxes;
    // The observer is a local object, so the previous one is kept and put back before the test
    // goes on.
    EventObserver* old = setEventObserver(&boxes);
    Director::shared().platform().messageBox("Hello", "Title");
    setEventObserver(old);
    EXPECT_EQ(boxes.seen, std::vector<std::string>{"Title|Hello"});

    // A whole tap away from the button: it neither reaches the layer nor closes the box.
    host->touches(TouchPhase::Began, {{0, {50, 50}}});
    host->touches(TouchPhase::Ended, {{0, {50, 50}}});
    EXPECT_TRUE(app.layer->began.empty());
    EXPECT_TRUE(host->platform().messageBoxes().isShown());
    // Asking for the button's rectangle keeps the tap on target if the box's layout changes. Its
    // centre goes to touches unconverted, as both use the same coordinates.
    const Rect ok = host->platform().messageBoxes().okButtonRect(Director::shared().getWinSize());
    const Vec2 at{ok.getMidX(), ok.getMidY()};
    host->touches(TouchPhase::Began, {{0, at}});
    host->touches(TouchPhase::Ended, {{0, at}});
    EXPECT_FALSE(host->platform().messageBoxes().isShown());
    host->touches(TouchPhase::Began, {{0, {50, 50}}});
    // Exactly one: the tap that closed the box did not also reach the layer.
    EXPECT_EQ(app.layer->began.size(), 1u);
}

// The back key closes an open box, one box a press, and only then reaches the game.
TEST_F(App, TheBackKeyClosesAnOpenMessageBoxFirst) {
    Director::shared().platform().messageBox("First", "Title");
    Director::shared().platform().messageBox("Second", "Title");
    host->keyAction(KeyAction::Back);
    EXPECT_EQ(host->platform().messageBoxes().count(), 1u);
    EXPECT_EQ(app.layer->backs, 0);
    // The press that closes the last box is used up by it, so the layer's count moves only with
    // the third press.
    host->keyAction(KeyAction::Back);
    EXPECT_FALSE(host->platform().messageBoxes().isShown());
    EXPECT_EQ(app.layer->backs, 0);
    host->keyAction(KeyAction::Back);
    EXPECT_EQ(app.layer->backs, 1);
}

// Takes two pictures of the same frame with the help key pressed between them, then tells them
// apart by counting pixels in two colour ranges. Counting leaves room for small changes in the
// help's layout that an exact comparison would reject.
TEST_F(App, ScreenshotShowsTheCurrentFrameWithTheHelpOverIt) {
    const std::string plain = sdltest::outputPath("app_plain.png"),
                      help = sdltest::outputPath("app_help.png");
    ASSERT_TRUE(host->screenshot(plain));
    host->keyAction(KeyAction::Help);
    ASSERT_TRUE(host->screenshot(help));
    const auto a = sdltest::loadPng(plain), b = sdltest::loadPng(help);
    ASSERT_TRUE(a && b);
    // Pictures are in window pixels, half the design units, with row 0 at the top. The 200 unit
    // block thus covers columns 0 to 99 and rows 220 to 319, which contains the pixel sampled
    // below.
    EXPECT_EQ(a->width, 670);
    EXPECT_EQ(a->height, 320);
    // The green block (200 x 200 design units at the origin) in the bottom-left corner.
    EXPECT_EQ(a->at(20, 300)[1], 200);
    // The help is drawn as the game's dialogs are: a sky-blue frame around cream paper.
    auto frame = [](const sdltest::Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                n += image.at(x, y)[0] < 100 && image.at(x, y)[1] > 170 && image.at(x, y)[2] > 220;
        return n;
    };
    auto paper = [](const sdltest::Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                n += image.at(x, y)[0] > 245 && image.at(x, y)[1] > 240 && image.at(x, y)[2] > 225;
        return n;
    };
    // The plain picture has no pixel in this range, so those counted in the second one come from
    // the help.
    EXPECT_EQ(frame(*a), 0);
    EXPECT_GT(frame(*b), 500) << "the sky-blue frame";
    // Half of 670 x 320 is 107200 pixels.
    EXPECT_GT(paper(*b), a->width * a->height / 2) << "the cream paper covers most of the window";
    EXPECT_NE(b->at(335, 200)[2], 0) << "the help's panel covers the window";
    // The single tick is the one from SetUp.
    EXPECT_EQ(app.layer->dts.size(), 1u) << "a screenshot does not tick the game";
}

}  // namespace

namespace {

using namespace stage;

// ProbeApp::launch makes a new layer each time it runs, so an unchanged pointer shows that the
// second call returned true without running it again.
TEST_F(App, LaunchRunsTheHandlerOnce) {
    ProbeLayer* first = app.layer;
    EXPECT_TRUE(host->launch(app));
    EXPECT_EQ(app.layer, first) << "a second launch does not start the game again";
    EXPECT_EQ(Application::shared(), &app);
}

// A window on the dummy video driver: its events arrive through SDL's queue.
class Window : public ::testing::Test {
  protected:
    // Not headless, unlike the App fixture, so there is a real SDL window to resize and to address
    // events to. The size is left at the config's default, which gives the 1340 x 640 design size
    // the resize test starts from.
    void SetUp() override {
        FileSystem::shared().setResourceRoot(SDL_TEST_DATA);
        SdlAppConfig config;
        config.writablePath = SDL_TEST_OUTPUT;
        config.paced = false;
        host = std::make_unique<SdlApp>(config);
        ASSERT_TRUE(host->open());
        ASSERT_TRUE(host->launch(app));
        host->runFrame();
    }
    void TearDown() override { host.reset(); }
    // Queues a window event as SDL would send it, carrying the id of the host's own window.
    // Nothing happens until the next runFrame takes it from the queue; SDL copies the event, so
    // the local may go out of scope.
    void push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.windowID = host->window().id();
        SDL_PushEvent(&e);
    }

    ProbeApp app;
    std::unique_ptr<SdlApp> host;
};

TEST_F(Window, ResizingFitsTheRunningSceneAndTheNextSceneTakesTheNewWidth) {
    EXPECT_EQ(Director::shared().getWinSize(), Size(1340, 640));
    SDL_SetWindowSize(host->window().sdlWindow(), 1200, 400);
    host->runFrame();
    EXPECT_EQ(Director::shared().getFrameSize(), Size(1200, 400));
    EXPECT_EQ(Director::shared().getWinSize(), Size(1340, 640)) << "the running scene keeps its geometry";
    EXPECT_FLOAT_EQ(Director::shared().getContentScale(), 400.0f / 640) << "fitted by its height";
    // The tolerance of one pixel allows for a viewport rounded to whole pixels.
    EXPECT_NEAR(Director::shared().viewport().origin.x, (1200 - 1340 * 400.0f / 640) / 2, 1)
        << "bands at the sides";
    Director::shared().replaceScene(Scene::create());
    // The replacement takes effect during this frame, so the window size is read only afterwards.
    host->runFrame();
    EXPECT_FLOAT_EQ(Director::shared().getWinSize().height, 640);
    EXPECT_FLOAT_EQ(Director::shared().getWinSize().width, 1920) << "the next one follows the aspect ratio";
}

// Asks for less than the minimum in both directions and expects the window to be held at or above
// it, measured in points rather than pixels.
TEST_F(Window, NeverGetsSmallerThanLegible) {
    SDL_SetWindowSize(host->window().sdlWindow(), 300, 150);
    host->runFrame();
    const Size points = host->window().sizeInPoints();
    EXPECT_GE(points.width, SdlWindow::kMinWidth);
    EXPECT_GE(points.height, SdlWindow::kMinHeight);
}

// Losing focus and being minimised can both be reported for one departure, and restoring and
// regaining focus for one return. Each pair must call the app's hook once, whichever event comes
// first.
TEST_F(Window, LosingFocusOrMinimisingIsTheBackground) {
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    host->runFrame();
    EXPECT_EQ(app.backgrounds, 1);
    push(SDL_WINDOWEVENT_MINIMIZED);
    host->runFrame();
    EXPECT_EQ(app.backgrounds, 1) << "already in the background";
    // Both events are queued before a single frame, so that frame has to handle the second with
    // the app already in the foreground.
    push(SDL_WINDOWEVENT_RESTORED);
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    host->runFrame();
    EXPECT_EQ(app.foregrounds, 1);
}

// The second call has no new event to read and must still return false: once closed, the host
// stays finished.
TEST_F(Window, ClosingTheWindowEndsTheRun) {
    push(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(host->runFrame());
    EXPECT_FALSE(host->runFrame());
}

}  // namespace
