/*
 * Builds the level map each time it enters the stage and answers taps on its buttons. Progress is
 * read from LevelControler while the tiles are built, and each tile's tag carries the result to
 * selectLevel: a level number, or kLockedTag. Store buttons use their tags in the same way, to
 * tell menuShoppingCallback which opener code to pass. The hidden flag of GameConfig decides which
 * side buttons appear. Open dialogs are held in the layer's references until removeStore or
 * removeGuide closes them.
 */
#include "menus/LevelSelectScene.hpp"

#include <algorithm>

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/Look.hpp"
#include "menus/MainScene.hpp"
#include "menus/Screens.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "menus/SurfaceLayer.hpp"
#include "menus/TopRow.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/core/String.hpp"
#include "stage/platform/AudioPlayer.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// Offsets from the window centre, by level tag; the background's path runs through them.
constexpr stage::Vec2 kTiles[LevelSelectScene::kTileCount] = {
    {-318, 156},  {-179, 160},  {-82, 134}, {55, 134},   {199, 124},  {345, 106},   {227, 71},
    {93, 57},     {-51, 65},    {-187, 60}, {-326, 49},  {-334, -9},  {-204, -28},  {-75, -33},
    {50, -43},    {174, -25},   {234, -94}, {109, -115}, {-52, -115}, {-228, -121}, {-329, -194},
    {-224, -262}, {-112, -261}, {11, -236}, {132, -203},
};

// These three are offsets from the window centre, like the tile table. They work as menu item
// positions because both menus on this screen sit at the centre.
constexpr stage::Vec2 kMoreGames{311, -198};
constexpr stage::Vec2 kBack{-386, -280};
constexpr stage::Vec2 kAddCoins{-372, -115};

stage::Sprite* frame(const std::string& name) {
    return stage::Sprite::createWithSpriteFrameName(name);
}

// The furthest open tile breathes and rocks, to say "play me next".
stage::Action* beckon() {
    // Each sequence lasts 2.4 s, so scaling and rocking stay in step: the tile grows to 1.02 while
    // turning to 5 degrees, then shrinks to 0.96 while turning to -5. The targets are absolute, so
    // endless repetition does not drift.
    return stage::RepeatForever::create(stage::Spawn::create(
        stage::Sequence::create(stage::ScaleTo::create(1.2f, 1.02f), stage::ScaleTo::create(1.2f, 0.96f)),
        stage::Sequence::create(stage::RotateTo::create(1.2f, 5), stage::RotateTo::create(1.2f, -5))));
}

// Twelve pulses after half a second, 9.6 s in all, then still.
stage::Action* addCoinsPulse() {
    return stage::Sequence::create(
        stage::DelayTime::create(0.5f),
        stage::Repeat::create(
            stage::Sequence::create(stage::ScaleTo::create(0.4f, 1.2f), stage::ScaleTo::create(0.4f, 1.0f)),
            12));
}

}  // namespace

// Tags count from 1 and the array from 0: tag 1 reads kTiles[0], {-318, 156}, and tag 25 reads
// kTiles[24], {132, -203}. Other tags, kLockedTag among them, get a default Vec2 instead of a read
// outside the array. Callers must therefore pass the level number, not the tag stored on a locked
// tile.
stage::Vec2 LevelSelectScene::tileOffset(int tag) {
    if (tag < 1 || tag > kTileCount) return {};
    return kTiles[tag - 1];
}

stage::Scene* LevelSelectScene::scene() {
    stage::Scene* scene = stage::Scene::create();
    if (LevelSelectScene* layer = create()) scene->addChild(layer);
    return scene;
}

LevelSelectScene* LevelSelectScene::create() {
    return stage::makeAutoreleased<LevelSelectScene>();
}

bool LevelSelectScene::init() {
    // No window-sized content and no keys: only the buttons take input here.
    setLevelMenu(nullptr);
    return true;
}

void LevelSelectScene::onEnter() {
    Screens::reportEntered(this);
    stage::Layer::onEnter();

    addChild(look::picture("background.png"), kBackgroundZ);
    // The level to come is most often the furthest open tile's: its sheet decodes
    // while the player looks at the map, so that its first frame does not wait for it.
    stage::Director::shared().spriteFrameCache().prefetchSheet(
        LevelControler::sheetOf(std::min(LevelControler::shareControler()->getLastLevelTag(), kTileCount)));

    // The menu has to be stored before the loop, since initLevelItem adds its tile through
    // getLevelMenu.
    setLevelMenu(stage::Menu::create());
    for (int tag = 1; tag <= kTileCount; ++tag) initLevelItem(tag);
    getLevelMenu()->setPosition(look::center());
    addChild(getLevelMenu(), kLevelMenuZ);

    addMoreGames();

    stage::MenuItemSprite* back =
        look::button("back-1.png", "back-2.png", this, &LevelSelectScene::backItemCallback);
    back->setPosition(kBack);
    getLevelMenu()->addChild(back);

    ShareLayer* share = topRow::shareBar();
    setShareLayer(share);
    addChild(share, kShareZ);

    addSideMenu();

    // Music that is already playing carries on, so arriving from a screen with music does not
    // restart it.
    if (!stage::Director::shared().audio().isMusicPlaying()) VoiceUtil::playBackgroundMusic(kMusic, true);
}

// Levels up to the last reached tag are open. With a last tag of 3, tiles 1 to 3 show cloudStar
// pictures and keep their own tags, while 4 to 25 show cloudLock pictures and get tag 0.
void LevelSelectScene::initLevelItem(int tag) {
    const int last = LevelControler::shareControler()->getLastLevelTag();
    const bool locked = last < tag;
    stage::Sprite* normal = frame(
        stage::String::createWithFormat(locked ? "cloudLock%d.png" : "cloudStar%d.png", tag)->getString());
    // A locked tile held down keeps its lock: the open cloud's pressed picture would
    // promise a level that the tap then refuses. It only sinks into shade.
    stage::Sprite* pressed =
        locked ? frame(stage::String::createWithFormat("cloudLock%d.png", tag)->getString())
               : frame(stage::String::createWithFormat("cloudPress%d.png", tag)->getString());
    // Only the pressed sprite is tinted. It is a separate sprite made from the same frame, so the
    // normal picture keeps its colours.
    if (locked) pressed->setColor({190, 190, 200});
    stage::MenuItemSprite* tile =
        stage::MenuItemSprite::create(normal, pressed, this, &LevelSelectScene::selectLevel);
    tile->setTag(locked ? kLockedTag : tag);
    // Uses the level number, because the tile's own tag may already be kLockedTag.
    tile->setPosition(tileOffset(tag));
    // The action runs on the normal picture, not on the menu item, so the pressed picture stays
    // still. If the last tag is above 25, no tile matches and none moves.
    if (tag == last) normal->runAction(beckon());
    getLevelMenu()->addChild(tile);
}

void LevelSelectScene::addMoreGames() {
    // With the hidden flag set, a still picture takes the button's place at the same offset and
    // nothing there can be tapped.
    if (GameConfig::shareConfig()->getIsHidden()) {
        addChild(look::picture("level_icon.png", kMoreGames.x, kMoreGames.y), kStillPictureZ);
        return;
    }
    const char* first = look::pick("level_more_0.png", "level_more_0_en.png");
    const char* second = look::pick("level_more_1.png", "level_more_1_en.png");
    stage::Sprite* normal = frame(first);
    // The first frame is made into a second sprite for the pressed state, as one node cannot have
    // two parents. Only the normal sprite is animated.
    stage::MenuItemSprite* more =
        stage::MenuItemSprite::create(normal, frame(first), this, &LevelSelectScene::menuMoveGameCallback);
    Utils::playAnimation(normal, 0.8f, 0.8f, -1, first, second, nullptr);
    more->setPosition(kMoreGames);
    getLevelMenu()->addChild(more);
}

void LevelSelectScene::addSideMenu() {
    const GameConfig* config = GameConfig::shareConfig();
    const bool hidden = config->getIsHidden();
    // A new menu sits at the window centre: the items are placed by their offsets.
    stage::Menu* side = stage::Menu::create();

    stage::MenuItemSprite* feedback = topRow::feedbackButton(this, &LevelSelectScene::menuFeedbackCallback);
    feedback->setPosition(topRow::kFeedback);
    side->addChild(feedback);

    stage::MenuItemSprite* shopping = topRow::shoppingButton(this, &LevelSelectScene::menuShoppingCallback);
    // The tag is the opener code that menuShoppingCallback reads back, so a button sharing that
    // callback needs its tag set here.
    shopping->setTag(openers::tagOf(StoreOpener::LevelSelect));
    shopping->setPosition(topRow::kShopping);
    side->addChild(shopping);

    // The remove-ads or add-coins button and the guide button exclude each other: the flag decides
    // which one is built.
    if (!hidden) {
        stage::MenuItemSprite* ads =
            topRow::adsOrCoinsButton(StoreOpener::LevelSelect, StoreOpener::LevelSelectRemoveAds, this,
                                     &LevelSelectScene::menuShoppingCallback);
        ads->setPosition(topRow::kAdsOrCoins);
        side->addChild(ads);
    } else {
        stage::MenuItemSprite* guide =
            topRow::guideButton(topRow::kGuideScaleX, this, &LevelSelectScene::menuGuideCallback);
        guide->setPosition(topRow::kGuide);
        side->addChild(guide);
    }

    const char* addCoinsName = look::pick("level_add_coins.png", "level_add_coins_en.png");
    stage::MenuItemSprite* addCoins =
        look::button(addCoinsName, addCoinsName, this, &LevelSelectScene::menuShoppingCallback);
    addCoins->setTag(openers::tagOf(StoreOpener::LevelSelect));
    addCoins->setPosition(kAddCoins);
    addCoins->runAction(addCoinsPulse());
    // Unlike the buttons above, this one is built and added in both cases and merely made
    // invisible when the flag is set.
    addCoins->setVisible(!hidden);
    side->addChild(addCoins);

    stage::Label* coins = topRow::coinCount();
    setScore(coins);
    addChild(coins, kScoreZ);

    addChild(SurfaceLayer::create(), kSurfaceZ);
    // At z 0 the side menu lies below the level menu at z 1, whatever the order in which they were
    // added.
    addChild(side, kSideMenuZ);
}

void LevelSelectScene::setShareLayer(ShareLayer* share) {
    shareLayer_ = share;
}

void LevelSelectScene::setStoreLayer(StoreLayer* store) {
    storeLayer_ = store;
}

void LevelSelectScene::setGuideLayer(GuideLayer* guide) {
    guideLayer_ = guide;
}

void LevelSelectScene::removeStore() {
    // Passing the setter along with the dialog lets the helper clear this layer's reference too.
    topRow::closeDialog(this, getStoreLayer(), &LevelSelectScene::setStoreLayer);
}

void LevelSelectScene::removeGuide() {
    topRow::closeDialog(this, getGuideLayer(), &LevelSelectScene::setGuideLayer);
}

void LevelSelectScene::refreshScore() {
    // The label exists only after addSideMenu has run; before that the call has no effect.
    if (getScore()) getScore()->setString(topRow::balanceText());
}

void LevelSelectScene::selectLevel(stage::Object* sender) {
    look::click();
    const int tag = static_cast<stage::Node*>(sender)->getTag();
    // A locked tile does not reveal its number here: with a last tag of 3, tapping tile 5 delivers
    // tag 0 and ends in the message box, while tile 3 delivers 3 and starts that level's scene.
    if (tag != kLockedTag) {
        stage::Director::shared().replaceScene(LevelControler::shareControler()->getSceneByTag(tag));
        return;
    }
    if (look::chinese())
        look::messageBox("此关卡还没有解锁", "未解锁");
    else
        look::messageBox("This level is locked.", "Locked");
}

void LevelSelectScene::backItemCallback(stage::Object*) {
    look::click();
    stage::Director::shared().replaceScene(MainScene::scene());
}

void LevelSelectScene::menuMoveGameCallback(stage::Object*) {
    CommonInterface::goMoreGameAddress();
}

void LevelSelectScene::menuFeedbackCallback(stage::Object*) {
    look::click();
    CommonInterface::feedback();
}

void LevelSelectScene::menuShoppingCallback(stage::Object* sender) {
    // Reverses the tagOf conversion made when the buttons were built. The sender must be a node,
    // as the cast is unchecked.
    topRow::openStore(this, openers::storeOpenerFromTag(static_cast<stage::Node*>(sender)->getTag()),
                      kStoreZ);
}

void LevelSelectScene::menuGuideCallback(stage::Object*) {
    // The guide opens at z 101, over the share bar at 100 but under the coin surface at 1000; the
    // store, at 2000, covers both.
    topRow::openGuide(this, GuideOpener::LevelSelect, kGuideZ);
}
