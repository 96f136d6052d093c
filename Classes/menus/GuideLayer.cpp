/*
 * Fills the guide dialog with its picture, caption, optional host note and back button, and closes
 * it through the screen that opened it. The host note is shared by all guides and read while the
 * dialog is being built, so setHostNote affects only guides that enter the stage afterwards.
 */
#include "menus/GuideLayer.hpp"

#include "app/Utils.hpp"
#include "menus/Look.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/scene/Label.hpp"

namespace {

std::string g_noteEnglish, g_noteChinese;

// Four pulses of 1.6 s each, 6.4 s in all, ending at normal size.
stage::FiniteTimeAction* pulses(float scale) {
    return stage::Repeat::create(
        stage::Sequence::create(stage::ScaleTo::create(0.8f, scale), stage::ScaleTo::create(0.8f, 1.0f)), 4);
}

}  // namespace

void GuideLayer::onCreateMenu() {
    stage::Sprite* picture =
        stage::Sprite::createWithSpriteFrameName(look::pick("guidance_c.png", "guidance_e.png"));
    picture->setPosition(look::center(0, -10));
    picture->setScale(1.1f);
    getEveryactors()->addChild(picture, 1);
    reorderChild(getEveryactors(), 2);

    stage::Label* caption =
        stage::Label::create(Utils::getString("Guide", "guideWord1"), look::fontName(), 28);
    caption->setColor(stage::Color3B::black());
    caption->setPosition(look::center(49, -255));
    addChild(caption, kCaptionZ);
    caption->runAction(pulses(1.1f));

    const std::string& note = look::chinese() ? g_noteChinese : g_noteEnglish;
    if (!note.empty()) {
        stage::Label* line = stage::Label::create(note, look::fontName(), kHostNoteSize, {180, 44},
                                                  stage::TextHAlign::Center, stage::TextVAlign::Center);
        line->setColor({122, 61, 12});
        line->shrinkToFit(12);
        line->setPosition(look::center(113, -172));
        addChild(line, kCaptionZ);
    }

    stage::MenuItemSprite* back = look::button("back-1.png", "back-2.png", this, &GuideLayer::menuClose);
    back->setPosition(look::center(-280, -250));
    getMenu()->addChild(back);
    // The button rests for 6 s and then pulses, coming to rest about 12.4 s after the dialog is
    // built.
    back->runAction(stage::Sequence::create(stage::DelayTime::create(kBackPulseDelay), pulses(1.3f)));
}

void GuideLayer::menuClose(stage::Object*) {
    // removeGuide makes the opener drop the dialog while this method is still running; the extra
    // reference keeps it alive until the end. With an unknown opener code, or a parent that is no
    // GuideHost, the click sounds and the dialog stays open.
    const stage::Ref<GuideLayer> self(this);
    look::click();
    if (!openers::isKnown(getOpenerCode())) return;
    if (auto* opener = dynamic_cast<GuideHost*>(getParent())) opener->removeGuide();
}

void GuideLayer::setHostNote(std::string english, std::string chinese) {
    g_noteEnglish = std::move(english);
    g_noteChinese = std::move(chinese);
}
