// GameScene: the base of every level. It builds the shared road world (sky, three
// drifting clouds, trees, the signpost with the level number, the stone, the car,
// two pieces of ground), owns the in-level panel and the coin surface, shows the
// level's title card, keeps the hint queue, handles the back and menu keys and the
// pause dialog, and ends the level: gameWin (success dialog, progress, coins) and
// gameOver (failure dialog, failure counted). The car and stone mechanics that most
// levels share are here too (carForward, carIntersects, carCollisionStone,
// stoneCollision), and the level kit below: the road world's places, the lift-and-drop
// stone, pictures and animations from loose image files, the tile shuffle that ends
// in a failure.
//
// A level is a class with a tag, a language section and a kind of input; the base
// shows the section's title card, queues its hint, registers the input when the level
// enters and drops it when it leaves. The level adds its sprites in initScene() and
// decides when it is won or lost:
//
//     class MyLevel : public Level<MyLevel> {      // create() and init() come with it
//         static constexpr int kTag = 7;
//         static constexpr const char* kSection = "Level_BreakStone";
//         static constexpr LevelInput kInput = LevelInput::SingleTouch;
//         ...
//     };
//     void MyLevel::initScene() { getStone()->setPosition(place(kStoneHome + stage::Vec2{0, 40})); }
//     bool MyLevel::touchBegan(Touch* t) {
//         if (checkTouch(t, getCar(), 0, 0)) carForward();
//         return liftStoneBegan(t);
//     }
//     void MyLevel::update(float dt) {
//         if (updateArrival()) return;  // won this frame: nothing else may happen
//         carCollisionStone();
//     }
//
// Whatever the level's fingers hold lets go (touchCancelled) when a dialog opens over
// the level, the game pauses, the level ends or the car crashes, so levels need no
// guards of their own against touches under dialogs. A finger taken away so is never a
// gesture: while it lets go, fingersTakenAway() is true, and a level's cancel handler
// only drops what the finger held.
//
// No attempt ends in a dead end: once a level has decided how it ends (failAfter, a
// crash, shuffleThenFail, gameWin, gameOver), its fingers let go, its touches, the
// accelerometer and its update stop, and the failure comes on the kit's own clock,
// which no level's sprite action can stop (the pause dialog only holds it, as it holds
// every clock). Levels only choose the moment.
#pragma once

#include <initializer_list>
#include <memory>

#include "stage/core/Array.hpp"
#include "stage/core/Ref.hpp"
#include "stage/core/Set.hpp"
#include "stage/core/String.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/scene/SpriteBatchNode.hpp"

#include "levels/framework/LevelHost.hpp"
#include "menus/Openers.hpp"
#include "stage/math/Size.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {
class Action;
class Animate;
class FiniteTimeAction;
class SpriteFrame;
}  // namespace stage

class ModalLayer4GameWin;
class ModalLayer4Menu;
class PanelLayer;

// How a level takes its fingers: registered when it enters, dropped when it leaves.
enum class LevelInput {
    None,
    SingleTouch,  // priority 0, not swallowing
    MultiTouch,
    SingleTouchAndTilt,  // and the accelerometer, from the start
};

class GameScene : public stage::Layer, public LevelHost, public CoinCountScreen {
  public:
    // What the base update and the panel's skip hand to gameWin (which shows no text).
    static constexpr const char* kSceneSheet = "game_scene.plist";
    static constexpr const char* kMusic = "level_BG.mp3";
    // The car has arrived when its box meets the signpost's and their x differ by this at most.
    static constexpr float kArrivalDistance = 145;
    // The car drives this far (off the right edge) while its drive animation runs:
    // 60 turns of its wheels at this long a picture, 14.7 s.
    static constexpr float kDriveDistance = 1340;
    static constexpr float kDriveFrameSeconds = 0.35f;
    static constexpr int kDriveLoops = 60;
    // The car's rear and wheels never collide.
    static constexpr float kCarRearMargin = 68;
    static constexpr float kCarBottomMargin = 21;
    // Crash damage: the stone this far ahead hit the front, this far behind the rear.
    static constexpr float kFrontHitDistance = 100;
    static constexpr float kRearHitDistance = 30;
    // A stone hit at the front within this height of the car is knocked away.
    static constexpr float kKnockHeight = 20;
    // The crash test's boxes: the car's hit box and the stone's box, shrunk a side by these.
    static constexpr stage::Vec2 kCarCrashShrink{0.02f, 0.02f};
    static constexpr stage::Vec2 kStoneCrashShrink{0.04f, 0.04f};
    static constexpr int kWinReward = 10;
    // What a level's trick asks beyond one finger (Level<Self> reads the level's own).
    static constexpr TrickGesture kGesture = TrickGesture::None;

    // The road world's places: offsets from the window centre (see place()).
    static constexpr stage::Vec2 kCarStart{-316, -123};
    static constexpr stage::Vec2 kStoneHome{69, -112};
    // The stone standing on its bottom edge on the road (anchored at its foot).
    static constexpr stage::Vec2 kStoneStand{69, -173};
    static constexpr stage::Vec2 kSignpostPlace{381, -117};
    static constexpr stage::Vec2 kGroundLeftPlace{-176, -244};
    static constexpr stage::Vec2 kGroundRightPlace{255, -242};
    static constexpr stage::Vec2 kTreePlace{-82, -55};
    static constexpr stage::Vec2 kTree1Place{-267, -69};
    static constexpr stage::Vec2 kTree2Place{180, -97};
    static constexpr stage::Vec2 kCloudPlace{-233, 97};
    static constexpr stage::Vec2 kThunderCloudPlace{174, 116};
    static constexpr stage::Vec2 kRainCloudPlace{-17, 128};
    static constexpr stage::Vec2 kTitleCardPlace{338, 60};
    static constexpr stage::Vec2 kLifePlace{-348, 175};
    // Where the signpost's number sits on the board, in the signpost's own space.
    static constexpr stage::Vec2 kSignNumberPlace{30, 85};

    // The lift-and-drop stone: however long a finger holds it, it falls back this
    // long after the finger took hold, in a fall of this length.
    static constexpr float kStoneHoldSeconds = 0.8f;
    static constexpr float kStoneDropSeconds = 0.8f;
    static constexpr float kStoneDropRate = 3;
    // The tile shuffle that blows the car apart before a failure.
    static constexpr float kShuffleSeconds = 2;
    // A crashed car shows its damage, then stands this long before the failure dialog.
    static constexpr float kCrashPauseSeconds = 0.8f;

    // z-order inside a level
    static constexpr int kBackgroundZ = -1;
    static constexpr int kWorldZ = 0;
    static constexpr int kCarZ = 1;
    static constexpr int kLifeZ = 2;
    static constexpr int kPanelZ = 100;
    static constexpr int kDialogZ = 900;
    static constexpr int kSurfaceZ = 1000;

    GameScene();
    ~GameScene() override;

    bool init() override;
    // init(), then the level's tag, its language section ("scene" is the title card,
    // "prompt" the first hint; null for none), its input and its own sheet (name
    // without ".plist"; null for none).
    bool initLevel(int tag, const char* section, LevelInput input, const char* sheet = nullptr);
    // The same for a level whose trick needs the gesture.
    bool initLevel(int tag, const char* section, LevelInput input, TrickGesture gesture,
                   const char* sheet = nullptr);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override {}
    void touchEnded(stage::Touch* touch) override {}
    // A cancelled touch lets go as a lifted one does; levels whose cancel differs say so.
    void touchCancelled(stage::Touch* touch) override { touchEnded(touch); }
    void touchesCancelled(const stage::TouchList& touches) override { touchesEnded(touches); }
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // --- accessors ---
    [[nodiscard]] virtual stage::SpriteBatchNode* getActors() const { return actors_; }
    virtual void setActors(stage::SpriteBatchNode* actors) { actors_ = actors; }
    [[nodiscard]] virtual ModalLayer4Menu* getMenuLayer() const { return menuLayer_; }
    virtual void setMenuLayer(ModalLayer4Menu* menu) { menuLayer_ = menu; }
    [[nodiscard]] virtual PanelLayer* getPanelLayer() const { return panelLayer_; }
    virtual void setPanelLayer(PanelLayer* panel) { panelLayer_ = panel; }
    // A coin label landed: the panel shows the balance.
    void refreshScore() override;
    [[nodiscard]] virtual ModalLayer4GameWin* getPGameWin() const { return pGameWin_; }
    virtual void setPGameWin(ModalLayer4GameWin* dialog) { pGameWin_ = dialog; }
    [[nodiscard]] virtual bool getIsTouchAvailable() const { return isTouchAvailable_; }
    virtual void setIsTouchAvailable(bool available) { isTouchAvailable_ = available; }
    [[nodiscard]] virtual int getLevelTag() const { return levelTag_; }
    virtual void setLevelTag(int tag) { levelTag_ = tag; }
    [[nodiscard]] virtual stage::String* getTexturePlistName() const { return texturePlistName_.get(); }
    virtual void setTexturePlistName(stage::String* name) { texturePlistName_ = name; }
    [[nodiscard]] virtual stage::String* getTexturePngName() const { return texturePngName_.get(); }
    virtual void setTexturePngName(stage::String* name) { texturePngName_ = name; }
    [[nodiscard]] stage::Array* getMessages() const override { return messages_.get(); }
    [[nodiscard]] stage::Node* getLifeLabel() const override { return lifeLabel_.get(); }
    [[nodiscard]] TrickGesture getTrickGesture() const override { return gesture_; }
    virtual void setMessages(stage::Array* messages) { messages_ = messages; }
    [[nodiscard]] virtual unsigned getMsgIndex() const { return msgIndex_; }
    virtual void setMsgIndex(unsigned index) { msgIndex_ = index; }
    [[nodiscard]] virtual bool getIsGameOver() const { return isGameOver_; }
    virtual void setIsGameOver(bool over) { isGameOver_ = over; }
    [[nodiscard]] virtual bool getMenuIsShow() const { return menuIsShow_; }
    virtual void setMenuIsShow(bool shown) { menuIsShow_ = shown; }
    [[nodiscard]] virtual stage::Sprite* getGroundLeft() const { return groundLeft_.get(); }
    virtual void setGroundLeft(stage::Sprite* s) { groundLeft_ = s; }
    [[nodiscard]] virtual stage::Sprite* getGroundRight() const { return groundRight_.get(); }
    virtual void setGroundRight(stage::Sprite* s) { groundRight_ = s; }
    [[nodiscard]] virtual stage::Sprite* getCar() const { return car_.get(); }
    virtual void setCar(stage::Sprite* s) { car_ = s; }
    [[nodiscard]] virtual stage::Sprite* getStone() const { return stone_.get(); }
    virtual void setStone(stage::Sprite* s) { stone_ = s; }
    [[nodiscard]] virtual stage::Sprite* getSignpost() const { return signpost_.get(); }
    virtual void setSignpost(stage::Sprite* s) { signpost_ = s; }
    [[nodiscard]] virtual stage::Sprite* getTree() const { return tree_.get(); }
    virtual void setTree(stage::Sprite* s) { tree_ = s; }
    [[nodiscard]] virtual stage::Sprite* getRainCloud() const { return rainCloud_.get(); }
    virtual void setRainCloud(stage::Sprite* s) { rainCloud_ = s; }
    [[nodiscard]] virtual stage::Sprite* getThunderCloud() const { return thunderCloud_.get(); }
    virtual void setThunderCloud(stage::Sprite* s) { thunderCloud_ = s; }
    // A multi-touch level's fingers down, in the set from the first frame on the stage:
    // the base fills it as fingers go down on the level and clears it as they lift.
    [[nodiscard]] virtual stage::Set* getTouches() const { return touches_.get(); }
    virtual void setTouches(stage::Set* touches) { touches_ = touches; }

    // --- for levels ---
    // init(), then the sheet names name + ".plist" and name + ".png" (none for null).
    // The sheet's frames are in the cache while the level is on the stage.
    virtual bool initWithTextureName(const char* name);
    // The level's own sprites, title card and hints; runs while the level enters the
    // stage, after the road world exists.
    virtual void initScene() {}
    // The level's title card, pulsing four times.
    void initScenePrompt(const char* section, const char* entry);
    // One more hint at the end of the queue.
    void addHint(const char* section, const char* entry);
    // Both arguments are ignored; the node lets an action sequence call these.
    virtual void gameOver(stage::Node* node, const char* text);
    void gameWin(stage::Node* node, const char* text) override;
    // The touch lies inside the node's bounding box (exact for the layer's own children).
    virtual bool checkTouch(stage::Touch* touch, stage::Node* node, float unusedX, float unusedY);

    // --- the level kit ---
    // Window centre + offset: where a place of the road world is on the screen.
    [[nodiscard]] static stage::Vec2 place(stage::Vec2 offset);
    // A whole loose image file as a sprite frame, an animation of such files (0 or 1
    // loop plays once), and a sprite showing one.
    [[nodiscard]] static stage::SpriteFrame* imageFrame(const char* file);
    [[nodiscard]] static stage::Animate* imageAnimate(std::initializer_list<const char*> files,
                                                      float secondsPerFrame, int loops = 1);
    static void showImage(stage::Sprite* sprite, const char* file);
    // The stone rolling: moved by (or to) a place while it turns by `degrees`.
    [[nodiscard]] static stage::FiniteTimeAction* rollStone(float seconds, stage::Vec2 by, float degrees);
    [[nodiscard]] static stage::FiniteTimeAction* rollStoneTo(float seconds, stage::Vec2 to, float degrees);
    // The car driving: its wheels turn `loops` times at `frameSeconds` a picture, while
    // it moves by (or to) a place in that time.
    [[nodiscard]] static stage::FiniteTimeAction* driveCar(float frameSeconds, int loops, stage::Vec2 by);
    [[nodiscard]] static stage::FiniteTimeAction* driveCarTo(float frameSeconds, int loops, stage::Vec2 to);
    // [wait delay,] a tile shuffle of kShuffleSeconds over `grid` tiles, to run on the car
    // when it is blown apart: the level fails when the shuffle ends (failAfter).
    [[nodiscard]] stage::Action* shuffleThenFail(float delay, stage::Size grid, unsigned seed);
    // The level's end is decided: its input stops now (see the top) and gameOver follows
    // `seconds` later, whatever the level's sprites do meanwhile.
    void failAfter(float seconds);
    // A failure or a win is under way or done: nothing the player does can change it.
    [[nodiscard]] bool endDecided() const { return endDecided_ || getIsGameOver(); }
    // True while the kit takes the level's fingers away (a dialog, the pause, the end).
    [[nodiscard]] bool fingersTakenAway() const { return fingersTakenAway_; }
    // The base update's arrival test: true when the car reached the signpost and the
    // level was won just now. A level's own update calls it first and stops on true.
    bool updateArrival();
    // Takes the level's touches, the accelerometer and the update away: the level is
    // over or the car crashed.
    void stopLevelInput();

    // The lift-and-drop stone, for the touch handlers: a touch on the idle stone takes
    // hold of it (true: claim the touch) and starts the kStoneHoldSeconds timer; moves
    // pull it up (never below its home); stoneFall drops a lifted stone home (ease-in,
    // kStoneDropSeconds), at the timer, the touch's end or cancel; moves during the
    // fall do nothing. stoneOnFloor runs when it lands ("stone_fall.mp3").
    bool liftStoneBegan(stage::Touch* touch);
    void liftStoneMoved(stage::Touch* touch);
    void stoneFall(float unused = 0);
    virtual void stoneOnFloor();
    // A lifted stone starts to fall: levels whose finger loses the stone then let go of it.
    virtual void stoneFalls() {}
    // The same fall to another resting place (window centre + offset): true when the
    // stone was above it and idle, and now falls.
    bool dropStoneTo(stage::Vec2 offset);

    // --- the car and the stone ---
    // The car drives right off the screen (about 91 units a second); nothing while it moves.
    void carForward();
    // The car's hit box meets the sprite's box shrunk by 8 % on every side.
    bool carIntersects(stage::Sprite* sprite);
    // The crash test: on a crash the car shows its damage, input and the update stop,
    // and the failure dialog follows 1.4 s later. True when it crashed. A front hit
    // knocks the stone away when their y differ by less than knockHeight (a level whose
    // car stands on its bottom edge sits lower than the stone). The boxes are the car's
    // hit box and the stone's bounding box shrunk on every side by these fractions of
    // their width and height; larger ones make a more forgiving test, e.g. for a car in
    // the air or one that passes under the stone.
    bool carCollisionStone(float knockHeight = kKnockHeight, stage::Vec2 carShrink = kCarCrashShrink,
                           stage::Vec2 stoneShrink = kStoneCrashShrink);
    // For carCollisionStone: a stone that may not roll is never knocked away.
    static constexpr float kNeverKnock = 0;
    // The stone is knocked forward, spinning.
    void stoneCollision();
    // The car's box without its rear 68 and its bottom 21 units.
    [[nodiscard]] stage::Rect carHitBox() const;

    // --- for the panel and the dialogs (LevelHost) ---
    // While the pause dialog shows, the level gets no accelerometer samples: the game
    // stands still, so the phone's readings then are no play, and they neither count
    // towards a tilt, shake or turn-over nor break one under way.
    void showMenu() override;
    void hideMenu() override;
    void gotoNextLevelScene() override;
    void gotoHomeScene() override;
    void gotoLevelSelectScene() override;
    void restart() override;
    void skipLevel() override;
    void dialogOpened() override;

  private:
    void buildRoadWorld();
    // The level's fingers let go: touchCancelled for what the level and its panel hold.
    void releaseHeldTouches();
    void failNow();
    void addLifeLabel();
    void openGuideOnFirstLevel();

    stage::SpriteBatchNode* actors_ = nullptr;
    ModalLayer4Menu* menuLayer_ = nullptr;
    PanelLayer* panelLayer_ = nullptr;
    ModalLayer4GameWin* pGameWin_ = nullptr;
    bool isTouchAvailable_ = true;
    int levelTag_ = 0;
    stage::Ref<stage::String> texturePlistName_;
    stage::Ref<stage::String> texturePngName_;
    stage::Ref<stage::Array> messages_;
    stage::Ref<stage::Label> lifeLabel_;
    unsigned msgIndex_ = 0;
    bool isGameOver_ = false;
    bool menuIsShow_ = false;
    stage::Ref<stage::Sprite> groundLeft_;
    stage::Ref<stage::Sprite> groundRight_;
    stage::Ref<stage::Sprite> car_;
    stage::Ref<stage::Sprite> stone_;
    stage::Ref<stage::Sprite> signpost_;
    stage::Ref<stage::Sprite> tree_;
    stage::Ref<stage::Sprite> rainCloud_;
    stage::Ref<stage::Sprite> thunderCloud_;
    const char* section_ = nullptr;
    LevelInput input_ = LevelInput::None;
    TrickGesture gesture_ = TrickGesture::None;
    bool endDecided_ = false;
    bool tiltWithheld_ = false;
    bool fingersTakenAway_ = false;
    // Runs the decided failure; a child of the level that no level's code touches.
    stage::Ref<stage::Node> endClock_;
    stage::Ref<stage::Set> touches_;
    // Keeps touches_; a handler of its own, so the level's handlers need not.
    class TouchSetKeeper;
    std::unique_ptr<TouchSetKeeper> touchKeeper_;
};

// The base of a level class: GameScene, the class's create() (allocated, init() run,
// auto-released; null when init() fails) and its init() from what the class declares:
// kTag, kSection (its language section), kInput and, where its trick needs more than
// one finger, kGesture. A level with more to set up overrides init() and calls
// Level::init() first.
template <class Self>
class Level : public GameScene {
  public:
    static Self* create() { return stage::makeAutoreleased<Self>(); }
    bool init() override { return initLevel(Self::kTag, Self::kSection, Self::kInput, Self::kGesture); }
};
