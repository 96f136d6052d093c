// Director: runs one scene at a time and drives the frame.
//
// One frame (step):
//   1. input has been delivered by the host (also while paused);
//   2. dt: given to step(), or measured by mainLoop() (0 after resume or start,
//      never more than kMaxFrameDelta);
//   3. a pending scene switch: the old scene leaves and is cleaned up completely,
//      then the new one enters (also while paused), then the textures nothing uses
//      any more are dropped (those fetched ahead for this switch too, unless the new
//      scene took them);
//   4. unless paused: actions, per-frame updates, timers (Scheduler::tick);
//   5. the running scene is drawn (also while paused);
//   6. the autorelease pool is drained.
//
// The view: the host sets the frame (the window or surface, in pixels) and the game
// its design resolution, which maps the frame to the design units its scenes use.
// Until the game sets one, one design unit is one pixel. With the fixed-height
// policy the design height always fills the frame's height and the width follows
// the aspect ratio: winSize = (w / s, H) with s = pixelHeight / H. A game whose
// screens only hold together between two widths says so (setVisibleWidthRange):
// outside them the visible width stops at the nearer bound and the picture is scaled
// to fit the frame, with bands on two sides (Viewport) where no scene is drawn and no
// touch lands.
//
// A scene keeps the visible size it was created at (Scene::init asks for it) until
// the next scene: a window resized, or full screen and back, moves and scales the
// picture inside the frame but never changes the running scene's geometry.
//
//     Director& d = Director::shared();
//     d.setDesignResolution({800, 480}, ResolutionPolicy::FixedHeight);
//     d.setFrameSize({1600, 900});  // winSize (853.3, 480)
//     d.setVisibleWidthRange(700, 900);
//     d.setFrameSize({1024, 768});  // the next scene's winSize (700, 480), bands above and below
//     d.runWithScene(MyScene::scene());
//     d.step(1.0f / 60);
#pragma once

#include <memory>

#include "stage/core/Ref.hpp"
#include "stage/math/Color.hpp"
#include "stage/math/Size.hpp"
#include "stage/math/Vec2.hpp"
#include "stage/scene/Viewport.hpp"

namespace stage {

class AccelerometerDispatcher;
class ActionManager;
class AudioPlayer;
class FontMetrics;
class KeypadDispatcher;
class Platform;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;
class TouchDispatcher;

inline constexpr float kMaxFrameDelta = 0.2f;

enum class ResolutionPolicy {
    None,         // design units are pixels: winSize is the frame size
    FixedHeight,  // the design height fills the frame; the width follows the aspect
};

class Director {
  public:
    static Director& shared();
    [[nodiscard]] static bool hasInstance();
    // Ends the running scene and frees every scene, timer and cache (tests, exit).
    static void purge();

    // --- the view ---------------------------------------------------------
    // The design resolution the game's scenes are laid out in. A frame not set yet
    // by the host takes the design size (a headless run sees the design window).
    void setDesignResolution(Size design, ResolutionPolicy policy);
    [[nodiscard]] Size getDesignResolution() const { return design_; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // With the fixed-height policy, the narrowest and widest visible width the game's
    // screens are laid out for (0 for no bound).
    void setVisibleWidthRange(float minWidth, float maxWidth);
    [[nodiscard]] float getMinVisibleWidth() const { return minWidth_; }
    [[nodiscard]] float getMaxVisibleWidth() const { return maxWidth_; }
    // The current design resolution's rule, for hosts that map their own pixels: the
    // design size a new scene gets in a frame, and a pixel position (y down from the
    // top-left) as a design point of the running scene (outside its window when the
    // pixel lies in a band).
    [[nodiscard]] static Size designSizeFor(Size framePixels);
    [[nodiscard]] static Vec2 framePointToDesign(Vec2 pixelYDown, Size framePixels);
    // Where the running scene lands in a frame of this size.
    [[nodiscard]] static Viewport frameViewport(Size framePixels);
    void setFrameSize(Size pixels);
    [[nodiscard]] Size getFrameSize() const { return frame_; }
    [[nodiscard]] bool hasView() const { return hasView_; }
    // Design units per window (the running scene's, or the next one's while it is
    // being made), and pixels per design unit as the running scene is drawn now.
    [[nodiscard]] Size getWinSize() const { return winSize_; }
    [[nodiscard]] float getContentScale() const { return viewport().scale; }
    // Where the running scene lands in the frame now.
    [[nodiscard]] Viewport viewport() const;
    // A new scene's visible size: from now on getWinSize() gives it (Scene::init).
    Size takeSizeForNewScene();
    // What the bands outside the picture show: one colour all round,
    void setBandColor(Color4B color) { setBandColors(color, color, 0); }
    // or the scene's picture continued: `above` over the line `splitDy` design units
    // above the picture's centre (negative: below it), `below` under it, so a band
    // above a sky is sky and one under the ground is ground.
    void setBandColors(Color4B above, Color4B below, float splitDy) {
        bandColor_ = above;
        bandBelow_ = below;
        bandSplit_ = splitDy;
    }
    [[nodiscard]] Color4B getBandColor() const { return bandColor_; }
    // The frame colour the bands have until a scene gives them its own.
    [[nodiscard]] static constexpr Color4B defaultBandColor() { return {44, 58, 74, 255}; }
    [[nodiscard]] Color4B getBandColorBelow() const { return bandBelow_; }
    [[nodiscard]] float getBandSplit() const { return bandSplit_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    [[nodiscard]] double getAnimationInterval() const { return interval_; }

    // --- services (not owned) ------------------------------------------------
    // The texture cache fetches ahead through the same renderer.
    void setRenderer(Renderer* r);
    [[nodiscard]] Renderer* renderer() const { return renderer_; }
    void setAudioPlayer(AudioPlayer* a) { audio_ = a; }
    [[nodiscard]] AudioPlayer& audio() const;
    void setPlatform(Platform* p) { platform_ = p; }
    [[nodiscard]] Platform& platform() const;
    void setFontMetrics(FontMetrics* m) { fonts_ = m; }
    [[nodiscard]] FontMetrics& fontMetrics() const;

    // --- owned parts ------------------------------------------------------------
    [[nodiscard]] Scheduler& scheduler() { return *scheduler_; }
    [[nodiscard]] ActionManager& actionManager() { return *actions_; }
    [[nodiscard]] TouchDispatcher& touchDispatcher() { return *touches_; }
    [[nodiscard]] KeypadDispatcher& keypadDispatcher() { return *keypad_; }
    [[nodiscard]] AccelerometerDispatcher& accelerometer() { return *accel_; }
    [[nodiscard]] SpriteFrameCache& spriteFrameCache() { return *frames_; }
    [[nodiscard]] TextureCache& textureCache() { return *textures_; }

    // --- scenes -------------------------------------------------------------------
    // Both only record the next scene; the switch happens at step 3 of a frame. If
    // two come before a switch, the last one wins.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const { return running_.get(); }
    [[nodiscard]] Scene* getNextScene() const { return next_.get(); }
    // For transitions: `scene`, already on the stage, becomes the running scene
    // without leaving or entering again.
    void setRunningSceneDirectly(Scene* scene);

    // Freezes actions and timers; input, drawing and scene switches go on.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Stops the whole frame loop (no ticks, no drawing) and starts it again.
    void stopAnimation();
    void startAnimation();
    [[nodiscard]] bool isAnimating() const { return animating_; }
    // Asks the host to end the application.
    void end();
    [[nodiscard]] bool hasEnded() const { return ended_; }

    // --- the frame ---------------------------------------------------------------
    // One frame with a measured dt (hosts with a real clock).
    void mainLoop();
    // One frame of exactly `dt` seconds (headless runs and tests).
    void step(float dt);
    // Draws the running scene through the renderer (steps 5 of a frame).
    void drawScene();
    [[nodiscard]] std::uint64_t frameCount() const { return frameCount_; }
    // Game time: the sum of the dt of every frame that ticked.
    [[nodiscard]] double gameTime() const { return gameTime_; }

  private:
    Director();
    ~Director();
    void switchScene();
    void updateView();
    [[nodiscard]] Size drawnSize() const;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<KeypadDispatcher> keypad_;
    std::unique_ptr<AccelerometerDispatcher> accel_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frames_;  // takes its pictures from textures_
    std::unique_ptr<FontMetrics> defaultFonts_;

    Renderer* renderer_ = nullptr;
    AudioPlayer* audio_ = nullptr;
    Platform* platform_ = nullptr;
    FontMetrics* fonts_ = nullptr;

    Ref<Scene> running_;
    Ref<Scene> next_;
    Size frame_;
    Size winSize_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::None;
    float minWidth_ = 0;
    float maxWidth_ = 0;
    // A soft dusk blue, darker than every sky and ground of the art: the bands read
    // as a frame, not as a part of the picture or as a missing one.
    Color4B bandColor_ = defaultBandColor();
    Color4B bandBelow_ = defaultBandColor();
    float bandSplit_ = 0;
    double interval_ = 1.0 / 60;
    double lastTime_ = 0;
    double gameTime_ = 0;
    std::uint64_t frameCount_ = 0;
    bool hasView_ = false;
    bool displayStats_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool resetDelta_ = true;
};

}  // namespace stage
