// GuideLayer: the guide dialog, a picture that explains how to play, with a pulsing
// caption from the language tables and a back button. The opener sets its code
// right after creating it and keeps it; the back button asks the opener (its
// parent) to remove it.
//
//     GuideLayer* guide = GuideLayer::create();
//     guide->setOpenerCode(GuideOpener::Panel);
//     panel->addChild(guide, 101);
#pragma once

#include <string>

#include "menus/ModalLayer.hpp"
#include "menus/Openers.hpp"

class GuideLayer : public ModalLayer {
  public:
    static constexpr int kCaptionZ = 1000;
    // The back button waits before it starts pulsing, so the picture is read first.
    static constexpr float kBackPulseDelay = 6;

    static GuideLayer* create() { return stage::makeAutoreleased<GuideLayer>(); }

    void setOpenerCode(GuideOpener code) { openerCode_ = code; }
    [[nodiscard]] GuideOpener getOpenerCode() const { return openerCode_; }

    void onCreateMenu() override;
    void menuClose(stage::Object* sender);

    // A line the host adds under the picture of the phone that is part of the puzzle
    // (the desktop: where its keys are told); empty texts for none, as on a phone.
    static void setHostNote(std::string english, std::string chinese);
    static constexpr float kHostNoteSize = 17;

  private:
    GuideOpener openerCode_ = GuideOpener::Panel;
};
