// The launch atlas's pictures of the panel, the dialogs, the store, the share bar and the guide,
// read through the stage loaders: every picture is a frame of "game_resoure.plist", a button's
// two pictures and an animation's frames share one size, and each layout's pictures, placed where
// the game places them, stay apart, on their board and on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/math/Rect.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

constexpr float kTop = 320;              // the screen's top edge, from the window centre
constexpr float kNarrowestWidth = 1024;  // a 16:10 screen at height 640
constexpr const char* kAtlas = "game_resoure.plist";

// A picture placed as the game places it: centred at an offset from the window centre, y up.
struct Placed {
    const char* name;
    Vec2 at;
    float sx = 1, sy = 1;
};

// Normal and pressed pictures of every button.
constexpr std::pair<const char*, const char*> kButtons[] = {
    {"shopping-1.png", "shopping-2.png"},
    {"tip-40-money-1.png", "tip-40-money-2.png"},
    {"tip_40_money_1_en.png", "tip_40_money_2_en.png"},
    {"pass-100-money-1.png", "pass-100-money-2.png"},
    {"pass_100_money_1_en.png", "pass_100_money_2_en.png"},
    {"AD_delete_01.png", "AD_delete_02.png"},
    {"AD_en_03.png", "AD_en_04.png"},
    {"add_coin_00.png", "add_coin_01.png"},
    {"add_coin_en.png", "add_coin_en_01.png"},
    {"guide_c_1.png", "guide_c_2.png"},
    {"guide_e_1.png", "guide_e_2.png"},
    {"feedback-1.png", "feedback-2.png"},
    {"feedback-1_en.png", "feedback-2_en.png"},
    {"pause-1.png", "pause-2.png"},
    {"share-1.png", "share-2.png"},
    {"share_1_en.png", "share_2_en.png"},
    {"help-1.png", "help-2.png"},
    {"help-1_en.png", "help-2_en.png"},
    {"qZone-1.png", "qZone-2.png"},
    {"face_book_01.png", "face_book_02.png"},
    {"weixin-1.png", "weixin-2.png"},
    {"weixin-1_en.png", "weixin-2_en.png"},
    {"sinaWeibo-1.png", "sinaWeibo-2.png"},
    {"sinaWeibo-1_en.png", "sinaWeibo-2_en.png"},
    {"qWeibo-1.png", "qWeibo-2.png"},
    {"Twitter_01.png", "Twitter_02.png"},
    {"pause-home-1.png", "pause-home-2.png"},
    {"pause-list-1.png", "pause-list-2.png"},
    {"back-1.png", "back-2.png"},
    {"resume-1.png", "resume-2.png"},
    {"resume-1_en.png", "resume-2_en.png"},
    {"hang2.png", "hang1.png"},
    {"hang_en2.png", "hang_en1.png"},
    {"level-list-1.png", "level-list-2.png"},
    {"restart-1.png", "restart-2.png"},
    {"next-1.png", "next-2.png"},
    {"win_weixin_01.png", "win_weixin_02.png"},
    {"win_weixin_01_en.png", "win_weixin_02_en.png"},
    {"over_skip_01.png", "over_skip_02.png"},
    {"over_skip_01_en_1.png", "over_skip_01_en_2.png"},
    {"go_01.png", "go_02.png"},
    {"go_01_en.png", "go_02_en.png"},
    {"no_01.png", "no_02.png"},
    {"no_01_en.png", "no_02_en.png"},
    {"off_01.png", "off_02.png"},
    {"off_01_en.png", "off_02_en.png"},
    {"earn_01.png", "earn_02.png"},
    {"add_coins_01.png", "add_coins_02.png"},
};

// Pictures shown one in place of another on the same sprite: animation frames, and the overlay
// laid exactly over the music icon.
const std::vector<std::vector<const char*>> kSameSize = {
    {"people_01.png", "people_02.png", "people_03.png"},
    {"AD_animation_1.png", "AD_animation_2.png"},
    {"ad_video_1.png", "ad_video_2.png"},
    {"nei_1.png", "nei_2.png"},
    {"pause-music.png", "pause-close-music.png"},
};

// Pictures that are not buttons: boards, titles, prompts, captions, the guide.
constexpr const char* kPictures[] = {
    "background.png",    "pause-bg.png",     "win-bg.png",         "over-bg.png",
    "shop_bg.png",       "background_1.png", "cost.png",           "cost_en.png",
    "ad_video_word.png", "word_2.png",       "lack_coin_word.png", "lack_coin_word_en.png",
    "add_coin_c.png",    "add_coin_e.png",   "helpText.png",       "helpText_en.png",
    "guidance_c.png",    "guidance_e.png",
};

// A dialog as the game builds it, in one language: its board, what must lie on the board, and
// what else it shows (the store sign and the store's close button sit over the board's edge).
struct Layout {
    const char* dialog;
    Placed board;
    std::vector<Placed> onBoard;
    std::vector<Placed> beside;
};

const std::vector<Layout> kDialogs = {
    {"pause",
     {"pause-bg.png", {35, -14}},
     {{"pause-home-1.png", {-63, 10}},
      {"pause-list-1.png", {45, 10}},
      {"pause-music.png", {152, 10}},
      {"resume-1.png", {-124, -111}}},
     {{"hang2.png", {265, 92}}}},
    {"pause English",
     {"pause-bg.png", {35, -14}},
     {{"pause-home-1.png", {-63, 10}},
      {"pause-list-1.png", {45, 10}},
      {"pause-music.png", {152, 10}},
      {"resume-1_en.png", {-124, -111}}},
     {{"hang_en2.png", {265, 92}}}},
    {"success",
     {"win-bg.png", {35, -14}},
     {{"level-list-1.png", {-114, 50}},
      {"restart-1.png", {-15, 50}},
      {"next-1.png", {84, 50}},
      {"win_weixin_01.png", {183, 50}}},
     {{"hang1.png", {265, 92}}}},
    {"failure",
     {"over-bg.png", {35, -14}},
     {{"level-list-1.png", {-104, 50}}, {"restart-1.png", {37, 50}}, {"over_skip_01.png", {181, 50}}},
     {{"hang1.png", {265, 92}}}},
    {"failure English",
     {"over-bg.png", {35, -14}},
     {{"level-list-1.png", {-104, 50}}, {"restart-1.png", {37, 50}}, {"over_skip_01_en_1.png", {181, 50}}},
     {{"hang_en1.png", {265, 92}}}},
    {"store, remove-ads form",
     {"shop_bg.png", {0, -5}},
     {{"cost.png", {-31, 120}, 1.08f, 1.08f},
      {"AD_animation_1.png", {-31, -25}},
      {"off_01.png", {-91, -170}},
      {"earn_01.png", {39, -170}}},
     {{"back-1.png", {-188, -214}}}},
    {"store, remove-ads form, English",
     {"shop_bg.png", {0, -5}},
     {{"cost_en.png", {-31, 120}, 1.08f, 1.08f},
      {"AD_animation_1.png", {-31, -25}},
      {"off_01_en.png", {-91, -170}},
      {"add_coins_01.png", {39, -170}}},
     {{"back-1.png", {-188, -214}}}},
    {"store, video form",
     {"shop_bg.png", {0, -5}},
     {{"ad_video_word.png", {-31, 110}, 1.3f, 1.3f}, {"ad_video_1.png", {-31, -80}}},
     {{"back-1.png", {-188, -214}}}},
    {"store, video form, English",
     {"shop_bg.png", {0, -5}},
     {{"word_2.png", {-31, 110}, 1.1f, 1.1f}, {"nei_1.png", {-31, -80}}},
     {{"back-1.png", {-188, -214}}}},
    {"lack of coins",
     {"background_1.png", {0, 0}},
     {{"lack_coin_word.png", {65, 35}},
      {"people_01.png", {-135, 15}},
      {"go_01.png", {18, -80}},
      {"no_01.png", {127, -80}}},
     {}},
    {"lack of coins, English",
     {"background_1.png", {0, 0}},
     {{"lack_coin_word_en.png", {65, 35}},
      {"people_01.png", {-135, 15}},
      {"go_01_en.png", {18, -80}},
      {"no_01_en.png", {127, -80}}},
     {}},
};

// The top rows, left to right: the in-level panel (with each picture its slot can hold) and the
// menu screens' row that shares its buttons.
const std::vector<std::vector<Placed>> kTopRows = {
    {{"shopping-1.png", {-387, 272}},
     {"tip-40-money-1.png", {-303, 272.3f}},
     {"pass-100-money-1.png", {-219, 273.5f}},
     {"AD_delete_01.png", {-138, 273}},
     {"help-1.png", {-55, 272}},
     {"qZone-1.png", {30, 279}},
     {"weixin-1.png", {115, 279}},
     {"sinaWeibo-1.png", {196, 279}},
     {"qWeibo-1.png", {277, 279}}},
    {{"shopping-1.png", {-387, 272}},
     {"tip_40_money_1_en.png", {-303, 272.3f}},
     {"pass_100_money_1_en.png", {-219, 273.5f}},
     {"guide_e_1.png", {-138, 271.3f}, 1.04f, 1.0276f},
     {"help-1_en.png", {-55, 272}},
     {"face_book_01.png", {30, 279}},
     {"weixin-1_en.png", {115, 279}},
     {"sinaWeibo-1_en.png", {196, 279}},
     {"Twitter_01.png", {277, 279}}},
    {{"shopping-1.png", {-387, 272}},
     {"tip-40-money-1.png", {-303, 272.3f}},
     {"pass-100-money-1.png", {-219, 273.5f}},
     {"add_coin_00.png", {-138, 273}},
     {"help-1.png", {-55, 272}}},
    {{"shopping-1.png", {-387, 272}},
     {"tip_40_money_1_en.png", {-303, 272.3f}},
     {"pass_100_money_1_en.png", {-219, 273.5f}},
     {"AD_en_03.png", {-138, 273}},
     {"add_coin_en.png", {-138, 273}}},
    {{"shopping-1.png", {-387, 272}},
     {"feedback-1_en.png", {-303, 273}, 1.05f, 1.015f},
     {"guide_c_1.png", {-220, 271.8f}, 1.04f, 1.0276f},
     {"share_1_en.png", {-137, 272}},
     {"face_book_01.png", {-52, 279}},
     {"weixin-1_en.png", {30, 279}},
     {"sinaWeibo-1_en.png", {115, 279}},
     {"Twitter_01.png", {196, 279}}},
    {{"shopping-1.png", {-387, 272}},
     {"feedback-1.png", {-303, 273}, 1.05f, 1.015f},
     {"AD_delete_01.png", {-220, 273}},
     {"share-1.png", {-137, 272}},
     {"qZone-1.png", {-52, 279}}},
};

class DialogArt : public ::testing::Test {
  protected:
    DialogArt() : stage({1340, 640}, KNOTWORK_RESOURCES) {}
    void SetUp() override { ASSERT_TRUE(cache().addSpriteFramesWithFile(kAtlas)); }

    SpriteFrameCache& cache() { return Director::shared().spriteFrameCache(); }
    Size frameSize(const std::string& name) {
        SpriteFrame* f = cache().spriteFrameByName(name);
        return f ? f->getSize() : Size{};
    }
    Rect box(const Placed& p) {
        const Size s = frameSize(p.name);
        const float w = s.width * p.sx, h = s.height * p.sy;
        return {p.at.x - w / 2, p.at.y - h / 2, w, h};
    }
    static bool contains(const Rect& outer, const Rect& inner) {
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }
    // Strictly apart: touching pictures would read as one.
    static bool apart(const Rect& a, const Rect& b) {
        return a.getMaxX() < b.getMinX() || b.getMaxX() < a.getMinX() || a.getMaxY() < b.getMinY() ||
               b.getMaxY() < a.getMinY();
    }

    testkit::TestStage stage;
};

TEST_F(DialogArt, EveryPictureIsAFrameOfTheLaunchAtlas) {
    std::vector<std::string> names(std::begin(kPictures), std::end(kPictures));
    for (const auto& [normal, pressed] : kButtons) names.insert(names.end(), {normal, pressed});
    for (const auto& group : kSameSize) names.insert(names.end(), group.begin(), group.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache().sheetOf(name), kAtlas);
        const Size s = frameSize(name);
        EXPECT_GT(s.width, 0);
        EXPECT_GT(s.height, 0);
    }
}

TEST_F(DialogArt, PressedPictureOfAButtonHasItsNormalSize) {
    for (const auto& [normal, pressed] : kButtons) {
        SCOPED_TRACE(normal);
        EXPECT_EQ(frameSize(pressed), frameSize(normal)) << pressed;
    }
}

TEST_F(DialogArt, PicturesShownInPlaceOfEachOtherShareTheirSize) {
    for (const auto& group : kSameSize) {
        for (const char* name : group) {
            SCOPED_TRACE(name);
            EXPECT_EQ(frameSize(name), frameSize(group.front()));
        }
    }
}

TEST_F(DialogArt, DialogBoardHoldsItsButtonsAndNothingOverlaps) {
    for (const Layout& d : kDialogs) {
        SCOPED_TRACE(d.dialog);
        const Rect board = box(d.board);
        EXPECT_TRUE(contains({-kNarrowestWidth / 2, -kTop, kNarrowestWidth, 2 * kTop}, board));
        std::vector<Placed> all = d.onBoard;
        all.insert(all.end(), d.beside.begin(), d.beside.end());
        for (const Placed& p : d.onBoard)
            EXPECT_TRUE(contains(board, box(p))) << p.name << " hangs off the board";
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_TRUE(contains({-kNarrowestWidth / 2, -kTop, kNarrowestWidth, 2 * kTop}, box(all[i])))
                << all[i].name << " is off a 16:10 screen";
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_TRUE(apart(box(all[i]), box(all[j]))) << all[i].name << " overlaps " << all[j].name;
        }
    }
}

TEST_F(DialogArt, TopRowButtonsStayApartAndOnScreen) {
    for (const auto& row : kTopRows) {
        for (size_t i = 0; i < row.size(); ++i) {
            SCOPED_TRACE(row[i].name);
            EXPECT_LE(box(row[i]).getMaxY(), kTop);
            // Pictures that share a slot (ads or coins) are alternatives, not neighbours.
            if (i + 1 < row.size() && row[i + 1].at.x != row[i].at.x) {
                EXPECT_TRUE(apart(box(row[i]), box(row[i + 1]))) << "overlaps " << row[i + 1].name;
            }
        }
    }
    // The pause button sits under the social row's last button.
    EXPECT_TRUE(apart(box({"pause-1.png", {359, 195}}), box({"Twitter_01.png", {277, 279}})));
}

TEST_F(DialogArt, CoinCountFitsOnTheShoppingButton) {
    // The game writes the balance at 25 pt, 4 below the button's middle (10 in hidden mode);
    // four digits of the rounded face are about 62 wide, a line about 25 high.
    const Rect shop = box({"shopping-1.png", {-387, 272}});
    for (float y : {268.0f, 262.0f}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(contains(shop, {-387 - 31, y - 12.5f, 62, 25}));
    }
}

TEST_F(DialogArt, GuidePictureKeepsItsCaptionAndStaysOnScreen) {
    for (const char* name : {"guidance_c.png", "guidance_e.png"}) {
        SCOPED_TRACE(name);
        const Rect guide = box({name, {0, -10}, 1.1f, 1.1f});
        EXPECT_TRUE(contains({-kNarrowestWidth / 2, -kTop, kNarrowestWidth, 2 * kTop}, guide));
        // The black 28 pt caption at (49, -255) and the back button need the picture under them.
        EXPECT_LT(guide.getMinY(), -255 - 14);
        EXPECT_TRUE(contains(guide, box({"back-1.png", {-280, -250}})));
    }
}

TEST_F(DialogArt, HelpCaptionFitsTheScreenshotOfTheNarrowestScreen) {
    // It stands at (0.85 W, 180) from the bottom-left corner of the picture.
    for (const char* name : {"helpText.png", "helpText_en.png"}) {
        SCOPED_TRACE(name);
        const Size s = frameSize(name);
        EXPECT_LE(0.85f * kNarrowestWidth + s.width / 2, kNarrowestWidth);
        EXPECT_LE(180 + s.height / 2, 2 * kTop);
    }
}

}  // namespace
