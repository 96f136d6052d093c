/*
 * Fills the guide dialog with its picture, caption and back button, and closes it through its
 * opener. The picture goes into the shared sprite batch, while the caption is a child of the layer
 * itself.
 */
#include "menus/GuideLayer.hpp"

#include "app/Utils.hpp"
#include "menus/Look.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/scene/Label.hpp"

namespace {

// One pulse takes 1.6 s, 0.8 s out to the given scale and 0.8 s back to 1, so four last 6.4 s and
// end at normal size.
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

    stage::MenuItemSprite* back = look::button("back-1.png", "back-2.png", this, &GuideLayer::menuClose);
    back->setPosition(look::center(-280, -250));
    getMenu()->addChild(back);
    back->runAction(stage::Sequence::create(stage::DelayTime::create(kBackPulseDelay), pulses(1.3f)));
}

void GuideLayer::menuClose(stage::Object*) {
    // Removal by the opener can drop the last outside reference; this one keeps the dialog alive
    // until the method returns.
    const stage::Ref<GuideLayer> self(this);
    look::click();
    if (!openers::isKnown(getOpenerCode())) return;
    if (auto* opener = dynamic_cast<GuideHost*>(getParent())) opener->removeGuide();
}
