// GameScene: the base of every level. It builds the shared road world (sky, three
// drifting clouds, trees, the signpost with the level number, the stone, the car,
// two pieces of ground), owns the in-level panel and the coin surface, shows the
// level's title card, keeps the hint queue, handles the back and menu keys and the
// pause dialog, and ends the level: gameWin (success dialog, progress, coins) and
// gameOver (failure dialog, failure counted). The car and stone mechanics that most
// levels share are here too (carForward, carIntersects, carCollisionStone,
// stoneCollision).
//
// A level derives from it, adds its sprites in initScene(), takes input and decides
// when it is won or lost:
//
//     bool MyLevel::init() {
//         if (!GameScene::init()) return false;
//         setLevelTag(7);
//         return true;
//     }
//     void MyLevel::onEnter() { GameScene::onEnter(); registerSingleTouch(0, false); }
//     void MyLevel::onExit() { unregisterTouch(); GameScene::onExit(); }
//     void MyLevel::initScene() {
//         initScenePrompt("Level_BreakStone", "scene");
//         getMessages()->addObject(String::create(Utils::getString("Level_BreakStone", "prompt")));
//     }
//     bool MyLevel::touchBegan(Touch* t) { if (checkTouch(t, getCar(), 0, 0)) carForward(); return false; }
//
// The base per-frame update wins the level when the car reaches the signpost.
#pragma once

#include "stage/core/Array.hpp"
#include "stage/core/Ref.hpp"
#include "stage/core/String.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/scene/SpriteBatchNode.hpp"

class ModalLayer4GameWin;
class ModalLayer4Menu;
class PanelLayer;

class GameScene : public stage::Layer {
  public:
    // What the base update and the panel's skip hand to gameWin (which shows no text).
    static constexpr const char* kWinText = "恭喜过关，\n好像很厉害的样子!";
    static constexpr const char* kSceneSheet = "game_scene.plist";
    static constexpr const char* kMusic = "level_BG.mp3";
    // The car has arrived when its box meets the signpost's and their x differ by this at most.
    static constexpr float kArrivalDistance = 145;
    // The car drives this far (off the right edge) while its drive animation runs.
    static constexpr float kDriveDistance = 1340;
    // The car's rear and wheels never collide.
    static constexpr float kCarRearMargin = 68;
    static constexpr float kCarBottomMargin = 21;
    // Crash damage: the stone this far ahead hit the front, this far behind the rear.
    static constexpr float kFrontHitDistance = 100;
    static constexpr float kRearHitDistance = 30;
    // A stone hit at the front within this height of the car is knocked away.
    static constexpr float kKnockHeight = 20;
    static constexpr int kWinReward = 10;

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
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override {}
    void touchEnded(stage::Touch* touch) override {}
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // --- accessors ---
    [[nodiscard]] virtual stage::SpriteBatchNode* getActors() const { return actors_; }
    virtual void setActors(stage::SpriteBatchNode* actors) { actors_ = actors; }
    [[nodiscard]] virtual ModalLayer4Menu* getMenuLayer() const { return menuLayer_; }
    virtual void setMenuLayer(ModalLayer4Menu* menu) { menuLayer_ = menu; }
    [[nodiscard]] virtual PanelLayer* getPanelLayer() const { return panelLayer_; }
    virtual void setPanelLayer(PanelLayer* panel) { panelLayer_ = panel; }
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
    [[nodiscard]] virtual stage::Array* getMessages() const { return messages_.get(); }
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

    // --- for levels ---
    // init(), then the sheet names name + ".plist" and name + ".png" (none for null).
    virtual bool initWithTextureName(const char* name);
    // The level's own sprites, title card and hints; runs while the level enters the
    // stage, after the road world exists.
    virtual void initScene() {}
    // The level's title card, pulsing four times.
    void initScenePrompt(const char* section, const char* entry);
    // Both arguments are ignored; the node lets an action sequence call these.
    virtual void gameOver(stage::Node* node, const char* text);
    virtual void gameWin(stage::Node* node, const char* text);
    // The touch lies inside the node's bounding box (exact for the layer's own children).
    virtual bool checkTouch(stage::Touch* touch, stage::Node* node, float unusedX, float unusedY);

    // --- the car and the stone ---
    // The car drives right off the screen (about 91 units a second); nothing while it moves.
    void carForward();
    // The car's hit box meets the sprite's box shrunk by 8 % on every side.
    bool carIntersects(stage::Sprite* sprite);
    // The crash test: on a crash the car shows its damage, input and the update stop,
    // and the failure dialog follows 1.4 s later. True when it crashed.
    bool carCollisionStone();
    // The stone is knocked forward, spinning.
    void stoneCollision();
    // The car's box without its rear 68 and its bottom 21 units.
    [[nodiscard]] stage::Rect carHitBox() const;

    // --- for the panel and the dialogs ---
    void showMenu();
    void hideMenu();
    void gotoNextLevelScene();
    void gotoHomeScene();
    void gotoLevelSelectScene();
    void restart();

  private:
    void buildRoadWorld();
    void addLifeLabel();
    void openGuideOnFirstLevel();
    stage::Sprite* addWorldSprite(const char* frame, float dx, float dy, int z);
    static void sway(stage::Node* cloud);

    stage::SpriteBatchNode* actors_ = nullptr;
    ModalLayer4Menu* menuLayer_ = nullptr;
    PanelLayer* panelLayer_ = nullptr;
    ModalLayer4GameWin* pGameWin_ = nullptr;
    bool isTouchAvailable_ = true;
    int levelTag_ = 0;
    stage::Ref<stage::String> texturePlistName_;
    stage::Ref<stage::String> texturePngName_;
    stage::Ref<stage::Array> messages_;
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
};
