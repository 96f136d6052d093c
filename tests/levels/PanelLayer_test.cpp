// The in-level panel: coins, the hint queue at 40 coins, the skip at 100, the
// lack-of-coins dialog and its store, and the store-side button.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "app/Utils.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/LackCoins.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/core/String.hpp"
#include "stage/scene/Label.hpp"

namespace {

// Taps the panel's buttons at fixed offsets and reads back the balance, the hint card, the dialogs
// and the frames drawn. The balance and the modes are set before startLevel(), hints are queued on
// the level after it, and a frame is stepped before a dialog is looked for on the stage. Coins and
// bought hints outlast a level, so the balance tests set the score anew for each case.
constexpr float kHintDx = -303, kHintDy = 272.3f;
constexpr float kSkipDx = -219, kSkipDy = 273.5f;

class Panel : public GameFixture {
  protected:
    // The template level with these hints queued.
    GameScene* startWithHints(std::initializer_list<const char*> hints) {
        // The template brings no hints of its own, so the queue holds exactly the ones passed in,
        // and the first passed is the first sold.
        GameScene* level = startLevel(0);
        for (const char* hint : hints) level->getMessages()->addObject(stage::String::create(hint));
        return level;
    }
    [[nodiscard]] std::string card() const { return hintCard(); }
    [[nodiscard]] std::string coinLabel() const { return panel()->getScore()->getString(); }
};

TEST_F(Panel, HintsCostFortyCoinsEachAndTheLastOnePaidForComesBackFree) {
    // Two hints take 100 down to 60 and then 20. That is less than the price of 40, so the later
    // presses can show a card only if it really is free.
    config().setScore(100);
    startWithHints({"first hint", "second hint"});
    tapAt(kHintDx, kHintDy);
    EXPECT_EQ(card(), "first hint");
    EXPECT_EQ(config().getScore(), 60);
    runFor(1);
    EXPECT_TRUE(stage.renderer().hasText("first hint"));

    tapAt(kHintDx, kHintDy);  // while a card shows: nothing, free
    EXPECT_EQ(config().getScore(), 60);
    // With the second already run this makes 5.1 s, just past the card's life. The next press must
    // wait for that, since a press while a card is up does nothing.
    runFor(4.1f);
    EXPECT_EQ(card(), "") << "a card lasts 5 s";

    tapAt(kHintDx, kHintDy);
    EXPECT_EQ(card(), "second hint");
    EXPECT_EQ(config().getScore(), 20);
    runFor(5.1f);

    // Paid for is the player's: after it faded the button shows it again, as often
    // as asked, free.
    for (int again = 0; again < 2; ++again) {
        tapAt(kHintDx, kHintDy);
        EXPECT_EQ(card(), "second hint");
        EXPECT_EQ(config().getScore(), 20);
        runFor(5.1f);
    }
    // Five presses give four entries: the one made while the first card was up is missing, and the
    // two free repeats are listed like the paid ones.
    EXPECT_EQ(reported.hints,
              (std::vector<std::string>{"first hint", "second hint", "second hint", "second hint"}))
        << "every card shown is reported, none while one is up";
}

TEST_F(Panel, AHintBoughtStaysBoughtWhenTheLevelIsPlayedAgain) {
    config().setScore(100);
    startWithHints({"first hint", "second hint"});
    tapAt(kHintDx, kHintDy);
    EXPECT_EQ(config().getScore(), 60);
    runFor(5.1f);
    // A retry: a new game of the level, its queue full again.
    startWithHints({"first hint", "second hint"});
    // The purchase is remembered beyond the level object that sold it. The new queue starts with
    // the first hint again, yet the balance stays at 60, and only the second hint takes it to 20.
    tapAt(kHintDx, kHintDy);
    EXPECT_EQ(card(), "first hint");
    EXPECT_EQ(config().getScore(), 60) << "bought once";
    runFor(5.1f);
    tapAt(kHintDx, kHintDy);
    EXPECT_EQ(card(), "second hint");
    EXPECT_EQ(config().getScore(), 20) << "the next one is still paid for";
}

TEST_F(Panel, NothingMoreComesOnlyInALevelThatNeverHadAHint) {
    config().setScore(100);
    startWithHints({});
    // With an empty queue and nothing bought before, the press shows a fixed text and takes no
    // coins.
    tapAt(kHintDx, kHintDy);
    EXPECT_EQ(card(), Utils::getString("Common", "no_msg"));
    EXPECT_EQ(config().getScore(), 100);
}

TEST_F(Panel, TheHintCardFadesInStaysAndFadesOutInFiveSeconds) {
    startWithHints({"look again"});
    tapAt(kHintDx, kHintDy);
    stage::Node* cardSprite = panel()->getMessageNode()->getChildByTag(PanelLayer::kHintCardTag);
    ASSERT_NE(cardSprite, nullptr);
    // No frame has run since the tap, so the fade has not begun and the card is there but still
    // invisible.
    EXPECT_EQ(cardSprite->getOpacity(), 0);
    // The extra frame makes up for the fade starting one frame after the tap. The checks then fall
    // at about 1, 4, 4.9 and 5.1 s: full, still full, fading but present, and gone.
    runFor(1 + stage::testkit::TestStage::kFrame);  // from the next frame on
    EXPECT_EQ(cardSprite->getOpacity(), 255);
    runFor(3);
    EXPECT_EQ(cardSprite->getOpacity(), 255);
    runFor(0.9f);
    EXPECT_EQ(card(), "look again");
    runFor(0.2f);
    EXPECT_EQ(card(), "");
}

TEST_F(Panel, AHintAtTheBalanceLimit) {
    struct Case {
        int coins;
        bool shown;
        int after;
    };
    // Exactly 40 coins are enough and leave 0. With 39 the sale is refused, the balance stays
    // untouched and the dialog opens instead.
    for (const Case c : {Case{40, true, 0}, Case{39, false, 39}}) {
        config().setScore(c.coins);
        // A hint of its own in each case: one bought is not charged again.
        const std::string hint = "the hint at " + std::to_string(c.coins);
        GameScene* level = startWithHints({hint.c_str()});
        tapAt(kHintDx, kHintDy);
        stage.step();
        EXPECT_EQ(card() == hint, c.shown) << c.coins;
        EXPECT_EQ(config().getScore(), c.after) << c.coins;
        EXPECT_EQ(shown<LackCoins>() != nullptr, !c.shown) << c.coins;
        // A hint sold leaves the queue, and a refused one stays there to be bought later.
        EXPECT_EQ(level->getMessages()->count(), c.shown ? 0u : 1u) << c.coins;
    }
}

TEST_F(Panel, TheFirstLevelQueuesItsPromptAsTheHint) {
    startFirstLevelAndCloseGuide();
    tapAt(kHintDx, kHintDy);
    EXPECT_EQ(card(), Utils::getString("Level_DifferentLayer", "prompt"));
    // The starting balance is 150, so the first hint leaves 110.
    EXPECT_EQ(config().getScore(), 110);
}

TEST_F(Panel, SkippingAtTheBalanceLimit) {
    struct Case {
        int level;
        int coins;
        bool won;
        int after;
    };
    // The template's tag 0 is never the highest opened level; level 1 is, and pays 10 back.
    for (const Case c : {Case{0, 100, true, 0}, Case{1, 100, true, 10}, Case{0, 99, false, 99}}) {
        // With 100 coins the template ends at 0, while level 1 ends at 100 - 100 + 10 = 10. With
        // 99 nothing is taken and the dialog opens.
        config().setScore(c.coins);
        if (c.level == 1)
            startFirstLevelAndCloseGuide();
        else
            startLevel(c.level);
        tapAt(kSkipDx, kSkipDy);
        stage.step();
        EXPECT_EQ(shown<ModalLayer4GameWin>() != nullptr, c.won) << c.level << "/" << c.coins;
        EXPECT_EQ(shown<LackCoins>() != nullptr, !c.won) << c.level << "/" << c.coins;
        EXPECT_EQ(config().getScore(), c.after) << c.level << "/" << c.coins;
    }
    // Only the skip of level 1 moved the progress, from 1 to 2. The skip of tag 0 was a win too
    // but opened nothing.
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 2);
}

TEST_F(Panel, TheLackOfCoinsDialogLeadsToTheStoreAndClosingTheStoreClosesBoth) {
    config().setScore(10);
    startLevel(0);
    tapAt(kSkipDx, kSkipDy);
    stage.step();
    ASSERT_NE(shown<LackCoins>(), nullptr);
    EXPECT_EQ(reported.dialogs.back(), "LackCoins");

    tapAt(18, -80);  // go to the store
    stage.step();
    StoreLayer* store = shown<StoreLayer>();
    ASSERT_NE(store, nullptr);
    // The store remembers who opened it. Here that is the dialog, which is why closing the store
    // below has to take the dialog with it.
    EXPECT_EQ(store->getOpenerCode(), StoreOpener::LackCoins);
    EXPECT_FALSE(store->isRemoveAdsForm());
    EXPECT_TRUE(drewFrame("word_2.png"));
    // The store stands in the dialog's place, not on top of it.
    EXPECT_FALSE(drewFrame("background_1.png"));
    EXPECT_FALSE(drewFrame("lack_coin_word_en.png"));
    EXPECT_EQ(stage.findSprite("shop_bg.png")->getPosition(), at(0, -5)) << "centred";

    tapAt(-188, -214);  // close the store
    stage.step();
    EXPECT_EQ(shown<StoreLayer>(), nullptr);
    EXPECT_EQ(shown<LackCoins>(), nullptr);
    // The panel must let go of its pointer as well, not only take the dialog off the stage, as the
    // next press depends on it.
    EXPECT_EQ(panel()->getLackCoins(), nullptr);
}

TEST_F(Panel, NoThanksClosesTheLackOfCoinsDialogAndANewPressMakesAFreshOne) {
    config().setScore(10);
    startLevel(0);
    tapAt(kHintDx, kHintDy);  // the template has no hints: free text, no dialog
    EXPECT_EQ(shown<LackCoins>(), nullptr);
    tapAt(kSkipDx, kSkipDy);
    // The panel holds the dialog as soon as the tap is handled, so no frame is needed before the
    // pointer is read.
    LackCoins* first = panel()->getLackCoins();
    ASSERT_NE(first, nullptr);
    tapAt(127, -80);
    stage.step();
    // Once the pointer is null again, the next press on the skip button can make a new dialog.
    EXPECT_EQ(panel()->getLackCoins(), nullptr);
    tapAt(kSkipDx, kSkipDy);
    stage.step();
    EXPECT_NE(shown<LackCoins>(), nullptr);
}

TEST_F(Panel, WhileTheShellHidesTheStoreTheGoButtonDoesNothing) {
    config().setScore(10);
    config().setIsHidden(true);
    startLevel(0);
    tapAt(kSkipDx, kSkipDy);
    tapAt(18, -80);
    stage.step();
    EXPECT_EQ(shown<StoreLayer>(), nullptr);
    // The dialog stays open: the button neither leads to the store nor closes what it stands on.
    EXPECT_NE(shown<LackCoins>(), nullptr);
}

TEST_F(Panel, TheStoreSideButtonFollowsTheAdvertisingState) {
    struct Case {
        bool adsRemoved;
        const char* frame;
        StoreOpener opener;
    };
    // The same spot on the panel opens the store in both states, but the frame drawn and the
    // opener code differ. The store must be closed at the end of a round so that the next one
    // starts without it.
    for (const Case c : {Case{false, "AD_en_03.png", StoreOpener::PanelRemoveAds},
                         Case{true, "add_coin_en.png", StoreOpener::Panel}}) {
        config().setIsRemoveAD(c.adsRemoved);
        startLevel(0);
        EXPECT_TRUE(drewFrame(c.frame)) << c.frame;
        EXPECT_EQ(panel()->getScore()->getPosition(), at(-387, 268));
        tapAt(-138, 273);
        stage.step();
        StoreLayer* store = shown<StoreLayer>();
        ASSERT_NE(store, nullptr) << c.frame;
        EXPECT_EQ(store->getOpenerCode(), c.opener) << c.frame;
        tapAt(-188, -214);
        stage.step();
        EXPECT_EQ(panel()->getStoreLayer(), nullptr);
    }
}

TEST_F(Panel, TheShoppingButtonOpensTheVideoStore) {
    startLevel(0);
    tapAt(-387, 272);
    stage.step();
    ASSERT_NE(shown<StoreLayer>(), nullptr);
    // Advertising has not been removed here, yet the code is Panel and not PanelRemoveAds, which
    // belongs to the side button in that state.
    EXPECT_EQ(shown<StoreLayer>()->getOpenerCode(), StoreOpener::Panel);
    EXPECT_EQ(reported.dialogs.back(), "StoreLayer");
}

TEST_F(Panel, InHiddenModeAGuideButtonStandsInForTheStoreSideButton) {
    // Set before the level starts, because the panel chooses its buttons and the place of the coin
    // label as it is built. The label sits at 262 here instead of 268.
    config().setIsHidden(true);
    startLevel(0);
    EXPECT_TRUE(drewFrame("guide_e_1.png"));
    EXPECT_FALSE(drewFrame("AD_en_03.png"));
    EXPECT_EQ(panel()->getScore()->getPosition(), at(-387, 262));
    tapAt(-387, 272);  // the shopping button does nothing
    stage.step();
    EXPECT_EQ(shown<StoreLayer>(), nullptr);
    // This is the place of the store-side button, now answered by the guide, which notes the panel
    // as its opener.
    tapAt(-138, 271.3f);
    stage.step();
    ASSERT_NE(shown<GuideLayer>(), nullptr);
    EXPECT_EQ(shown<GuideLayer>()->getOpenerCode(), GuideOpener::Panel);
}

TEST_F(Panel, TheButtonsAreChineseOrEnglish) {
    struct Case {
        bool chinese;
        const char* hint;
        const char* skip;
        const char* ads;
        const char* help;
    };
    for (const Case c :
         {Case{true, "tip-40-money-1.png", "pass-100-money-1.png", "AD_delete_01.png", "help-1.png"},
          Case{false, "tip_40_money_1_en.png", "pass_100_money_1_en.png", "AD_en_03.png", "help-1_en.png"}}) {
        // The language has to be set before the level is started, as the panel picks its pictures
        // then. The shopping and pause pictures are the same in both languages.
        setChinese(c.chinese);
        startLevel(0);
        for (const char* frame : {"shopping-1.png", "pause-1.png", c.hint, c.skip, c.ads, c.help})
            EXPECT_TRUE(drewFrame(frame)) << frame;
        EXPECT_TRUE(stage.renderer().hasText("150"));
    }
}

}  // namespace
