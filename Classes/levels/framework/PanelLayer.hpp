// PanelLayer: the strip of buttons across the top of every level: the coin balance
// on the store button, a hint for 40 coins, a skip for 100, the remove-ads or
// add-coins button (the guide button while the shell hides store entries), the
// help button of the share bar, and pause. It shows the level's hints in a fading
// card (a hint bought is the player's: it comes back free when the queue is empty
// and in a new game of the level) and hosts the dialogs its buttons open.
//
// Every level gets one from GameScene::init; it builds itself when it enters the
// stage with its level.
//
//     level->getPanelLayer()->showMessage("Look closer.");
//     level->getPanelLayer()->refreshScore();
#pragma once

#include <string>

#include "menus/ElseScene.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/LackCoins.hpp"
#include "menus/Openers.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/scene/Label.hpp"

class PanelLayer : public ElseScene, public StoreHost, public GuideHost {
  public:
    static constexpr int kHintPrice = 40;
    static constexpr int kSkipPrice = 100;
    static constexpr int kHintCardTag = 1;
    static constexpr float kCardFadeSeconds = 1;
    static constexpr float kCardStaySeconds = 3;
    // z-order of the panel's children
    static constexpr int kShareZ = 100;
    static constexpr int kScoreZ = 2;
    static constexpr int kDialogZ = 101;
    static constexpr int kStoreZ = 2000;

    static PanelLayer* create() { return stage::makeAutoreleased<PanelLayer>(); }
    bool init() override;
    void onEnter() override;

    [[nodiscard]] virtual stage::Label* getScore() const { return scoreLabel_.get(); }
    virtual void setScore(stage::Label* label) { scoreLabel_ = label; }
    [[nodiscard]] virtual ShareLayer* getShareLayer() const { return shareLayer_.get(); }
    virtual void setShareLayer(ShareLayer* share);
    [[nodiscard]] virtual StoreLayer* getStoreLayer() const { return storeLayer_.get(); }
    virtual void setStoreLayer(StoreLayer* store);
    [[nodiscard]] virtual stage::Node* getMessageNode() const { return messageNode_.get(); }
    virtual void setMessageNode(stage::Node* node) { messageNode_ = node; }
    [[nodiscard]] virtual GuideLayer* getGuideLayer() const { return guideLayer_.get(); }
    virtual void setGuideLayer(GuideLayer* guide);
    [[nodiscard]] virtual LackCoins* getLackCoins() const { return lackCoins_.get(); }
    virtual void setLackCoins(LackCoins* lack);
    // The dialogs close through these: each is removed (with clean-up) and forgotten.
    void removeStore() override;
    // Also plays the click.
    void removeGuide() override;
    virtual void removeLackStore();

    // Builds the panel (run as it enters the stage).
    void initLayer();
    // The coin label shows the balance.
    void refreshScore();
    // A hint card with `text` for 5 s; nothing while a card is showing.
    void showMessage(const char* text);
    void removeMessage();

    void storeCallback(stage::Object* sender);
    void messageCallback(stage::Object* sender);
    void skipCallback(stage::Object* sender);
    void menuCallback(stage::Object* sender);
    void menuGuideCallback(stage::Object* sender);

  private:
    void openLackCoins();
    // A hint card with the level's hint and, where the host has keys for fingers and
    // sensors, the key that does the level's gesture.
    void showHint(const std::string& text);
    [[nodiscard]] bool isCardShowing() const;
    [[nodiscard]] stage::Node* lifeLabel() const;

    stage::Ref<stage::Label> scoreLabel_;
    stage::Ref<ShareLayer> shareLayer_;
    stage::Ref<StoreLayer> storeLayer_;
    stage::Ref<stage::Node> messageNode_;
    stage::Ref<GuideLayer> guideLayer_;
    stage::Ref<LackCoins> lackCoins_;
    // The last hint bought in this level, shown again free once the queue is empty.
    std::string lastPaidHint_;
};
