// The art of the screens around the levels (title screen, level map, about screen, ending, start
// show), read through the stage loaders: every picture those screens ask for is a frame of the
// sheet the screen loads, buttons keep their size when pressed, frame loops do not jump, and
// the pictures sit where the screens put them without running into each other.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stage/math/Rect.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/ImageInfo.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// The window centre is the origin and y grows upwards, so a 640-high stage has its bottom edge at
// -640 / 2 = -320.
constexpr float kScreenBottom = -320;
constexpr float kWidestHalf = 700;  // half the widest screen the game expects at height 640

// Level map tile places (offsets from the window centre), levels 1..25.
constexpr Vec2 kTiles[] = {{-318, 156},  {-179, 160},  {-82, 134},   {55, 134},   {199, 124},
                           {345, 106},   {227, 71},    {93, 57},     {-51, 65},   {-187, 60},
                           {-326, 49},   {-334, -9},   {-204, -28},  {-75, -33},  {50, -43},
                           {174, -25},   {234, -94},   {109, -115},  {-52, -115}, {-228, -121},
                           {-329, -194}, {-224, -262}, {-112, -261}, {11, -236},  {132, -203}};

Rect boxAt(Vec2 centre, Size size, float scale = 1.0f) {
    const float w = size.width * scale, h = size.height * scale;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

// Levels count from 1 here, so tileName("cloudStar", 1) gives "cloudStar1.png"; the matching place
// is kTiles[level - 1].
std::string tileName(const char* kind, int level) {
    return kind + std::to_string(level) + ".png";
}

// One sheet and the frame names it must hold. It is also the parameter type of EverySheet, so each
// value becomes a test of its own.
struct SheetArt {
    const char* plist;
    std::vector<std::string> names;
};

SheetArt levelSelectArt() {
    SheetArt art{"level_select.plist",
                 {"background.png", "level_more_0.png", "level_more_1.png", "level_more_0_en.png",
                  "level_more_1_en.png", "level_icon.png", "level_add_coins.png", "level_add_coins_en.png"}};
    // Adds 25 levels x 3 kinds = 75 tile names to the 8 written out above, 83 in all.
    for (int level = 1; level <= 25; ++level)
        for (const char* kind : {"cloudStar", "cloudLock", "cloudPress"})
            art.names.push_back(tileName(kind, level));
    return art;
}

const std::vector<SheetArt>& screenSheets() {
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so the returned reference stays valid for whoever keeps it.
    static const std::vector<SheetArt> sheets = {
        {"main_scene.plist",
         {"main-fg.png", "main-fg_en.png", "car.png", "exhaust1.png", "exhaust2.png", "gas-1.png",
          "gas-2.png", "gas-3.png", "thunderCloud-1.png", "thunderCloud-2.png", "play-1.png", "play-2.png",
          "comment-1.png", "comment-2.png", "information-1.png", "information-2.png", "music.png",
          "close-music.png"}},
        levelSelectArt(),
        {"about_scene.plist",
         {"background.png", "staffs.png", "staffs_en.png", "about-1.png", "about-2.png"}},
        {"terminate_scene.plist", {"background.png",       "terminate-info.png",   "terminate-info_en.png",
                                   "nextStation-1.png",    "nextStation-2.png",    "nextStation_1_en.png",
                                   "nextStation_2_en.png", "cloud0_1.png",         "cloud0_2.png",
                                   "cloud0_3.png",         "cloud1.png",           "cloud2.png",
                                   "cloud3.png",           "cloud4.png",           "carFlying1.png",
                                   "carFlying2.png",       "street_sign.png",      "rift_valley.png",
                                   "rift_valley_en.png",   "terminate-home-1.png", "terminate-home-2.png",
                                   "terminate-list-1.png", "terminate-list-2.png", "recommend.png",
                                   "recommended_en.png",   "move-version.png",     "move-version_en.png"}},
    };
    return sheets;
}

// GoogleTest creates a fresh fixture object for each test, so every test constructs its own stage
// and has to load the sheets it needs itself.
class ScreenArt : public ::testing::Test {
  protected:
    ScreenArt() : stage({1340, 640}, KNOTWORK_RESOURCES) {}

    SpriteFrameCache& cache() { return Director::shared().spriteFrameCache(); }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper. The
    // calling test goes on, and the lookups that follow then report the frames they miss.
    void load(const char* plist) { ASSERT_TRUE(cache().addSpriteFramesWithFile(plist)) << plist; }
    // An unknown name yields an empty Size{} instead of a crash. Two missing frames therefore
    // compare equal, which is why a size comparison needs a check somewhere that the width is
    // above 0.
    Size frameSize(const std::string& name) {
        SpriteFrame* f = cache().spriteFrameByName(name);
        return f ? f->getSize() : Size{};
    }
    Rect frameAt(const std::string& name, Vec2 centre, float scale = 1.0f) {
        return boxAt(centre, frameSize(name), scale);
    }

    testkit::TestStage stage;
};

class EverySheet : public ScreenArt, public ::testing::WithParamInterface<SheetArt> {};

TEST_P(EverySheet, HoldsEveryPictureItsScreenAsksFor) {
    const SheetArt& art = GetParam();
    load(art.plist);
    for (const std::string& name : art.names) {
        SCOPED_TRACE(name);
        // Asking for the owning sheet is stricter than asking whether the name exists:
        // "background.png", for one, is a frame name in several sheets.
        EXPECT_EQ(cache().sheetOf(name), art.plist);
        const Size s = frameSize(name);
        EXPECT_GT(s.width, 0);
        EXPECT_GT(s.height, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AroundTheLevels, EverySheet, ::testing::ValuesIn(screenSheets()),
                         [](const ::testing::TestParamInfo<SheetArt>& p) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut at the dot: "main_scene.plist" runs as
                             // "main_scene". The stems must also stay distinct, since GoogleTest
                             // rejects duplicate names within a suite.
                             const std::string n = p.param.plist;
                             return n.substr(0, n.find('.'));
                         });

TEST_F(ScreenArt, ButtonsKeepTheirSizeWhenPressedAndTheSoundSwitchWhenToggled) {
    load("main_scene.plist");
    load("terminate_scene.plist");
    const std::pair<const char*, const char*> pairs[] = {
        {"play-1.png", "play-2.png"},
        {"comment-1.png", "comment-2.png"},
        {"information-1.png", "information-2.png"},
        {"music.png", "close-music.png"},
        {"nextStation-1.png", "nextStation-2.png"},
        {"nextStation_1_en.png", "nextStation_2_en.png"},
        {"terminate-home-1.png", "terminate-home-2.png"},
        {"terminate-list-1.png", "terminate-list-2.png"},
    };
    for (const auto& [normal, pressed] : pairs) {
        SCOPED_TRACE(normal);
        // Without this, a pair with both pictures missing would pass as equal. Checking the normal
        // picture is enough, because the next line ties the pressed one to it.
        EXPECT_GT(frameSize(normal).width, 0);
        EXPECT_EQ(frameSize(normal), frameSize(pressed));
    }
}

TEST_F(ScreenArt, FrameLoopsKeepOneSizeSoThePicturesDoNotJump) {
    for (const char* plist :
         {"main_scene.plist", "level_select.plist", "about_scene.plist", "terminate_scene.plist"})
        load(plist);
    // Each group is compared with its first member. The names here also appear in screenSheets(),
    // where EverySheet proves that they exist with a size above 0; a name added here should be
    // added there too.
    const std::vector<std::vector<const char*>> loops = {
        {"exhaust1.png", "exhaust2.png"},
        {"gas-1.png", "gas-2.png", "gas-3.png"},
        {"thunderCloud-1.png", "thunderCloud-2.png"},
        {"level_more_0.png", "level_more_1.png", "level_more_0_en.png", "level_more_1_en.png"},
        {"about-1.png", "about-2.png"},
        {"cloud0_1.png", "cloud0_2.png", "cloud0_3.png"},
        {"carFlying1.png", "carFlying2.png"},
        // Language pairs that share a place on screen.
        {"main-fg.png", "main-fg_en.png"},
        {"terminate-info.png", "terminate-info_en.png"},
        {"rift_valley.png", "rift_valley_en.png"},
        {"recommend.png", "recommended_en.png"},
        {"move-version.png", "move-version_en.png"},
        {"level_add_coins.png", "level_add_coins_en.png"},
    };
    for (const auto& loop : loops) {
        SCOPED_TRACE(loop.front());
        for (const char* name : loop) EXPECT_EQ(frameSize(name), frameSize(loop.front())) << name;
    }
}

TEST_F(ScreenArt, LevelTilesStayApartAndTheMapsButtonsKeepOffThem) {
    load("level_select.plist");
    const Size tile = frameSize("cloudStar1.png");
    // Stops the test at once, because an empty tile size would make the overlap checks below
    // meaningless.
    ASSERT_GT(tile.width, 0);
    // All 75 pictures must match one size, which lets the checks below use a single tile box per
    // place, whatever state the level is in.
    for (int level = 1; level <= 25; ++level)
        for (const char* kind : {"cloudStar", "cloudLock", "cloudPress"}) {
            SCOPED_TRACE(tileName(kind, level));
            EXPECT_EQ(frameSize(tileName(kind, level)), tile);
        }
    // Starting b at a + 1 visits each of the 300 pairs once and never compares a tile with itself.
    // Tiles 2 and 3 show how tight the map is: their centres are 97 apart across and 26 in height,
    // so a tile higher than 26 cannot be wider than 97.
    for (int a = 0; a < 25; ++a)
        for (int b = a + 1; b < 25; ++b)
            EXPECT_FALSE(boxAt(kTiles[a], tile).intersectsRect(boxAt(kTiles[b], tile)))
                << "tiles " << a + 1 << " and " << b + 1 << " overlap";

    // The add-coins button pulses up to 1.2; the more-games button and its hidden-mode picture
    // share one place.
    const Rect others[] = {
        frameAt("level_add_coins.png", {-372, -115}, 1.2f),
        frameAt("level_add_coins_en.png", {-372, -115}, 1.2f), frameAt("level_more_0.png", {311, -198}),
        frameAt("level_more_0_en.png", {311, -198}), frameAt("level_icon.png", {311, -198})};
    // The buttons are tested against the tiles only, not against each other, since several of them
    // are alternatives for the same spot.
    for (const Rect& r : others)
        for (int level = 1; level <= 25; ++level)
            EXPECT_FALSE(r.intersectsRect(boxAt(kTiles[level - 1], tile)))
                << "a button at (" << r.getMidX() << ", " << r.getMidY() << ") covers tile " << level;
}

TEST_F(ScreenArt, TitlePaintingFillsTheScreenUnderItsButtonsAndTheyKeepApart) {
    load("main_scene.plist");
    for (const char* name : {"main-fg.png", "main-fg_en.png"}) {
        SCOPED_TRACE(name);
        // The painting is centred 5 right of the middle, so the left edge is the stricter one:
        // reaching -700 takes a half width of 705, a picture at least 1410 wide. Reaching the
        // bottom from y = -81 takes a height of at least 478.
        const Rect fg = frameAt(name, {5, -81});
        EXPECT_LE(fg.getMinY(), kScreenBottom);
        EXPECT_LE(fg.getMinX(), -kWidestHalf);
        EXPECT_GE(fg.getMaxX(), kWidestHalf);
    }
    const Rect buttons[] = {frameAt("play-1.png", {1, -196}), frameAt("comment-1.png", {128, -275}),
                            frameAt("information-1.png", {238, -275}), frameAt("music.png", {340, -275})};
    for (size_t a = 0; a < std::size(buttons); ++a) {
        // For the three buttons centred at y = -275 this allows a height of at most 90, twice the
        // 45 units left above the screen's bottom.
        EXPECT_GE(buttons[a].getMinY(), kScreenBottom) << "button " << a << " leaves the screen";
        for (size_t b = a + 1; b < std::size(buttons); ++b)
            EXPECT_FALSE(buttons[a].intersectsRect(buttons[b]))
                << "buttons " << a << " and " << b << " overlap";
    }
}

TEST_F(ScreenArt, EndingBoardCarriesTheLifeCountAndTheClosingButtonsKeepApart) {
    load("terminate_scene.plist");
    // "life: 99 " at 20 pt is about 80 x 24 around (-348, 175); it must lie on the board.
    for (const char* name : {"terminate-info.png", "terminate-info_en.png"}) {
        SCOPED_TRACE(name);
        const Rect board = frameAt(name, {0, -10});
        // Two opposite corners of the text box, (-388, 163) and (-308, 187), are enough: a
        // rectangle that contains both contains everything between them. With its centre at (0,
        // -10), the board must be at least 776 wide and 394 high.
        EXPECT_TRUE(board.containsPoint({-348 - 40, 175 - 12}));
        EXPECT_TRUE(board.containsPoint({-348 + 40, 175 + 12}));
        // Together with the centre at y = -10 this caps the board's height at 620.
        EXPECT_GE(board.getMinY(), kScreenBottom);
        // The next-station button stands on the board, not across its bottom edge.
        const Rect next =
            frameAt(name == std::string("terminate-info.png") ? "nextStation-1.png" : "nextStation_1_en.png",
                    {200, -240});
        EXPECT_GE(next.getMinY(), board.getMinY());
        EXPECT_LE(next.getMaxX(), board.getMaxX());
    }
    for (const char* name : {"rift_valley.png", "rift_valley_en.png"}) {
        SCOPED_TRACE(name);
        // The centre lies 7 right of the middle, so covering the left side out to -700 needs a
        // width of at least 1414, and reaching the bottom needs a height of at least 332.
        const Rect land = frameAt(name, {7, -154});
        EXPECT_LE(land.getMinY(), kScreenBottom);
        EXPECT_LE(land.getMinX(), -kWidestHalf);
        EXPECT_GE(land.getMaxX(), kWidestHalf);
    }
    // One pass per language, because the two versions of a picture take the same place and would
    // count as overlapping if they were put in one list.
    for (const bool zh : {true, false}) {
        SCOPED_TRACE(zh ? "Chinese" : "English");
        const Rect buttons[] = {frameAt("terminate-home-1.png", {-125, -248}),
                                frameAt("terminate-list-1.png", {100, -248}),
                                frameAt(zh ? "recommend.png" : "recommended_en.png", {245, -250}),
                                frameAt(zh ? "move-version.png" : "move-version_en.png", {0, -185})};
        for (size_t a = 0; a < std::size(buttons); ++a)
            for (size_t b = a + 1; b < std::size(buttons); ++b)
                EXPECT_FALSE(buttons[a].intersectsRect(buttons[b]))
                    << "buttons " << a << " and " << b << " overlap";
    }
}

TEST_F(ScreenArt, StartShowPicturesAreLooseJpegsCoveringTheWidestScreen) {
    for (const std::string name : {"activate_recommend_bg.jpg", "activate_recommend_bg_en.jpg"}) {
        SCOPED_TRACE(name);
        const std::optional<Size> size = readImageSize(FileSystem::shared().fullPath(name));
        // Must be fatal: the lines below dereference the optional, which is undefined behaviour
        // when it is empty.
        ASSERT_TRUE(size.has_value()) << name << " is missing or unreadable";
        // 1400 is the full width of the widest expected screen, twice kWidestHalf.
        EXPECT_GE(size->width, 1400);
        EXPECT_GE(size->height, 640);
        // The sheets have to be loaded before the lookup below, or its null result would prove
        // nothing. The second pass loads both again, so the test also relies on a repeated load
        // reporting success.
        for (const char* plist : {"game_resoure.plist", "level_select.plist"}) load(plist);
        EXPECT_EQ(cache().spriteFrameByName(name), nullptr) << "the start show opens it as a file";
    }
}

}  // namespace
