// ShareLayer: the share bar in the top row of the menu screens and of every level. A
// single button unfolds a row of four social-network buttons; each sends a share
// request to the shell. In a level the button asks friends for help: unfolding the
// row also saves a screenshot of the level, captioned with a help text that is in
// the picture but never on screen, as "share.png" in the writable folder.
// For its first 15.5 s the bar also blinks two add-coins prompts.
//
//     ShareLayer* share = ShareLayer::create();
//     share->setPlacementCode(SharePlacement::Panel);
//     panel->addChild(share, 100);
#pragma once

#include "menus/ElseScene.hpp"
#include "menus/Openers.hpp"

class ShareLayer : public ElseScene {
  public:
    // Children by tag.
    static constexpr int kShareMenuTag = 1;
    static constexpr int kSocialRowTag = 20;
    static constexpr int kHelpCaptionTag = 50;
    static constexpr int kSharePromptTag = 60;
    static constexpr int kCoinPromptTag = 70;
    static constexpr const char* kScreenshotFile = "share.png";

    static ShareLayer* create() { return stage::makeAutoreleased<ShareLayer>(); }
    bool init() override;
    void onEnter() override;

    void setPlacementCode(SharePlacement code) { placementCode_ = code; }
    [[nodiscard]] SharePlacement getPlacementCode() const { return placementCode_; }
    [[nodiscard]] bool isShareMenuOpen() const { return shareMenuOpen_; }

    void menuOpenShareItem(stage::Object* sender);
    void menuWeixinfriendShareCall(stage::Object* sender);
    void menuWeiboShareCall(stage::Object* sender);
    void menuQzoneShareCall(stage::Object* sender);
    void menuTencentweiboShareCall(stage::Object* sender);
    void menuFaceBookShareCall(stage::Object* sender);
    void menuTwitterShareCall(stage::Object* sender);

    // The running scene, drawn once into a picture of the window's size, saved as
    // "share.png" in the writable folder.
    void screenShots();
    // The help caption for the screenshot (tag 50).
    virtual void shareText();
    void remvoeSharePromptAdd2();

  private:
    [[nodiscard]] bool isHelp() const { return placementCode_ == SharePlacement::Panel; }
    void buildSocialRow();
    void buildPrompts();
    void buildShareButton();
    // What every social button does before its request.
    void foldBeforeSharing();

    SharePlacement placementCode_ = SharePlacement::MenuScreen;
    bool shareMenuOpen_ = false;
};
