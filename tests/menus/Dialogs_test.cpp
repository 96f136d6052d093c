// The in-level dialogs and the store: modal touch routing, the failure dialog's
// advertising pace and skip, the store's forms for every opener, and removing the
// advertisements for coins.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFixture.hpp"
#include "app/CommonInterface.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/LackCoins.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/core/Ref.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// Compared as a whole string with what was sent, so the spaces inside the JSON matter as much as
// the names.
constexpr const char* kFullScreenAd = R"({"group":"ad", "func":"openAdFullScreen", "attr":{}})";

// Counts exact matches over the whole list, so a test that wants the figure for one step must
// clear the list first or expect a running total.
int count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// --- modal routing --------------------------------------------------------------------

struct Opener {
    // Becomes the end of the generated test's name, so it must be unique and made of characters
    // GoogleTest accepts there, such as letters and digits.
    const char* name;
    std::function<void(GameFixture&, GameScene*)> open;
};

class EveryDialog : public GameFixture, public ::testing::WithParamInterface<Opener> {};

// Taps on the car, the stone, and the panel's hint, skip, pause and store buttons
// beneath an open dialog change nothing.
TEST_P(EveryDialog, SwallowsEveryTouchSoNothingBeneathReacts) {
    // The guide has to be closed first, or it would catch the touches itself and the dialog under
    // test would prove nothing.
    GameScene* level = startFirstLevelAndCloseGuide();
    GetParam().open(*this, level);
    stage.step();
    // The baselines are read after opening because opening has effects of its own: the
    // lack-of-coins opener sets the balance to 0, and a dialog reported on opening must not count
    // as one opened beneath.
    const int coins = config().getScore();
    const std::size_t dialogs = reported.dialogs.size();
    const stage::Vec2 car = level->getCar()->getPosition();
    const stage::Vec2 stone = level->getStone()->getPosition();

    stage.tap(car);
    stage.drag(stone, stone + stage::Vec2(0, 80), 0.2f);
    for (const stage::Vec2 button : {stage::Vec2(-303, 272.3f), stage::Vec2(-219, 273.5f),
                                     stage::Vec2(359, 195), stage::Vec2(-387, 272), stage::Vec2(-138, 273)})
        tapAt(button.x, button.y);
    // Half a second lets a late reaction, such as the car setting off, show up before the checks.
    runFor(0.5f);

    EXPECT_EQ(level->getCar()->getPosition(), car);
    EXPECT_EQ(level->getStone()->getPosition(), stone);
    EXPECT_EQ(config().getScore(), coins);
    EXPECT_EQ(panel()->getMessageNode()->getChildrenCount(), 0u) << "no hint card";
    EXPECT_EQ(reported.dialogs.size(), dialogs) << "no dialog opened beneath";
    EXPECT_EQ(played("car_run.mp3"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    InALevel, EveryDialog,
    ::testing::Values(
        Opener{"Pause", [](GameFixture&, GameScene* l) { l->showMenu(); }},
        Opener{"Success", [](GameFixture&, GameScene* l) { l->gameWin(nullptr, nullptr); }},
        Opener{"Failure", [](GameFixture&, GameScene* l) { l->gameOver(nullptr, nullptr); }},
        Opener{"Guide", [](GameFixture&, GameScene* l) { l->getPanelLayer()->menuGuideCallback(nullptr); }},
        Opener{"Store", [](GameFixture&, GameScene* l) { l->getPanelLayer()->storeCallback(nullptr); }},
        Opener{"LackOfCoins",
               [](GameFixture&, GameScene* l) {
                   // With nothing in the balance the skip cannot be paid for, so skipCallback ends
                   // in the lack-of-coins dialog.
                   GameConfig::shareConfig()->setScore(0);
                   l->getPanelLayer()->skipCallback(nullptr);
               }}),
    [](const auto& p) { return std::string(p.param.name); });

// The guide is left open here. A car that had taken the tap would still have to be idle a full
// second later to pass.
TEST_F(GameFixture, TheLevelStartsWithTheGuideOverItSoTheCarWaits) {
    GameScene* level = startLevel(1);
    stage.tap(level->getCar()->getPosition());
    runFor(1);
    EXPECT_EQ(level->getCar()->numberOfRunningActions(), 0u);
}

// The cancel counts as a release over the same button, so the dialog is gone and the director runs
// again, as after an ordinary press.
TEST_F(GameFixture, ATouchThatBeganOnAButtonAndIsCancelledStillPressesIt) {
    GameScene* level = startLevel(0);
    level->showMenu();
    stage.step();
    stage.touchDown(0, at(-124, -111));
    stage.step();
    stage.touchCancel(0, at(-124, -111));
    stage.step();
    EXPECT_EQ(shown<ModalLayer4Menu>(), nullptr);
    EXPECT_FALSE(stage::Director::shared().isPaused());
}

// The touch ends on the button that the cancel test presses, at (-124, -111), but began at (-500,
// -250). The button is chosen at touch-down, so moving onto it later selects nothing and the
// dialog stays.
TEST_F(GameFixture, ATouchThatBeganOffTheButtonsTracksNothing) {
    GameScene* level = startLevel(0);
    level->showMenu();
    stage.step();
    stage.touchDown(0, at(-500, -250));
    stage.touchMove(0, at(-124, -111));
    stage.touchUp(0, at(-124, -111));
    stage.step();
    EXPECT_NE(shown<ModalLayer4Menu>(), nullptr);
}

// --- the failure dialog --------------------------------------------------------------

TEST_F(GameFixture, EveryThirdFailureDialogShowsAnAdvertAndEveryTwelfthOpensTheStore) {
    // The count carries on across the levels started here and must stand at 0 before the first.
    // Failures 3, 6, 9 and 12 send the full-screen advert, and 12 also brings up the store.
    for (int failure = 1; failure <= 12; ++failure) {
        // Emptied on each pass so that the count below is this failure's alone; otherwise failure
        // 6 would see 2 adverts instead of 1.
        reported.bridges.clear();
        startLevel(0)->gameOver(nullptr, nullptr);
        stage.step();
        EXPECT_EQ(ModalLayer4GameOver::failureDialogCount(), failure);
        EXPECT_EQ(count(reported.bridges, kFullScreenAd), failure % 3 == 0 ? 1 : 0) << failure;
        StoreLayer* store = shown<StoreLayer>();
        EXPECT_EQ(store != nullptr, failure == 12) << failure;
        if (store) {
            // Tells a store that came up unasked from one opened by the dialog's own button, which
            // carries StoreOpener::FailureDialog.
            EXPECT_EQ(store->getOpenerCode(), StoreOpener::FailureDialogByItself);
            EXPECT_TRUE(drewFrame("cost_en.png")) << "the remove-ads form";
            tapAt(-188, -214);  // closes back to the failure dialog
            stage.step();
            EXPECT_EQ(shown<StoreLayer>(), nullptr);
            EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr);
        }
    }
}

// Removing the adverts stops the counter itself: after twelve dialogs it is still 0, so neither
// the third nor the twelfth step is reached.
TEST_F(GameFixture, WhileAdvertsAreRemovedTheFailureDialogsAreNotCounted) {
    config().setIsRemoveAD(true);
    for (int failure = 1; failure <= 12; ++failure) {
        startLevel(0)->gameOver(nullptr, nullptr);
        stage.step();
    }
    EXPECT_EQ(ModalLayer4GameOver::failureDialogCount(), 0);
    EXPECT_EQ(count(reported.bridges, kFullScreenAd), 0);
    EXPECT_EQ(shown<StoreLayer>(), nullptr);
}

TEST_F(GameFixture, SkippingFromTheFailureDialog) {
    struct Case {
        int coins;
        bool won;
        const char* boxText;
    };
    // The pair sits on either side of the price of 100. With 100 coins the skip wins the level and
    // leaves 0; with 99 it is refused and the 99 stay.
    for (const Case c : {Case{100, true, ""}, Case{99, false, "Lack of gold coins.come on!Adding more!"}}) {
        // Without this, a box from an earlier pass could be the one lastMessageBox() returns.
        stage.platform().clearMessageBoxes();
        config().setScore(c.coins);
        GameScene* level = startLevel(0);
        level->gameOver(nullptr, nullptr);
        stage.step();
        tapAt(181, 50);
        stage.step();
        EXPECT_EQ(shown<ModalLayer4GameWin>() != nullptr, c.won) << c.coins;
        EXPECT_EQ(lastMessageBox().text, c.boxText) << c.coins;
        if (!c.won) {
            EXPECT_EQ(lastMessageBox().title, "Lack of gold coins.");
            EXPECT_EQ(config().getScore(), 99);
        } else {
            EXPECT_EQ(config().getScore(), 0);
            EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr) << "left beneath the success dialog";
        }
    }
}

TEST_F(GameFixture, TheFailureDialogSpeaksChineseToo) {
    setChinese(true);
    config().setScore(0);
    startLevel(0)->gameOver(nullptr, nullptr);
    stage.step();
    EXPECT_TRUE(drewFrame("over_skip_01.png"));
    tapAt(181, 50);
    EXPECT_EQ(lastMessageBox().text, "金币不足了，快去添加金币吧!");
    EXPECT_EQ(lastMessageBox().title, "金币不足！");
}

// --- stores opened from the dialogs ------------------------------------------------------

TEST_F(GameFixture, EachDialogsStoreButtonOpensTheVideoStoreAndClosesBackToIt) {
    struct Case {
        const char* name;
        std::function<void(GameScene*)> open;
        StoreOpener code;
    };
    const Case cases[] = {
        {"pause", [](GameScene* l) { l->showMenu(); }, StoreOpener::PauseDialog},
        {"success", [](GameScene* l) { l->gameWin(nullptr, nullptr); }, StoreOpener::SuccessDialog},
        {"failure", [](GameScene* l) { l->gameOver(nullptr, nullptr); }, StoreOpener::FailureDialog},
    };
    for (const Case& c : cases) {
        c.open(startLevel(0));
        stage.step();
        // The three dialogs have their store button in the same place, so one tap position serves
        // the whole table.
        tapAt(265, 92);
        stage.step();
        // Held here, so a fresh store cannot be given the closed one's address.
        const stage::Ref<StoreLayer> store(shown<StoreLayer>());
        // An ASSERT because the lines below dereference the store.
        ASSERT_NE(store.get(), nullptr) << c.name;
        EXPECT_EQ(store->getOpenerCode(), c.code) << c.name;
        EXPECT_FALSE(store->isRemoveAdsForm()) << c.name;
        tapAt(-188, -214);
        stage.step();
        EXPECT_EQ(shown<StoreLayer>(), nullptr) << c.name;
        // A second press makes a fresh store.
        tapAt(265, 92);
        stage.step();
        EXPECT_NE(shown<StoreLayer>(), nullptr) << c.name;
        EXPECT_NE(shown<StoreLayer>(), store.get()) << c.name;
    }
}

TEST_F(GameFixture, InHiddenModeTheDialogsHaveNoStore) {
    // Set before the levels start, so the dialogs are built in hidden mode. The tap goes where the
    // store button is in the test above.
    config().setIsHidden(true);
    for (const auto& open : std::vector<std::function<void(GameScene*)>>{
             [](GameScene* l) { l->showMenu(); }, [](GameScene* l) { l->gameWin(nullptr, nullptr); },
             [](GameScene* l) { l->gameOver(nullptr, nullptr); }}) {
        open(startLevel(0));
        stage.step();
        tapAt(265, 92);
        stage.step();
        EXPECT_EQ(shown<StoreLayer>(), nullptr);
    }
}

// The picture changes every 0.2 s. Samples at 0.1, 0.3 and 0.5 s fall between changes, so the
// second must differ from the first and the third must match it. Which picture comes first is left
// open.
TEST_F(GameFixture, TheSuccessDialogsStoreButtonBlinks) {
    startLevel(0)->gameWin(nullptr, nullptr);
    runFor(0.1f);  // between two flips
    const bool lit = drewFrame("hang_en2.png");
    runFor(0.2f);
    EXPECT_NE(drewFrame("hang_en2.png"), lit);
    runFor(0.2f);
    EXPECT_EQ(drewFrame("hang_en2.png"), lit);
}

TEST_F(GameFixture, TheSuccessDialogsShareButtonIsSilentAndKeepsThePassFlag) {
    startLevel(0)->gameWin(nullptr, nullptr);
    stage.step();
    // Raised once the dialog is up, so that sharing has a flag to keep and the next-level button
    // has one to clear.
    config().setIsPass(true);
    tapAt(183, 50);
    EXPECT_TRUE(reported.sent(R"({"group":"share", "func":"weixin_circle", "attr":{"isHelp":false}})"));
    EXPECT_TRUE(config().getIsPass());
    EXPECT_EQ(played("common_click.mp3"), 0);
    tapAt(84, 50);  // next level: the flag is cleared first, so the click is heard
    EXPECT_FALSE(config().getIsPass());
    EXPECT_EQ(played("common_click.mp3"), 1);
}

// --- the store ---------------------------------------------------------------------------

// A screen that opens stores over itself, for openers whose screens come later.
class StoreOpenerHost : public stage::Layer, public StoreHost {
  public:
    static StoreOpenerHost* create() { return stage::makeAutoreleased<StoreOpenerHost>(); }
    // Plays the opener's part in closing: the store asks, and the host takes it down. Counting the
    // calls shows whether this host was asked at all.
    void removeStore() override {
        ++removed;
        removeAllChildren(true);
    }
    // Starts at 0 with each new host, so one tap on the close button gives 1 if the host was asked
    // and 0 if not.
    int removed = 0;
};

class Store : public GameFixture {
  protected:
    // Runs a new scene with a new host and a store over it. The code is set before the store is
    // added, so it is in place when the scene starts. The returned pointer must not be used once
    // the store has closed, as the host drops its children then.
    StoreLayer* openOverHost(StoreOpener code) {
        stage::Scene* scene = stage::Scene::create();
        host = StoreOpenerHost::create();
        scene->addChild(host);
        StoreLayer* store = StoreLayer::create();
        store->setOpenerCode(code);
        host->addChild(store, 2000);
        stage.run(scene);
        return store;
    }
    // Not owned: the scene holds the host, and the next openOverHost() replaces both, so the
    // pointer is good for the latest store only.
    StoreOpenerHost* host = nullptr;
};

TEST_F(Store, TheOpenerCodePicksTheFormAndWhomTheCloseButtonAsks) {
    struct Case {
        int code;
        bool removeAds;
        bool closes;
    };
    // Codes 7 to 10 give the remove-ads form and the others the video form. The close button
    // reaches this host for 1 to 10 and 12 to 14, but not for 11 or 0.
    const Case cases[] = {{1, false, true},  {2, false, true},  {3, false, true},   {4, false, true},
                          {5, false, true},  {6, false, true},  {7, true, true},    {8, true, true},
                          {9, true, true},   {10, true, true},  {11, false, false}, {12, false, true},
                          {13, false, true}, {14, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        StoreLayer* store = openOverHost(static_cast<StoreOpener>(c.code));
        EXPECT_EQ(store->isRemoveAdsForm(), c.removeAds) << c.code;
        EXPECT_EQ(drewFrame("cost_en.png"), c.removeAds) << c.code;
        EXPECT_EQ(drewFrame("word_2.png"), !c.removeAds) << c.code;
        EXPECT_EQ(drewFrame("off_01_en.png"), c.removeAds) << c.code;
        // Sounds add up over the table, so only the difference made by this tap is compared. It is
        // one click even for 11 and 0, where nothing closes.
        const int clicks = played("common_click.mp3");
        tapAt(-188, -214);
        EXPECT_EQ(host->removed, c.closes ? 1 : 0) << c.code;
        EXPECT_EQ(played("common_click.mp3"), clicks + 1) << c.code;
    }
}

TEST_F(Store, RemovingTheAdvertsAtTheBalanceLimit) {
    struct Case {
        int coins;
        bool removed;
        int after;
        const char* text;
        const char* title;
    };
    // Removal costs 400 coins: 399 are refused and stay, while 400 are taken down to 0.
    for (const Case c : {Case{399, false, 399, "Lack of coins!", "Oh no!"},
                         Case{400, true, 0, "Ads removed successfully!", "Congratulations!"}}) {
        config().setIsRemoveAD(false);
        config().setScore(c.coins);
        openOverHost(StoreOpener::PanelRemoveAds);
        tapAt(-91, -170);
        EXPECT_EQ(config().getIsRemoveAD(), c.removed) << c.coins;
        // The default passed is the opposite of the expected value, so a key that was never stored
        // fails. For 400 coins true is expected, and a missing key would return false.
        EXPECT_EQ(settings.getBoolForKey("key_RemoveAD", !c.removed), c.removed) << c.coins;
        EXPECT_EQ(config().getScore(), c.after) << c.coins;
        EXPECT_EQ(lastMessageBox().text, c.text) << c.coins;
        EXPECT_EQ(lastMessageBox().title, c.title) << c.coins;
    }
    // Pressed again once they are gone: the same good news, for free.
    config().setScore(50);
    // The store of the 400 case is still open. Its box had the same title, so it must be cleared
    // or the last check would pass on the old one.
    stage.platform().clearMessageBoxes();
    tapAt(-91, -170);
    EXPECT_EQ(config().getScore(), 50);
    EXPECT_EQ(lastMessageBox().title, "Congratulations!");
}

TEST_F(Store, ChineseMessagesForRemovingTheAdverts) {
    setChinese(true);
    config().setScore(399);
    // One store serves both presses, so the balance has to be read at the press: 399 is refused,
    // then 400 is accepted without reopening.
    openOverHost(StoreOpener::PanelRemoveAds);
    EXPECT_TRUE(drewFrame("cost.png"));
    tapAt(-91, -170);
    EXPECT_EQ(lastMessageBox().text, "您的金币不足!");
    EXPECT_EQ(lastMessageBox().title, "对不起");
    config().setScore(400);
    tapAt(-91, -170);
    EXPECT_EQ(lastMessageBox().text, "广告成功移除了!");
    EXPECT_EQ(lastMessageBox().title, "恭喜你");
}

TEST_F(Store, EveryVideoButtonAsksTheShellForARewardedVideo) {
    const std::string video = R"({"group":"ad", "func":"open17bi", "attr":{}})";
    openOverHost(StoreOpener::PanelRemoveAds);
    tapAt(39, -170);  // earn coins
    tapAt(-31, -25);  // the advertisement
    // The list is not cleared in between: two requests from the remove-ads form, then the video
    // form's button makes three.
    EXPECT_EQ(count(reported.bridges, video), 2);
    openOverHost(StoreOpener::Panel);
    tapAt(-31, -80);
    EXPECT_EQ(count(reported.bridges, video), 3);
    // Switched on with the store already open, so the kind of advert has to be chosen at the
    // press.
    config().setIsHidden(true);
    tapAt(-31, -80);
    EXPECT_EQ(count(reported.bridges, kFullScreenAd), 1) << "hidden: a full-screen advert instead";
}

TEST_F(Store, WhereTheShellHasNoAdvertsEveryAdvertOfferSaysSoInBothLanguagesAndCostsNothing) {
    // The switch is static and would outlast this test. The destructor restores it even when an
    // ASSERT leaves the body early.
    struct NoAdverts {
        NoAdverts() { CommonInterface::setAdvertsAvailable(false); }
        ~NoAdverts() { CommonInterface::setAdvertsAvailable(true); }
    } desktop;
    for (const bool chinese : {false, true}) {
        setChinese(chinese);
        const std::string title = chinese ? "这里没有广告" : "No adverts here";
        // Exactly the price of removal, so a lack of coins cannot be what stops the purchase.
        config().setScore(400);
        openOverHost(StoreOpener::PanelRemoveAds);
        // Earn coins, the advertisement, and removing the adverts (for nothing to remove).
        for (const stage::Vec2 button :
             {stage::Vec2{39, -170}, stage::Vec2{-31, -25}, stage::Vec2{-91, -170}}) {
            // Taken before each tap so that every offer has to bring its own box; the titles are
            // equal, and an old box would pass for a new one.
            const std::size_t boxes = stage.platform().messageBoxes().size();
            tapAt(button.x, button.y);
            ASSERT_EQ(stage.platform().messageBoxes().size(), boxes + 1);
            EXPECT_EQ(lastMessageBox().title, title);
            EXPECT_NE(lastMessageBox().text.find(chinese ? "没有广告" : "no adverts"), std::string::npos);
        }
        EXPECT_EQ(config().getScore(), 400);
        EXPECT_FALSE(config().getIsRemoveAD());
        openOverHost(StoreOpener::Panel);
        tapAt(-31, -80);
        EXPECT_EQ(lastMessageBox().title, title);
    }
    // Requests gather over both languages, so one zero covers the whole loop.
    EXPECT_EQ(count(reported.bridges, R"({"group":"ad", "func":"open17bi", "attr":{}})"), 0)
        << "no command that would do nothing";
}

TEST_F(Store, TheAnimatedButtonFlipsEveryFifthOfASecond) {
    openOverHost(StoreOpener::Panel);
    runFor(0.1f);  // between two flips
    const bool second = drewFrame("nei_2.png");
    runFor(0.2f);
    EXPECT_NE(drewFrame("nei_2.png"), second);
}

}  // namespace
