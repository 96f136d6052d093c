/*
 * Shows the board that offers the store or a refusal, and ends both ways through the close
 * function its opener set. Refusing closes the dialog at once. Going to the store hides the
 * dialog's own children and leaves the dialog in place as the store's parent, until removeStore
 * takes both away.
 */
#include "menus/LackCoins.hpp"

#include "app/Utils.hpp"
#include "menus/Look.hpp"
#include "menus/ScreenBands.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/actions/RepeatForever.hpp"

void LackCoins::onCreateMenu() {
    stage::SpriteBatchNode* batch = getEveryactors();
    stage::Sprite* board = stage::Sprite::createWithSpriteFrameName("background_1.png");
    board->setPosition(look::center());
    batch->addChild(board, 1);
    reorderChild(batch, 1);

    stage::Sprite* words =
        stage::Sprite::createWithSpriteFrameName(look::pick("lack_coin_word.png", "lack_coin_word_en.png"));
    words->setPosition(look::center(65, 35));
    batch->addChild(words, 2);

    stage::Sprite* figure = stage::Sprite::createWithSpriteFrameName("people_01.png");
    figure->setPosition(look::center(-135, 15));
    batch->addChild(figure, 2);
    // The cycle ends on people_01, the frame the figure starts with, so it repeats without a jump.
    figure->runAction(stage::RepeatForever::create(Utils::createFramesAnimate(
        1, 0.25f, 0, "people_02.png", "people_03.png", "people_02.png", "people_01.png", nullptr)));

    stage::MenuItemSprite* go =
        look::chinese() ? look::button("go_01.png", "go_02.png", this, &LackCoins::menuOpenStore)
                        : look::button("go_01_en.png", "go_02_en.png", this, &LackCoins::menuOpenStore);
    go->setPosition(look::center(18, -80));
    stage::MenuItemSprite* no =
        look::chinese() ? look::button("no_01.png", "no_02.png", this, &LackCoins::menuremoveGoStore)
                        : look::button("no_01_en.png", "no_02_en.png", this, &LackCoins::menuremoveGoStore);
    no->setPosition(look::center(127, -80));
    getMenu()->addChild(go);
    getMenu()->addChild(no);
}

void LackCoins::menuOpenStore(stage::Object*) {
    openStore(StoreOpener::LackCoins, kStoreZ);
    // The store takes this dialog's place: one board, one veil, until closing it
    // closes both.
    StoreLayer* store = getStoreLayer();
    // If no store was opened, the board stays visible and the player can still answer it.
    if (!store) return;
    // The children are hidden and not removed; nothing shows them again, since closing the store
    // closes this dialog too.
    for (const auto& child : getChildren())
        if (child.get() != store) child->setVisible(false);
    ScreenBands::veil(false, kDim.a);  // its own veil is hidden: only the store's darkens now
}

void LackCoins::menuremoveGoStore(stage::Object*) {
    const stage::Ref<LackCoins> self(this);
    look::click();
    closeThroughOpener();
}

// The store is removed first, while this dialog is still its parent, and only then the dialog
// itself.
void LackCoins::removeStore() {
    const stage::Ref<LackCoins> self(this);
    look::click();
    StoreOpeningDialog::removeStore();
    closeThroughOpener();
}

// close_ may release the last outside reference to this dialog, and close_ is itself a member of
// it, so both callers hold a Ref to the dialog across this call. Without a close function nothing
// happens.
void LackCoins::closeThroughOpener() {
    if (getOpenerCode() != LackCoinsOpener::Panel) return;
    if (close_) close_();
}
