// Menus and their items, driven through the director's touch dispatcher on a
// running scene: which touches a menu takes, what fires, what a modal dialog that
// routes touches to its menu by hand sees.
#include "stage/menu/Menu.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "stage/input/TouchDispatcher.hpp"
#include "stage/menu/MenuItemImage.hpp"
#include "stage/menu/MenuItemLabel.hpp"
#include "stage/menu/MenuItemSprite.hpp"
#include "stage/menu/MenuItemToggle.hpp"
#include "stage/platform/RecordingRenderer.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"

namespace {

using namespace stage;

using Log = std::vector<std::string>;

// A sprite of a known size without an image file.
Sprite* picture(const std::string& name, Size size) {
    // The name given to the texture is what MenuOpacityCascadesToItemsAndTheirImages later reads
    // back from the recorded draw calls, so each button's pictures need names that can be told
    // apart.
    Texture* texture = Texture::create(name, "", size, false);
    return Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, {0, 0, size.width, size.height}));
}

// The level beneath every menu: priority 0, claims every touch, does not swallow.
class LevelLayer : public Layer {
  public:
    // The log belongs to the fixture and is only pointed at. It has to outlive the layer, which
    // holds because TearDown purges the director before the fixture's members are destroyed.
    bool init(Log* log) {
        log_ = log;
        return Layer::init();
    }
    void onEnter() override {
        Layer::onEnter();
        // Registering for single and for multi touches makes one tap show up in the log twice at
        // its start. As neither registration swallows, a touch claimed here still goes on to the
        // multi-touch handler.
        registerSingleTouch(0, false);
        registerMultiTouch(0);
    }
    bool touchBegan(Touch* t) override {
        log_->push_back("level began " + std::to_string(t->getId()));
        return true;
    }
    void touchEnded(Touch* t) override { log_->push_back("level ended " + std::to_string(t->getId())); }
    // Logs no touch id, and the end of a multi touch is not logged. One tap that reaches the level
    // therefore leaves exactly three entries: single began, multi began, single ended.
    void touchesBegan(const TouchList& ts) override { log_->push_back("level multi began"); }

  private:
    Log* log_ = nullptr;
};

// A modal dialog as the game's dialogs are built: it swallows every touch at -129
// and routes them to its own menu by hand, turning a cancel into an end.
class ModalDialog : public Layer {
  public:
    static ModalDialog* create() { return makeAutoreleased<ModalDialog>(); }
    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create({0, 0, 0, 200}), 0);
        menu = Menu::create();
        // A new menu sits at the window centre. Moving it to the origin makes item positions equal
        // to window points, which is why the tests below place this dialog's buttons with center()
        // and not with offsets.
        menu->setPosition({0, 0});
        addChild(menu, 1);
        return true;
    }
    ~ModalDialog() override {
        // The flag is optional. A test that sets it must keep the bool alive until the dialog is
        // gone.
        if (destroyed) *destroyed = true;
    }
    void onEnter() override {
        Layer::onEnter();
        // Lower numbers are asked first, so -129 puts the dialog just ahead of ordinary menus at
        // -128 and well ahead of the level at 0.
        registerSingleTouch(-129, true);
    }
    bool touchBegan(Touch* t) override {
        // Once the menu has accepted a touch, later fingers are no longer offered to it. The flag
        // stays set until an end or a cancel arrives.
        if (!touchMenu_) touchMenu_ = menu->touchBegan(t);
        // The touch is claimed even when the menu refused it. Together with swallowing this is
        // what makes the dialog modal: a tap on the dim background stops here as well.
        return true;
    }
    void touchMoved(Touch* t) override {
        if (touchMenu_) menu->touchMoved(t);
    }
    void touchEnded(Touch* t) override {
        if (!touchMenu_) return;
        // The item's callback runs inside this call and may take the dialog off the scene, yet the
        // next line still writes to the dialog. Whoever delivers the touch must keep the dialog
        // alive until this method returns.
        menu->touchEnded(t);
        touchMenu_ = false;
    }
    void touchCancelled(Touch* t) override { touchEnded(t); }

    Menu* menu = nullptr;
    bool* destroyed = nullptr;

  private:
    bool touchMenu_ = false;
};

// Gives each test a running scene with a logging level at the bottom. Tests compare the whole log,
// so a missing "level ..." entry is as telling as a "fired" one: it shows that the touch was
// swallowed above the level.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The frame size must be set before any menu is created, because a new menu takes its size
        // and position from the window. 1340 x 640 gives the centre (670, 320) that center()
        // returns.
        director().setFrameSize({1340, 640});
        scene_ = Scene::create();
        level_ = makeAutoreleased<LevelLayer>(&log_);
        scene_->addChild(level_);
        director().runWithScene(scene_);
        director().step(1.0f / 60);
    }
    // The director is shared by the whole process, so it is purged to keep one test's scene,
    // delegates and touches out of the next.
    void TearDown() override { Director::purge(); }

    static Director& director() { return Director::shared(); }
    static TouchDispatcher& touches() { return Director::shared().touchDispatcher(); }
    static Vec2 center() { return {670, 320}; }

    // A 100 x 50 button that logs "<name> fired".
    MenuItemSprite* button(const std::string& name, Vec2 at, Size size = {100, 50}) {
        // The callback captures the fixture and writes to its log, so a button must not fire after
        // the fixture is gone. The two pictures differ only in name, which makes the pressed state
        // visible without changing the touch area.
        auto* item = MenuItemSprite::create(picture(name, size), picture(name + " pressed", size),
                                            [this, name](Object*) { log_.push_back(name + " fired"); });
        item->setPosition(at);
        return item;
    }
    // The menu keeps its default place at the window centre, so the positions of the items passed
    // in are offsets from (670, 320).
    Menu* addMenu(std::initializer_list<MenuItem*> items, Node* parent = nullptr) {
        Menu* menu = Menu::create(items);
        (parent ? parent : scene_)->addChild(menu, 1);
        return menu;
    }
    void tap(Vec2 at, int id = 1) {
        // Began and ended come at the same point with no move between them. The id names the
        // finger; tests pass another one to show that a menu is not stuck on an earlier touch.
        touches().began({{id, at}});
        touches().ended({{id, at}});
    }

    Scene* scene_ = nullptr;
    LevelLayer* level_ = nullptr;
    Log log_;
};

// Registration follows the stage and not the menu's lifetime: a menu that exists but has not been
// added takes nothing, and a removed one is forgotten at once.
TEST_F(MenuTest, NewMenuCoversTheWindowAtItsCentreAndTakesTouchesOnlyOnTheStage) {
    MenuItem* a = button("a", {0, 0});
    MenuItem* b = button("b", {0, 100});
    Menu* menu = Menu::create(a, b);
    EXPECT_EQ(menu->getPosition(), center());
    EXPECT_EQ(menu->getContentSize(), Size(1340, 640));
    // Items are anchored at their middle, so a position is the centre of the touch area. All the
    // spans worked out in this file rest on that.
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(Menu::create({a})->getChildrenCount(), 0u) << "an item already in a menu stays there";

    EXPECT_FALSE(touches().isRegistered(static_cast<SingleTouchDelegate*>(menu)));
    scene_->addChild(menu);
    EXPECT_TRUE(touches().isRegistered(static_cast<SingleTouchDelegate*>(menu)));
    // Button b is centred 100 points higher and spans y 395..445, so only a lies under the tap.
    // The level logs nothing because the menu swallowed the touch.
    tap(center());
    EXPECT_EQ(log_, Log{"a fired"});
    menu->removeFromParent();
    EXPECT_FALSE(touches().isRegistered(static_cast<SingleTouchDelegate*>(menu)));
}

// --- which touches a menu takes ------------------------------------------------------------

struct HitCase {
    const char* title;
    Vec2 menuAt;
    Vec2 itemAt;
    float itemScale;
    float itemRotation;
    Vec2 touch;
    // The table fills these five flags by position, so their order here must match its rows. The
    // last one picks between a button that logs and an item without a callback.
    bool itemVisible, itemEnabled, menuVisible, pageVisible, withCallback;
    Log expected;
};

// GoogleTest finds this overload by argument type and prints the title of a failing case; without
// it the case would be shown as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.title;
}

class MenuHit : public MenuTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(MenuHit, OneTap) {
    const HitCase& c = GetParam();
    Layer* page = Layer::create();  // the menu's holder, shown or hidden like a page
    scene_->addChild(page);
    // Both branches build a 100 x 50 item. The one without a callback must still claim the touch,
    // so its expected log is empty: nothing fires and nothing reaches the level.
    MenuItemSprite* item = c.withCallback
                               ? button("item", c.itemAt)
                               : MenuItemSprite::create(picture("item", {100, 50}), picture("p", {100, 50}));
    item->setPosition(c.itemAt);
    // Scaling works about the item's middle. At 2 the item spans x 570..770, so a touch at 760
    // hits; at 0.5 it spans x 645..695, so 710 misses although it would hit at scale 1.
    item->setScale(c.itemScale);
    // A quarter turn swaps the sides: the area becomes 50 wide and 100 tall and spans y 270..370.
    // The touch at y 365 hits only because of this, as the unturned item ends at 345.
    item->setRotation(c.itemRotation);
    item->setVisible(c.itemVisible);
    item->setEnabled(c.itemEnabled);
    Menu* menu = addMenu({item}, page);
    // Replaces the default centre. With the menu at the origin, the item at (200, 100) spans x
    // 150..250 and y 75..125, so the touch at (240, 80) is inside.
    menu->setPosition(c.menuAt);
    menu->setVisible(c.menuVisible);
    page->setVisible(c.pageVisible);
    tap(c.touch);
    EXPECT_EQ(log_, c.expected);
}

// A single entry also proves that the level saw nothing of the touch.
const Log kFired{"item fired"};
// The order is part of the check: the single-touch handler hears a touch before the multi-touch
// handler does.
const Log kToLevel{"level began 1", "level multi began", "level ended 1"};

// The item is 100 x 50; at the window centre it spans x 620..720, y 295..345.
const HitCase kHitCases[] = {
    {"Centre", {670, 320}, {0, 0}, 1, 0, {670, 320}, true, true, true, true, true, kFired},
    {"InsideTheCorner", {670, 320}, {0, 0}, 1, 0, {719, 344}, true, true, true, true, true, kFired},
    {"JustOutside", {670, 320}, {0, 0}, 1, 0, {722, 320}, true, true, true, true, true, kToLevel},
    {"ScaleWidensTheArea", {670, 320}, {0, 0}, 2, 0, {760, 320}, true, true, true, true, true, kFired},
    {"ScaleShrinksTheArea", {670, 320}, {0, 0}, 0.5f, 0, {710, 320}, true, true, true, true, true, kToLevel},
    {"RotationTurnsTheArea", {670, 320}, {0, 0}, 1, 90, {670, 365}, true, true, true, true, true, kFired},
    {"MenuAtOriginUsesWindowPoints",
     {0, 0},
     {200, 100},
     1,
     0,
     {240, 80},
     true,
     true,
     true,
     true,
     true,
     kFired},
    {"HiddenItem", {670, 320}, {0, 0}, 1, 0, {670, 320}, false, true, true, true, true, kToLevel},
    {"DisabledItem", {670, 320}, {0, 0}, 1, 0, {670, 320}, true, false, true, true, true, kToLevel},
    {"HiddenMenu", {670, 320}, {0, 0}, 1, 0, {670, 320}, true, true, false, true, true, kToLevel},
    {"HiddenAncestor", {670, 320}, {0, 0}, 1, 0, {670, 320}, true, true, true, false, true, kToLevel},
    {"ItemWithoutCallbackStillTakesTheTouch",
     {670, 320},
     {0, 0},
     1,
     0,
     {670, 320},
     true,
     true,
     true,
     true,
     false,
     {}},
};

// The titles become test names, so they must be unique and consist of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, MenuHit, ::testing::ValuesIn(kHitCases),
                         [](const auto& c) { return std::string(c.param.title); });

TEST_F(MenuTest, TopmostItemTakesAnOverlappingTouch) {
    MenuItem* below = button("below", {0, 0});
    MenuItem* above = button("above", {50, 0});
    Menu* menu = addMenu({});
    // The upper item is added first on purpose. If the order of adding decided, "below" would win,
    // so the test shows that the z-order does.
    menu->addChild(above, 2);
    menu->addChild(below, 1);
    // The point x 700 lies in both buttons: "below" spans 620..720 and "above" spans 670..770.
    tap(center() + Vec2(30, 0));
    EXPECT_EQ(log_, Log{"above fired"});
}

// --- what fires -------------------------------------------------------------------------------

TEST_F(MenuTest, SelectionFollowsTheTouchAndTheEndFiresOnlyWhatIsUnderIt) {
    MenuItemSprite* a = button("a", {-200, 0});
    MenuItemSprite* b = button("b", {200, 0});
    Menu* menu = addMenu({a, b});

    touches().began({{1, center() + Vec2(-200, 0)}});
    EXPECT_EQ(menu->getSelectedItem(), a);
    // Being selected shows as a swap of images: the pressed one becomes visible and the normal one
    // is hidden, never both together.
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());

    touches().moved({{1, center() + Vec2(200, 10)}});
    EXPECT_EQ(menu->getSelectedItem(), b);
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->getSelectedImage()->isVisible());

    // Sliding off the buttons clears the selection, but the menu still owns the touch. That is why
    // the log stays empty after the lift, with no entry from the level either.
    touches().moved({{1, center()}});  // between the buttons
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_FALSE(b->isSelected());
    touches().ended({{1, center()}});
    EXPECT_TRUE(log_.empty()) << "a touch ending off every item fires nothing";

    touches().began({{2, center() + Vec2(-200, 0)}});
    // The finger slides straight from a to b, 10 points left of b's middle. Only b fires; having
    // been pressed first gives a no claim.
    touches().moved({{2, center() + Vec2(190, 0)}});
    touches().ended({{2, center() + Vec2(190, 0)}});
    EXPECT_EQ(log_, Log{"b fired"});
    EXPECT_FALSE(b->isSelected());
}

// A touch pressed on button a, moved through `moves`, lifted at `up`: only the
// button under the lifted finger fires, with or without moves before the lift.
struct LiftCase {
    const char* title;
    // May be empty: then the finger is lifted without any move having been reported, and the menu
    // learns the new place only from the end itself.
    std::vector<Vec2> moves;
    Vec2 up;
    Log expected;
};

void PrintTo(const LiftCase& c, std::ostream* os) {
    *os << c.title;
}

class MenuLift : public MenuTest, public ::testing::WithParamInterface<LiftCase> {};

// a spans x 420..520 around (470, 320), b spans x 820..920 around (870, 320).
const Vec2 kOnA{470, 320}, kOnB{870, 320}, kBetween{670, 320};

TEST_P(MenuLift, OnlyTheButtonUnderTheLiftedFingerFires) {
    const LiftCase& c = GetParam();
    // The constants are window points, while the menu sits at the centre, so the centre is
    // subtracted: a ends up at offset (-200, 0) and b at (200, 0).
    addMenu({button("a", kOnA - center()), button("b", kOnB - center())});
    touches().began({{1, kOnA}});
    for (Vec2 at : c.moves) touches().moved({{1, at}});
    touches().ended({{1, c.up}});
    EXPECT_EQ(log_, c.expected);
    log_.clear();
    tap(kOnB, 2);  // the menu is free for the next touch
    EXPECT_EQ(log_, Log{"b fired"});
}

// The lift point decides, not the last highlight. With no move at all, a lift on b fires b; after
// a move onto b, a lift at kBetween fires nothing. The offset (40, 20) stays within a's half size
// of (50, 25).
const LiftCase kLiftCases[] = {
    {"LiftedOnItWithoutAMove", {}, kOnA + Vec2(40, 20), {"a fired"}},
    {"LiftedOffEveryButtonWithoutAMove", {}, kBetween, {}},
    {"LiftedFarAwayWithoutAMove", {}, {10, 600}, {}},
    {"LiftedOnTheOtherButtonWithoutAMove", {}, kOnB, {"b fired"}},
    {"MovedOffAndLiftedBackOnIt", {kBetween}, kOnA, {"a fired"}},
    {"MovedOntoTheOtherAndLiftedOff", {kOnB}, kBetween, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MenuLift, ::testing::ValuesIn(kLiftCases),
                         [](const auto& c) { return std::string(c.param.title); });

// A cancel sent to the menu itself only restores the button. This differs from a menu inside
// ModalDialog, where the dialog passes a cancel on as an end.
TEST_F(MenuTest, CancelReleasesTheItemWithoutFiring) {
    MenuItemSprite* a = button("a", {0, 0});
    Menu* menu = addMenu({a});
    touches().began({{1, center()}});
    touches().cancelled({{1, center()}});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(log_.empty());
    tap(center(), 2);  // free for the next touch
    EXPECT_EQ(log_, Log{"a fired"});
    (void)menu;
}

TEST_F(MenuTest, AFingerThatBeginsAgainReleasesTheButtonItPressedWithoutFiring) {
    MenuItemSprite* a = button("a", {0, 0});
    Menu* menu = addMenu({a});
    touches().began({{1, center()}});
    ASSERT_TRUE(a->isSelected());
    // The same id begins again, now at a point off the button. The old press has to be dropped
    // first, or the menu would go on tracking a finger that belongs to the level.
    touches().began({{1, {100, 100}}});  // the lift of the first press never came
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_FALSE(menu->isTrackingTouch());
    touches().ended({{1, {100, 100}}});
    // Comparing the whole log shows that the button did not fire at the second press nor at the
    // lift that followed it.
    EXPECT_EQ(log_, (Log{"level began 1", "level multi began", "level ended 1"}));
    log_.clear();
    tap(center(), 1);
    EXPECT_EQ(log_, Log{"a fired"});
}

TEST_F(MenuTest, TracksOneTouchAtATime) {
    addMenu({button("a", {-200, 0}), button("b", {200, 0})});
    touches().began({{1, center() + Vec2(-200, 0)}});
    // Finger 2 lands on button b, but the menu is busy with finger 1 and refuses it. So b never
    // fires, the level gets the touch, and finger 1 can still fire a afterwards.
    touches().began({{2, center() + Vec2(200, 0)}});  // passes on to the level
    touches().ended({{2, center() + Vec2(200, 0)}});
    touches().ended({{1, center() + Vec2(-200, 0)}});
    EXPECT_EQ(log_, (Log{"level began 2", "level multi began", "level ended 2", "a fired"}));
}

TEST_F(MenuTest, MenuLeavingTheStageMidTouchFiresNothingLater) {
    MenuItemSprite* a = button("a", {0, 0});
    Menu* menu = addMenu({a});
    touches().began({{1, center()}});
    // The reference keeps the menu alive after it leaves the tree, so that it can be called
    // directly below.
    Ref<Menu> keep(menu);
    menu->removeFromParent();
    EXPECT_FALSE(a->isSelected());
    // No end has been sent yet, so finger 1 is still listed as down. Handing it to the menu
    // directly imitates a holder that routes touches by hand and delivers an end too late.
    menu->touchEnded(touches().touchesDown()[0]);
    touches().ended({{1, center()}});
    EXPECT_TRUE(log_.empty());
}

TEST_F(MenuTest, ToggleAdvancesBeforeItsCallbackAndTakesTheShownItemsSize) {
    std::vector<std::size_t> seen;
    // The callback records the index it sees. The first tap must record 1 and not 0, which proves
    // that the toggle moves on before it calls out.
    auto* sound = MenuItemToggle::create(
        [&](Object* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        {MenuItemSprite::create(picture("on", {100, 50}), picture("on pressed", {100, 50})),
         MenuItemSprite::create(picture("off", {200, 80}), picture("off pressed", {200, 80}))});
    addMenu({sound});
    EXPECT_EQ(sound->getContentSize(), Size(100, 50));

    const Vec2 wideOnly = center() + Vec2(90, 0);  // inside 200 wide, outside 100 wide
    // The toggle shows its first item, 100 wide, so 90 points from the middle is a miss. After the
    // next tap the 200 wide item is shown and the same point hits.
    tap(wideOnly);
    EXPECT_TRUE(seen.empty());
    tap(center());
    EXPECT_EQ(seen, std::vector<std::size_t>{1});
    EXPECT_EQ(sound->getContentSize(), Size(200, 80));
    tap(wideOnly);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0}));

    // Setting the index from code does not run the callback: the list still ends at two entries
    // until the tap below, which moves the toggle from 1 round to 0.
    sound->setSelectedIndex(1);
    sound->setSelectedIndex(7);  // ignored
    EXPECT_EQ(sound->getSelectedIndex(), 1u);
    tap(center());
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0, 0}));
}

// A call-back that takes down part of the tree the menu lives in.
struct RemovalCase {
    const char* title;
    std::function<void(Scene*, Layer* dialog, Menu*)> remove;
    // Tells whether the second tap finds a level to log it. Emptying the whole scene takes the
    // level away too, so that case expects silence.
    bool levelRemains;
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.title;
}

class WatchedMenu : public Menu {
  public:
    // Writes through the pointer without a check, so the flag must be set right after creation and
    // must outlive the menu.
    ~WatchedMenu() override { *destroyed = true; }
    bool* destroyed = nullptr;
};

class CallbackRemoval : public MenuTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(CallbackRemoval, MenuSurvivesUntilItsHandlerReturnsAndIsFreedAfter) {
    bool destroyed = false;
    Layer* dialog = Layer::create();
    scene_->addChild(dialog, 5);
    auto* menu = makeAutoreleased<WatchedMenu>();
    menu->destroyed = &destroyed;
    dialog->addChild(menu);
    auto* close = button("close", {0, 0});
    menu->addChild(close);
    // This runs while the menu is still handling the touch's end. After the removal it goes on
    // using the sender and the log, which works only if the item and its menu outlive the handler.
    close->setCallback([this, dialog, menu](Object* sender) {
        GetParam().remove(scene_, dialog, menu);
        static_cast<Node*>(sender)->setTag(3);  // the sender is still usable
        log_.push_back("closed");
    });
    // Creation leaves an autoreleased reference that lasts until the frame ends. Without this step
    // it could keep the menu alive past the tap and the check for destruction would fail.
    director().step(1.0f / 60);  // nothing but the tree holds the menu now

    tap(center());
    EXPECT_EQ(log_, Log{"closed"});
    // No frame runs between the tap and this check, so the menu must already be freed when the
    // dispatcher has finished with the end of the touch.
    EXPECT_TRUE(destroyed);
    log_.clear();
    // A second tap at the same place shows that the dispatcher no longer calls the freed menu.
    tap(center());
    EXPECT_EQ(log_, GetParam().levelRemains ? kToLevel : Log{});
}

const RemovalCase kRemovalCases[] = {
    {"RemovesTheMenu", [](Scene*, Layer*, Menu* menu) { menu->removeFromParent(); }, true},
    {"RemovesItsDialog", [](Scene*, Layer* dialog, Menu*) { dialog->removeFromParent(); }, true},
    {"EmptiesItsDialog", [](Scene*, Layer* dialog, Menu*) { dialog->removeAllChildren(); }, true},
    {"EmptiesTheScene", [](Scene* scene, Layer*, Menu*) { scene->removeAllChildren(); }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, CallbackRemoval, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& c) { return std::string(c.param.title); });

// --- items ----------------------------------------------------------------------------------

class Target : public Object {
  public:
    // Senders are kept as plain pointers without a reference, so they may be used only while the
    // item is still in the scene.
    void hit(Object* sender) { senders.push_back(sender); }
    std::vector<Object*> senders;
};

// The smallest PNG header readImageSize() needs.
std::string writePng(const std::string& name, std::uint32_t w, std::uint32_t h) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    // Width and then height follow, each as four bytes with the highest first: 120 is written as
    // 0, 0, 0, 120.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<char>((v >> shift) & 0xFF));
    // The stream closes as the function returns, so the caller finds the complete header on disk.
    return path;
}

TEST_F(MenuTest, ImageItemFromFilesCallsItsTargetAndKeepsItAliveUntilCleanup) {
    const std::string normal = writePng("menu_normal.png", 120, 60);
    const std::string pressed = writePng("menu_pressed.png", 120, 60);
    // Adopting takes over the reference that new gives, so the count starts at 1 and the 2 checked
    // below is the item's own hold on its target.
    Ref<Target> target = Ref<Target>::adopt(new Target);
    auto* start = MenuItemImage::create(normal, pressed, target.get(), &Target::hit);
    EXPECT_EQ(target->retainCount(), 2);
    EXPECT_EQ(start->getContentSize(), Size(120, 60));
    EXPECT_NE(start->getNormalImage(), start->getSelectedImage());
    start->setTag(14);
    Menu* menu = addMenu({start});

    // Half of 120 x 60 is (60, 30), so this touch is one point inside the corner and proves that
    // the size came from the file.
    tap(center() + Vec2(59, 29));
    ASSERT_EQ(target->senders.size(), 1u);
    EXPECT_EQ(static_cast<Node*>(target->senders[0])->getTag(), 14);

    menu->removeFromParent();  // with clean-up: the call-back and its target go
    EXPECT_EQ(target->retainCount(), 1);
}

TEST_F(MenuTest, LabelItemIsAsBigAsItsLabel) {
    Node* blank = Node::create();  // a blank label with dimensions: an invisible touch area
    blank->setContentSize({180, 180});
    auto* area = MenuItemLabel::create(blank, [&](Object*) { log_.push_back("area fired"); });
    EXPECT_EQ(area->getContentSize(), Size(180, 180));
    addMenu({area});
    // One point inside the corner again: half of 180 is 90. A plain node without any drawing is
    // enough to take a touch.
    tap(center() + Vec2(89, -89));
    EXPECT_EQ(log_, Log{"area fired"});
    area->setEnabled(false);
    EXPECT_EQ(blank->getColor(), (Color3B{126, 126, 126}));
    area->setEnabled(true);
    EXPECT_EQ(blank->getColor(), Color3B::white());
}

TEST_F(MenuTest, DisabledSpriteItemShowsItsDisabledImage) {
    auto* item =
        MenuItemSprite::create(picture("n", {10, 10}), picture("s", {10, 10}), picture("d", {10, 10}));
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Selecting a disabled item does not change the picture, but the state is remembered: once the
    // item is enabled, the selected image appears without a further call.
    item->selected();
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
}

TEST_F(MenuTest, MenuOpacityCascadesToItemsAndTheirImages) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    MenuItemSprite* a = button("a", {0, 0});
    MenuItemSprite* b = button("b", {200, 0});
    Menu* menu = addMenu({a, b});
    // Opacities multiply down the tree. Button a draws at 128, and b, at 128 itself, draws at 128
    // * 128 / 255, which is 64. The hidden pressed images are not drawn, hence just two calls.
    menu->setOpacity(128);
    b->setOpacity(128);
    director().step(1.0f / 60);
    std::vector<std::pair<std::string, int>> drawn;
    for (const auto& call : renderer.calls()) drawn.emplace_back(call.texture, call.color.a);
    EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int>>{{"a", 128}, {"b", 64}}));
    // The renderer is local to this test while the director lives until TearDown, so the pointer
    // is taken back before the renderer goes out of scope.
    director().setRenderer(nullptr);
}

// --- a modal dialog routing touches to its menu -----------------------------------------------

class ModalRouting : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Beneath the dialog: the level (priority 0) and a panel menu (-128) whose
        // button sits exactly where the dialog's button will be.
        addMenu({button("panel", {0, 0}), button("panel corner", {-500, 250})});
        dialog_ = ModalDialog::create();
        // The order of adding matters: "ok" becomes child 0 and "cancel" child 1, and
        // ButtonThatClosesTheDialogFreesIt fetches the latter by its index.
        dialog_->menu->addChild(button("ok", center()));
        dialog_->menu->addChild(button("cancel", center() + Vec2(0, -100)));
        scene_->addChild(dialog_, 10);
    }
    ModalDialog* dialog_ = nullptr;
};

TEST_F(ModalRouting, NothingBeneathSeesATouchThatBeginsWhileItIsShown) {
    tap(center());                    // the dialog's button, over the panel's
    tap(center() + Vec2(-500, 250));  // the panel's other button
    tap({100, 600});                  // the dim background
    // Two fingers at once, off every button. The level's multi-touch handler stays silent too, so
    // swallowing covers both kinds of delivery.
    touches().began({{4, {50, 50}}, {5, {60, 60}}});
    touches().moved({{4, {55, 50}}});
    touches().ended({{4, {55, 50}}, {5, {60, 60}}});
    EXPECT_EQ(log_, Log{"ok fired"});
}

TEST_F(ModalRouting, CancelledTouchFiresTheHighlightedItem) {
    touches().began({{1, center() + Vec2(0, -100)}});
    touches().moved({{1, center()}});
    // The move has carried the highlight from "cancel" to "ok", and the dialog hands the cancel to
    // its menu as an end at that point, so "ok" fires.
    touches().cancelled({{1, center()}});
    EXPECT_EQ(log_, Log{"ok fired"});
}

TEST_F(ModalRouting, FingerLiftedOffTheButtonWithoutAMoveFiresNothing) {
    touches().began({{1, center()}});
    touches().ended({{1, {100, 600}}});
    touches().began({{2, center() + Vec2(0, -100)}});
    // A cancel treated as an end still obeys the lift point: (100, 100) is off every button, so
    // "cancel" does not fire although it was pressed.
    touches().cancelled({{2, {100, 100}}});
    EXPECT_TRUE(log_.empty());
    tap(center(), 3);
    EXPECT_EQ(log_, Log{"ok fired"});
}

TEST_F(ModalRouting, SecondFingersEndFiresTheFirstFingersItem) {
    touches().began({{1, center()}});
    touches().began({{2, {100, 600}}});
    touches().ended({{2, {100, 600}}});
    EXPECT_EQ(log_, Log{"ok fired"});
    // The end of finger 2 has already cleared the dialog's flag, so this end returns early and
    // "ok" does not fire a second time.
    touches().ended({{1, center()}});
    EXPECT_EQ(log_, Log{"ok fired"});
}

TEST_F(ModalRouting, FingerDownBeforeTheDialogOpenedKeepsItsHandler) {
    const Ref<ModalDialog> keep(dialog_);
    dialog_->removeFromParent();
    touches().began({{1, {100, 100}}});
    // The level claimed finger 1 before the dialog came back. Priorities are weighed only when a
    // touch begins, so the end still goes to the level although the dialog now stands in front.
    scene_->addChild(dialog_, 10);
    touches().moved({{1, {110, 100}}});
    touches().ended({{1, {110, 100}}});
    EXPECT_EQ(log_, (Log{"level began 1", "level multi began", "level ended 1"}));
}

TEST_F(ModalRouting, StoreOpenedOverTheDialogTakesTheTouchesFromIt) {
    ModalDialog* store = ModalDialog::create();
    store->menu->addChild(button("buy", center()));
    // Both dialogs register at -129, so priority cannot separate them. The store entered later and
    // lies higher, and it must be asked first.
    scene_->addChild(store, 20);
    tap(center());
    EXPECT_EQ(log_, Log{"buy fired"});
}

TEST_F(ModalRouting, ButtonThatClosesTheDialogFreesIt) {
    bool destroyed = false;
    dialog_->destroyed = &destroyed;
    // Child 1 is the "cancel" button from SetUp. Its callback is replaced, so the log shows
    // "closed" where "cancel fired" would have stood.
    auto* close = static_cast<MenuItem*>(dialog_->menu->getChildren()[1].get());
    close->setCallback([&](Object*) {
        dialog_->removeFromParent();
        log_.push_back("closed");
    });
    // Lets go of the reference left over from creation, so that only the scene holds the dialog
    // and removing it can free it.
    director().step(1.0f / 60);
    tap(center() + Vec2(0, -100));
    EXPECT_TRUE(destroyed);
    tap({100, 100}, 2);
    EXPECT_EQ(log_, (Log{"closed", "level began 2", "level multi began", "level ended 2"}));
}

}  // namespace
