// The level map: which tiles are open, which one beckons, what a locked tile says, the
// store and guide it opens, and hidden mode.
#include "menus/LevelSelectScene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "../stage/CapturingSink.hpp"
#include "ScreensFixture.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/menu/MenuItemSprite.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Sprite.hpp"

namespace {

using stage::testkit::Key;

// Reaches the level map either through the title screen (openMap) or by showing a fresh scene
// directly, then examines its tiles by the pictures they carry. Progress and flags are set before
// the map is built, since the tests expect the new map to reflect them. The tile helpers build on
// each other: tiles() filters the menu's children, tile() picks one by level number, and the
// picture helpers read the sprites of a tile found that way.
class LevelMap : public ScreensFixture {
  protected:
    // The map as a player reaches it: launch, then the title screen's play button.
    LevelSelectScene* openMap(int lastLevel) {
        setLastLevel(lastLevel);
        launch();
        tapFrame("play-1.png");
        return map();
    }
    LevelSelectScene* map() { return screenAs<LevelSelectScene>(); }

    // The level tiles in the map's menu, by the level their picture shows.
    std::vector<stage::MenuItemSprite*> tiles() {
        // A child counts as a tile when it is a sprite item whose normal picture's name starts
        // with "cloud"; rfind with position 0 is a prefix test. Other buttons in the same menu are
        // passed over. The result keeps the order of the children, and the lookups by index rely
        // on that being level order.
        std::vector<stage::MenuItemSprite*> found;
        for (const auto& child : map()->getLevelMenu()->getChildren()) {
            auto* item = dynamic_cast<stage::MenuItemSprite*>(child.get());
            auto* picture = item ? dynamic_cast<stage::Sprite*>(item->getNormalImage()) : nullptr;
            if (picture && picture->getSourceName().rfind("cloud", 0) == 0) found.push_back(item);
        }
        return found;
    }
    // The cast is unchecked: pass only items from tiles(), which has already established that the
    // normal image is a Sprite.
    static std::string pictureOf(const stage::MenuItemSprite* tile) {
        return static_cast<const stage::Sprite*>(tile->getNormalImage())->getSourceName();
    }
    static std::string pressedPictureOf(const stage::MenuItemSprite* tile) {
        return static_cast<const stage::Sprite*>(tile->getSelectedImage())->getSourceName();
    }
    // The animation runs on the tile's picture, not on the menu item, so the actions are counted
    // there.
    static bool beckons(const stage::MenuItemSprite* tile) {
        return tile->getNormalImage()->numberOfRunningActions() > 0;
    }
    // Takes the level number, counted from 1: tile(9) is index 8. This is not the item's own tag,
    // which is 0 on a locked tile. A number without a tile makes at() throw instead of reading
    // past the end.
    stage::MenuItemSprite* tile(int tag) { return tiles().at(static_cast<std::size_t>(tag - 1)); }
};

TEST_F(LevelMap, OpensTheLevelsUpToTheFurthestAndOnlyThatOneBeckons) {
    struct Case {
        int lastLevel;
        int beckoning;  // 0: none
    };
    // With 9 stored, tiles 1 to 9 are open, 10 to 25 locked, and 9 alone beckons. With 26 all 25
    // tiles are open and none beckons, as the furthest level is then the ending.
    for (const Case c : {Case{1, 1}, Case{9, 9}, Case{26, 0}}) {
        SCOPED_TRACE(c.lastLevel);
        setLastLevel(c.lastLevel);
        show(LevelSelectScene::scene());
        const std::vector<stage::MenuItemSprite*> all = tiles();
        ASSERT_EQ(all.size(), 25u) << "one tile for each of the levels 1 to 25, none for the ending";
        for (int tag = 1; tag <= 25; ++tag) {
            SCOPED_TRACE(tag);
            const stage::MenuItemSprite* t = all[static_cast<std::size_t>(tag - 1)];
            const bool open = tag <= c.lastLevel;
            EXPECT_EQ(pictureOf(t), (open ? "cloudStar" : "cloudLock") + std::to_string(tag) + ".png");
            // A locked tile held down keeps its lock.
            EXPECT_EQ(pressedPictureOf(t),
                      (open ? "cloudPress" : "cloudLock") + std::to_string(tag) + ".png");
            // Only an open tile carries its level as tag; a locked one has 0.
            EXPECT_EQ(t->getTag(), open ? tag : 0);
            // Compared in world coordinates, so the check holds wherever the menu itself is
            // placed.
            EXPECT_EQ(t->getParent()->convertToWorldSpace(t->getPosition()),
                      stage.center() + LevelSelectScene::tileOffset(tag));
            EXPECT_EQ(beckons(t), tag == c.beckoning);
        }
    }
}

TEST_F(LevelMap, TheFurthestOpenTilePulsesAndRocks) {
    openMap(9);
    const stage::Node* picture = tile(9)->getNormalImage();
    // The two samples catch opposite ends of the swing: at 1.2 s the picture is at its largest and
    // turned to 5 degrees, at 2.4 s at its smallest and turned to -5. The tolerances allow for the
    // time falling between frames.
    stage.runFor(1.2f);
    EXPECT_NEAR(picture->getScale(), 1.02f, 0.005f);
    EXPECT_NEAR(picture->getRotation(), 5, 0.2f);
    stage.runFor(1.2f);
    EXPECT_NEAR(picture->getScale(), 0.96f, 0.005f);
    EXPECT_NEAR(picture->getRotation(), -5, 0.2f);
    stage.runFor(10);
    EXPECT_TRUE(beckons(tile(9))) << "for ever";
    EXPECT_FLOAT_EQ(tile(8)->getNormalImage()->getRotation(), 0);
}

// While the map shows, the sheet of the level to come (the furthest open tile's; the
// ending has no tile) is fetched ahead, and that level's first frame draws from it.
struct ToCome {
    int lastLevel;
    const char* picture;
};

class LevelToCome : public LevelMap, public ::testing::WithParamInterface<ToCome> {};

TEST_P(LevelToCome, ItsSheetIsFetchedAheadWhileTheMapShows) {
    const ToCome& c = GetParam();
    setLastLevel(c.lastLevel);
    launch();
    // Counted before the tap, so the search below starts at the first fetch made by opening the
    // map and ignores those of the launch.
    const std::size_t before = stage.renderer().prefetched().size();
    tapFrame("play-1.png");
    ASSERT_NE(map(), nullptr);
    const std::vector<std::string>& fetched = stage.renderer().prefetched();
    // The leading slash makes the whole file name match, not just the end of a longer one.
    const std::string suffix = std::string("/") + c.picture;
    bool found = false;
    // The size check comes first because the subtraction in the comparison is unsigned and would
    // wrap around on a path shorter than the suffix.
    for (std::size_t i = before; i < fetched.size(); ++i)
        found = found || (fetched[i].size() >= suffix.size() &&
                          fetched[i].compare(fetched[i].size() - suffix.size(), suffix.size(), suffix) == 0);
    EXPECT_TRUE(found) << c.picture;
    // For 26 there is no tile of that number, so the last tile is tapped instead; for 1 and 13 it
    // is the furthest open tile.
    tapNode(tile(std::min(c.lastLevel, LevelSelectScene::kTileCount)));
    stage.step();
    EXPECT_TRUE(stage.renderer().hasTexture(c.picture)) << "the level draws from the sheet fetched ahead";
}

INSTANTIATE_TEST_SUITE_P(Furthest, LevelToCome,
                         ::testing::Values(ToCome{1, "game_scene.png"}, ToCome{13, "game_scene.png"},
                                           ToCome{26, "game_scene.png"}),
                         [](const ::testing::TestParamInfo<ToCome>& p) {
                             return "Level" + std::to_string(p.param.lastLevel);
                         });

TEST_F(LevelMap, AnOpenTileStartsItsLevel) {
    openMap(9);
    tapNode(tile(1));
    EXPECT_EQ(screen(), "GameSceneDifferentLayer");

    // The first tap left the map, so a new one is shown for the second; the stored progress of 9
    // still holds.
    show(LevelSelectScene::scene());
    tapNode(tile(9));
    EXPECT_EQ(screen(), LevelControler::levelClassName(9));
}

// Stored progress no play could leave (an edited or damaged save) never locks the
// player out: it reads as the nearest level there is, said once in the log, and the
// first level always opens from the map.
TEST_F(LevelMap, StoredLevelsOutsideTheGameReadAsTheNearestLevel) {
    struct Case {
        const char* key;
        int stored;
        int read;
    };
    // Anything below 1 reads as 1 and anything above 26 as 26, with the extremes of int included.
    // Each case damages one key only.
    for (const Case c : {Case{"key_last_level", 0, 1}, Case{"key_last_level", -3, 1},
                         Case{"key_last_level", INT_MIN, 1}, Case{"key_last_level", 27, 26},
                         Case{"key_last_level", INT_MAX, 26}, Case{"key_current_level", 0, 1},
                         Case{"key_current_level", -3, 1}, Case{"key_current_level", 99, 26}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        store.setIntegerForKey(c.key, c.stored);
        // The controller is dropped after the store is changed, so the next shareControler()
        // builds a new one that reads the damaged value.
        LevelControler::purgeControler();
        CapturingSink said;
        // The capturing sink is in place only while the controller reads the store. The old one
        // goes back before any check, as a failing ASSERT returns at once and would otherwise
        // leave the log pointing at a destroyed local.
        stage::LogSink* old = stage::setLogSink(&said);
        LevelControler* levels = LevelControler::shareControler();
        stage::setLogSink(old);
        // Made a std::string so that the comparison is of the text, not of two pointers.
        const bool last = std::string(c.key) == "key_last_level";
        EXPECT_EQ(last ? levels->getLastLevelTag() : levels->getCurrentLevelTag(), c.read);
        ASSERT_EQ(said.lines.size(), 1u);
        EXPECT_NE(said.lines[0].find(c.key), std::string::npos) << said.lines[0];

        show(LevelSelectScene::scene());
        EXPECT_EQ(pictureOf(tile(1)), "cloudStar1.png");
        tapNode(tile(1));
        EXPECT_EQ(screen(), "GameSceneDifferentLayer");
        // Puts a valid value back before the next case. If key_last_level kept INT_MAX when the
        // key_current_level cases began, there would be two values to correct and the count of one
        // log line would no longer hold.
        store.setIntegerForKey(c.key, 1);
    }
}

TEST_F(LevelMap, ALockedTileSaysSoInThePlayersLanguageAndStartsNothing) {
    struct Case {
        bool chinese;
        const char* text;
        const char* title;
    };
    for (const Case& c :
         {Case{true, "此关卡还没有解锁", "未解锁"}, Case{false, "This level is locked.", "Locked"}}) {
        SCOPED_TRACE(c.title);
        setChinese(c.chinese);
        // Makes tile 2 the first locked one.
        setLastLevel(1);
        show(LevelSelectScene::scene());
        stage.audio().clearHistory();
        tapNode(tile(2));
        EXPECT_EQ(screen(), "LevelSelectScene");
        ASSERT_FALSE(stage.platform().messageBoxes().empty());
        EXPECT_EQ(stage.platform().messageBoxes().back().text, c.text);
        EXPECT_EQ(stage.platform().messageBoxes().back().title, c.title);
        // The whole list is compared: one click and nothing else, so no level music or second
        // sound began.
        EXPECT_EQ(stage.audio().started(), std::vector<std::string>{"common_click.mp3"});
    }
}

TEST_F(LevelMap, ATileHeldDownShowsWhatItWillDoLockedOrOpen) {
    setLastLevel(3);
    show(LevelSelectScene::scene());
    // With progress at 3, tile 2 is open and shows its pressed picture, while tile 5 is locked and
    // keeps its lock.
    for (const auto& [tag, picture] : {std::pair{2, "cloudPress2.png"}, std::pair{5, "cloudLock5.png"}}) {
        stage::MenuItemSprite* held = tile(tag);
        // The middle of the tile, taken in its own coordinates and turned into a window position
        // for the touch.
        const stage::Vec2 at =
            held->convertToWorldSpace({held->getContentSize().width / 2, held->getContentSize().height / 2});
        stage.touchDown(0, at);
        stage.runFor(0.1f);
        const auto* shown = dynamic_cast<const stage::Sprite*>(held->getSelectedImage());
        ASSERT_TRUE(held->isSelected()) << tag;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getSourceName(), picture) << "tile " << tag << " held down";
        stage.touchUp(0, {5, 5});  // let go off the tile: nothing starts
        stage.runFor(0.1f);
    }
}

TEST_F(LevelMap, TheStoreButtonsOpenTheStoreWithTheirOpenerCodes) {
    struct Case {
        bool adsRemoved;
        const char* button;
        StoreOpener code;
    };
    // The first two rows need opposite ads flags: the remove-ads button is looked for while ads
    // are still on, the add-coins picture once they are removed.
    const Case cases[] = {
        {false, "AD_en_03.png", StoreOpener::LevelSelectRemoveAds},
        {true, "add_coin_en.png", StoreOpener::LevelSelect},
        {false, "shopping-1.png", StoreOpener::LevelSelect},
        {false, "level_add_coins_en.png", StoreOpener::LevelSelect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        config().setIsRemoveAD(c.adsRemoved);
        show(LevelSelectScene::scene());
        stage::MenuItem* button = itemShowing(c.button);
        ASSERT_NE(button, nullptr);
        // The button's tag is the opener code itself, the same value the store reports once it is
        // open.
        EXPECT_EQ(button->getTag(), static_cast<int>(c.code));
        tapNode(button);
        // Held by a Ref because the dialog is still needed for the tap that closes it.
        const stage::Ref<StoreLayer> opened(map()->getStoreLayer());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->getOpenerCode(), c.code);
        EXPECT_EQ(opened->isRemoveAdsForm(), c.code == StoreOpener::LevelSelectRemoveAds);
        EXPECT_EQ(opened->getZOrder(), 2000);
        tapFrame("back-1.png", opened);
        EXPECT_EQ(map()->getStoreLayer(), nullptr);
        EXPECT_EQ(screen(), "LevelSelectScene") << "closing the store stays on the map";
    }
}

TEST_F(LevelMap, TheAddCoinsButtonPulsesTwelveTimesThenRests) {
    openMap(1);
    stage::MenuItem* addCoins = itemShowing("level_add_coins_en.png");
    ASSERT_NE(addCoins, nullptr);
    // Past a rest of 0.5 s, a pulse takes 0.4 s up to 1.2 and 0.4 s back to 1.0.
    stage.runFor(0.5f + 0.4f);
    EXPECT_NEAR(addCoins->getScale(), 1.2f, 0.01f);
    stage.runFor(0.4f);
    EXPECT_NEAR(addCoins->getScale(), 1.0f, 0.01f);
    // Twelve pulses of 0.8 s make 9.6 s, of which 0.8 s have run. The total is then 0.5 + 9.6 =
    // 10.1 s, where no action may be left.
    stage.runFor(9.6f - 0.8f);
    EXPECT_EQ(addCoins->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(addCoins->getScale(), 1.0f);
}

TEST_F(LevelMap, TheMoreGamesButtonLoopsItsPicturesAndAsksTheShellSilently) {
    openMap(1);
    // The cast comes before the null check, which is fine for a missing button: a null pointer
    // stays null through static_cast.
    stage::MenuItemSprite* more = static_cast<stage::MenuItemSprite*>(itemShowing("level_more_0_en.png"));
    ASSERT_NE(more, nullptr);
    auto* picture = static_cast<stage::Sprite*>(more->getNormalImage());
    // The button's picture stays the same sprite while its frame changes, so the frame is what is
    // remembered and compared.
    const stage::SpriteFrame* first = picture->getDisplayFrame();
    stage.runFor(0.7f);
    EXPECT_NE(picture->getDisplayFrame(), first);
    stage.audio().clearHistory();
    tapNode(more);
    EXPECT_TRUE(reported.sent("otherMoreGameAddress"));
    EXPECT_TRUE(stage.audio().started().empty()) << "no click";
}

TEST_F(LevelMap, HiddenModeShowsAStillPictureTheGuideAndNoAddCoinsAndTheShoppingButtonIsInert) {
    // Must precede openMap, as the map is expected to come up in its hidden form.
    config().setIsHidden(true);
    openMap(1);
    EXPECT_EQ(itemShowing("level_add_coins_en.png"), nullptr);
    EXPECT_FALSE(showsFrame("level_more_0_en.png"));
    stage::Sprite* still = shownPicture("level_icon.png");
    ASSERT_NE(still, nullptr);
    // A button would have a menu as its parent; this sprite hangs directly on the map.
    EXPECT_EQ(still->getParent(), map()) << "a picture, not a button";
    EXPECT_EQ(still->getPosition(), stage.center() + stage::Vec2(311, -198));
    EXPECT_EQ(itemShowing("AD_en_03.png"), nullptr);

    stage.audio().clearHistory();
    tapFrame("shopping-1.png");
    EXPECT_EQ(map()->getStoreLayer(), nullptr);
    EXPECT_TRUE(stage.audio().started().empty());

    tapFrame("guide_e_1.png");
    const stage::Ref<GuideLayer> guide(map()->getGuideLayer());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getOpenerCode(), GuideOpener::LevelSelect);
    EXPECT_EQ(guide->getZOrder(), 101);
    tapFrame("back-1.png", guide);
    EXPECT_EQ(map()->getGuideLayer(), nullptr);
}

TEST_F(LevelMap, OnlyTheBackButtonLeadsToTheTitleScreen) {
    openMap(1);
    // Neither hardware key may leave the map or end the game; both are pressed before the frame
    // that would act on them.
    stage.press(Key::Back);
    stage.press(Key::Menu);
    stage.step();
    EXPECT_EQ(screen(), "LevelSelectScene");
    EXPECT_FALSE(stage::Director::shared().hasEnded());
    stage.audio().clearHistory();
    tapFrame("back-1.png");
    EXPECT_EQ(screen(), "MainScene");
    EXPECT_EQ(stage.audio().started().front(), "common_click.mp3");
}

TEST_F(LevelMap, TheCoinCountTakesInCoinsAsTheirLabelLands) {
    openMap(1);
    ASSERT_EQ(map()->getScore()->getString(), "150");
    config().addScore(5);
    // The new coins are counted late: at 1.2 s the label still reads 150, and by 1.4 s it reads
    // 155, so the change must fall between these two instants.
    stage.runFor(1.2f);
    EXPECT_EQ(map()->getScore()->getString(), "150");
    stage.runFor(0.2f);
    EXPECT_EQ(map()->getScore()->getString(), "155");
}

}  // namespace
