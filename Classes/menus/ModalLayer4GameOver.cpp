/*
 * Builds the failure dialog and counts how often one is created, to pace advertisements and the
 * store. init() raises the count and may ask for an advertisement; onCreateMenu() later reads the
 * same count to decide whether the store opens unasked. The buttons hold no level of their own:
 * each press finds the level through the dialog's parent and hands the action to it.
 */
#include "menus/ModalLayer4GameOver.hpp"

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/VoiceUtil.hpp"
#include "levels/framework/LevelHost.hpp"
#include "menus/Look.hpp"

namespace {

// Lives outside the dialog because each failure creates a new one; a member would start again from
// 0 every time.
int g_failureDialogs = 0;

}  // namespace

int ModalLayer4GameOver::failureDialogCount() {
    return g_failureDialogs;
}

void ModalLayer4GameOver::resetFailureDialogCountForTests() {
    g_failureDialogs = 0;
}

bool ModalLayer4GameOver::init() {
    if (!StoreOpeningDialog::init()) return false;
    if (!GameConfig::shareConfig()->getIsRemoveAD()) {
        ++g_failureDialogs;
        // With ads shown, dialogs 3, 6 and 9 ask for an advertisement; the 12th does too, and then
        // also opens the store in onCreateMenu().
        if (g_failureDialogs % kAdvertEvery == 0) CommonInterface::adScreenShow();
    }
    return true;
}

void ModalLayer4GameOver::onCreateMenu() {
    VoiceUtil::playEffect("common_ failure.mp3", false);

    stage::SpriteBatchNode* batch = getEveryactors();
    stage::Sprite* board = stage::Sprite::createWithSpriteFrameName("over-bg.png");
    board->setPosition(look::center(35, -14));
    batch->addChild(board, 1);
    // Lifts the batch with the board above the dimming layer at z 0, while the menu at z 900 stays
    // on top.
    reorderChild(batch, 1);

    stage::MenuItemSprite* list = look::button("level-list-1.png", "level-list-2.png", this,
                                               &ModalLayer4GameOver::gotoLevelSelectSceneCallback);
    list->setPosition(look::center(-104, 50));
    stage::MenuItemSprite* replay =
        look::button("restart-1.png", "restart-2.png", this, &ModalLayer4GameOver::restart);
    replay->setPosition(look::center(37, 50));
    stage::MenuItemSprite* skip =
        look::chinese()
            ? look::button("over_skip_01.png", "over_skip_02.png", this, &ModalLayer4GameOver::skipCall)
            : look::button("over_skip_01_en_1.png", "over_skip_01_en_2.png", this,
                           &ModalLayer4GameOver::skipCall);
    skip->setPosition(look::center(181, 50));
    getMenu()->addChild(list);
    getMenu()->addChild(replay);
    getMenu()->addChild(skip);

    stage::MenuItemSprite* store =
        addBlinkingStoreButton([this](stage::Object* sender) { storeCall(sender); });
    store->setTag(openers::tagOf(StoreOpener::FailureDialog));

    const GameConfig* config = GameConfig::shareConfig();
    // The ads check is needed again here: once ads are removed the count stands still, and a count
    // resting at 0 or 12 would open the store on every failure.
    if (!config->getIsHidden() && !config->getIsRemoveAD() && g_failureDialogs % kStoreEvery == 0)
        storeCall(nullptr);
}

LevelHost* ModalLayer4GameOver::level() const {
    return LevelHost::of(getParent());
}

void ModalLayer4GameOver::gotoLevelSelectSceneCallback(stage::Object*) {
    VoiceUtil::stopAllEffect();
    look::click();
    if (LevelHost* scene = level()) scene->gotoLevelSelectScene();
}

void ModalLayer4GameOver::restart(stage::Object*) {
    // Effects are stopped before the click is played; the other way round, the click would be cut
    // off as well.
    VoiceUtil::stopAllEffect();
    look::click();
    if (LevelHost* scene = level()) scene->restart();
}

void ModalLayer4GameOver::skipCall(stage::Object*) {
    // Exactly 100 coins are enough and 99 bring up the message. This method only checks the price;
    // it takes no coins itself.
    if (GameConfig::shareConfig()->getScore() > kSkipPrice - 1) {
        if (LevelHost* scene = level()) scene->skipLevel();
        return;
    }
    if (look::chinese())
        look::messageBox("金币不足了，快去添加金币吧!", "金币不足！");
    else
        look::messageBox("Lack of gold coins.come on!Adding more!", "Lack of gold coins.");
}

void ModalLayer4GameOver::storeCall(stage::Object* sender) {
    // The cast gives null for a null sender, which is how onCreateMenu() marks an opening that no
    // button asked for.
    const auto* button = dynamic_cast<stage::Node*>(sender);
    openStore(button ? openers::storeOpenerFromTag(button->getTag()) : StoreOpener::FailureDialogByItself,
              kStoreZ);
}
