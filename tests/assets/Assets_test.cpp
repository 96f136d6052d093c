// The built art, read through the stage loaders: every sheet loads, and the road world's pictures
// have the sizes the levels' geometry relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stage/core/PlistValue.hpp"
#include "stage/math/Rect.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/ImageInfo.hpp"
#include "stage/resources/PlistFile.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"

using namespace stage;

namespace {

// Places of the road world (offsets from the window centre, y up), as every level lays it out.
constexpr Vec2 kCar{-316, -123};
constexpr Vec2 kStone{69, -112};
constexpr Vec2 kSignpost{381, -117};
constexpr Vec2 kGroundLeft{-176, -244};
constexpr Vec2 kGroundRight{255, -242};
constexpr float kScreenBottom = -320;

Rect boxAt(Vec2 centre, Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

Rect shrink(const Rect& r, float f) {
    const float dx = r.size.width * f, dy = r.size.height * f;
    return {r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy};
}

// The car's hit box leaves out its rear 68 and its bottom 21 units.
Rect carHitBox(Vec2 centre, Size car) {
    const Rect b = boxAt(centre, car);
    return {b.origin.x + 68, b.origin.y + 21, b.size.width - 68, b.size.height - 21};
}

class Art : public ::testing::Test {
  protected:
    Art() {
        Director::purge();
        FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    }
    ~Art() override { Director::purge(); }

    SpriteFrameCache& cache() { return Director::shared().spriteFrameCache(); }
    Size frameSize(const std::string& name) {
        SpriteFrame* f = cache().spriteFrameByName(name);
        return f ? f->getSize() : Size{};
    }
    Size fileSize(const std::string& name) {
        return readImageSize(FileSystem::shared().fullPath(name)).value_or(Size{});
    }
};

class RoadWorld : public Art {
  protected:
    void SetUp() override { ASSERT_TRUE(cache().addSpriteFramesWithFile("game_scene.plist")); }
};

TEST_F(RoadWorld, EveryPictureIsAFrameOfTheLevelSheet) {
    for (const char* name : {"background.png", "cloud.png", "cloudThunder.png", "cloudRain.png", "tree0.png",
                             "tree1.png", "tree2.png", "signpost.png", "stone.png", "car0.png", "car1.png",
                             "car2.png", "groundLeft.png", "groundRight.png", "tip-bg.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache().sheetOf(name), "game_scene.plist");
        const Size s = frameSize(name);
        EXPECT_GT(s.width, 0);
        EXPECT_GT(s.height, 0);
    }
}

TEST_F(RoadWorld, PicturesThatOtherPicturesReplaceWholeHaveTheirSize) {
    // The crack pictures replace the stone, the weeping cloud the rain cloud, the sunken road
    // the ground halves, each with its whole-image rectangle.
    const struct {
        const char* name;
        Size size;
    } cases[] = {{"stone.png", {127, 131}},
                 {"cloudRain.png", {151, 93}},
                 {"groundLeft.png", {492, 153}},
                 {"groundRight.png", {372, 157}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frameSize(c.name), c.size);
    }
}

TEST_F(RoadWorld, CarFramesShareOneSizeInTheWidthTheLevelsAllow) {
    const Size car = frameSize("car0.png");
    // Narrower than 164 the closed road of the split-road level drops it; from 294 on the open
    // crack cannot, and the hit-ten-times level cannot shove the stone.
    EXPECT_GE(car.width, 164);
    EXPECT_LE(car.width, 293);
    EXPECT_GT(car.height, 21);
    EXPECT_EQ(frameSize("car1.png"), car);
    EXPECT_EQ(frameSize("car2.png"), car);
}

TEST_F(RoadWorld, CrashFramesAreLooseFilesOfTheCarsSize) {
    const Size car = frameSize("car0.png");
    for (const char* name : {"carCrackUp1.png", "carCrackUp2.png", "carCrackUp3.png", "carCrackUp4.png",
                             "carFracture1.png", "carFracture2.png", "carSmash1.png", "carSmash2.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fileSize(name), car);
        EXPECT_EQ(cache().spriteFrameByName(name), nullptr);
    }
}

TEST_F(RoadWorld, LooseReplacementsHaveTheSizeOfWhatTheyReplace) {
    // Shown as a sprite's display frame with their whole-image rectangle, so a different size
    // would make the sprite jump or stretch.
    const struct {
        const char* file;
        Size size;
    } stated[] = {
        {"sunkenLeft1.png", {492, 153}},  {"sunkenLeft4.png", {492, 153}}, {"sunkenRight1.png", {372, 157}},
        {"sunkenRight4.png", {372, 157}}, {"tunnel0.png", {864, 157}},     {"tunnel3.png", {864, 157}},
        {"stoneCrack1.png", {127, 131}},  {"stoneCrack3.png", {127, 131}}, {"cloudWeep.png", {151, 93}}};
    for (const auto& c : stated) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(fileSize(c.file), c.size);
    }
    const struct {
        const char* file;
        const char* frame;
    } alike[] = {{"sunkenLeft2.png", "groundLeft.png"},   {"sunkenLeft3.png", "groundLeft.png"},
                 {"sunkenRight2.png", "groundRight.png"}, {"sunkenRight3.png", "groundRight.png"},
                 {"tunnel1.png", "tunnel0.png"},          {"tunnel2.png", "tunnel0.png"},
                 {"cloudMad1.png", "cloudRain.png"},      {"cloudMad2.png", "cloudRain.png"},
                 {"stoneCrack2.png", "stone.png"},        {"stoneShatter1.png", "stone.png"},
                 {"stoneShatter2.png", "stone.png"},      {"stoneShatter3.png", "stone.png"},
                 {"stoneErode1.png", "stone.png"},        {"stoneErode2.png", "stone.png"},
                 {"stoneErode3.png", "stone.png"},        {"stoneErode4.png", "stone.png"}};
    for (const auto& c : alike) {
        SCOPED_TRACE(c.file);
        const Size expected = cache().spriteFrameByName(c.frame) ? frameSize(c.frame) : fileSize(c.frame);
        EXPECT_GT(expected.width, 0);
        EXPECT_EQ(fileSize(c.file), expected);
    }
}

TEST_F(RoadWorld, TunnelEarthSpansBothGroundHalves) {
    // It replaces the left half and the right half is hidden: the road must stay as wide.
    const Rect tunnel = boxAt({10, -242}, fileSize("tunnel0.png"));
    const Rect left = boxAt(kGroundLeft, frameSize("groundLeft.png"));
    const Rect right = boxAt(kGroundRight, frameSize("groundRight.png"));
    EXPECT_LE(tunnel.getMinX(), left.getMinX());
    EXPECT_GE(tunnel.getMaxX(), right.getMaxX());
    EXPECT_LE(tunnel.getMinY(), kScreenBottom);
}

TEST_F(RoadWorld, TheRainHangsUnderTheRainCloudAndReachesTheStone) {
    // Hung by its top centre from the cloud's centre (at (-17, 128), or over the stone once
    // dragged there): no wider than the cloud, and its foot on the stone's upper half.
    const float cloudY = 128;
    for (const char* name : {"rain1.png", "rain2.png"}) {
        SCOPED_TRACE(name);
        const Size rain = fileSize(name);
        EXPECT_EQ(rain, fileSize("rain1.png")) << "the two frames alternate in place";
        EXPECT_LE(rain.width, frameSize("cloudRain.png").width);
        const Rect stone = boxAt(kStone, frameSize("stone.png"));
        EXPECT_LE(cloudY - rain.height, stone.getMaxY());
        EXPECT_GT(cloudY - rain.height, stone.getMidY());
    }
}

TEST_F(RoadWorld, SignpostBoardHoldsTheLevelNumberAtItsLabelPoint) {
    // The 50 pt number is centred at local (30, 85) from the bottom-left corner: the board must
    // reach 30 either side of it and about 25 above it.
    const Size s = frameSize("signpost.png");
    EXPECT_GE(s.width, 60);
    EXPECT_GE(s.height, 85 + 25);
}

TEST_F(RoadWorld, TitleCardFitsTheHintNodeAndHoldsATextLine) {
    const Size s = frameSize("tip-bg.png");
    EXPECT_LE(s.width, 200);
    EXPECT_LE(s.height, 100);
    EXPECT_GE(s.width - 5, 150);
    EXPECT_GE(s.height - 1, 60);
}

TEST_F(RoadWorld, GroundHalvesMeetUnderTheStoneAndReachTheScreenBottom) {
    const Rect left = boxAt(kGroundLeft, frameSize("groundLeft.png"));
    const Rect right = boxAt(kGroundRight, frameSize("groundRight.png"));
    EXPECT_GE(left.getMaxX(), right.getMinX());
    EXPECT_GT(right.getMinX(), kStone.x - frameSize("stone.png").width / 2);
    EXPECT_LT(right.getMinX(), kStone.x + frameSize("stone.png").width / 2);
    EXPECT_LE(left.getMinY(), kScreenBottom);
    EXPECT_LE(right.getMinY(), kScreenBottom);
}

TEST_F(RoadWorld, ClosedRoadCarriesTheCarAndTheOpenCrackSwallowsIt) {
    const Size car = frameSize("car0.png");
    const float leftHalf = frameSize("groundLeft.png").width / 2;
    const float rightHalf = frameSize("groundRight.png").width / 2;
    // The car falls when the left half ends before its rear 105 and the right half starts after
    // its front 60.
    auto fallsSomewhere = [&](float leftX, float rightX) {
        for (float x = -600; x <= 600; x += 0.5f) {
            const float carLeft = x - car.width / 2, carRight = x + car.width / 2;
            if (leftX + leftHalf < carLeft + 105 && rightX - rightHalf > carRight - 60) return true;
        }
        return false;
    };
    EXPECT_FALSE(fallsSomewhere(kGroundLeft.x, kGroundRight.x));
    EXPECT_TRUE(fallsSomewhere(-241, 320));
}

TEST_F(RoadWorld, DrivingIntoTheStoneIsAFrontHitThatKnocksIt) {
    const Size car = frameSize("car0.png");
    const Rect stoneBox = shrink(boxAt(kStone, frameSize("stone.png")), 0.04f);
    float x = kCar.x;
    while (x < kSignpost.x && !shrink(carHitBox({x, kCar.y}, car), 0.02f).intersectsRect(stoneBox))
        x += 0.25f;
    ASSERT_LT(x, kSignpost.x) << "the car drives through the stone";
    // More than 100 ahead: front damage; closer than 205: the hit-ten-times level's shove lands.
    EXPECT_GT(kStone.x - x, 100);
    EXPECT_LT(kStone.x - x, 205);
    EXPECT_LT(std::abs(kStone.y - kCar.y), 20);
}

struct SheetCase {
    const char* plist;
    const char* frame;  // a frame every version of the sheet has
};

class Sheets : public Art, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(Sheets, LoadsWithEveryFrameInsideItsTextureAndApart) {
    const SheetCase& c = GetParam();
    ASSERT_TRUE(cache().addSpriteFramesWithFile(c.plist));
    SpriteFrame* known = cache().spriteFrameByName(c.frame);
    ASSERT_NE(known, nullptr);
    const Size texture = known->getTexture()->getContentSize();

    const PlistValue sheet = readPlistFile(c.plist);
    const PlistValue* frames = sheet.find("frames");
    ASSERT_NE(frames, nullptr);
    std::vector<std::pair<std::string, Rect>> seen;
    for (const auto& [name, entry] : frames->asDict()) {
        SCOPED_TRACE(name);
        SpriteFrame* f = cache().spriteFrameByName(name);
        ASSERT_NE(f, nullptr);
        const Rect r = f->getRect();
        EXPECT_GT(r.size.width, 0);
        EXPECT_GT(r.size.height, 0);
        EXPECT_GE(r.getMinX(), 0);
        EXPECT_GE(r.getMinY(), 0);
        EXPECT_LE(r.getMaxX(), texture.width);
        EXPECT_LE(r.getMaxY(), texture.height);
        for (const auto& [other, o] : seen) {
            // Frames are 2 apart, so even touching rectangles mean a packing fault.
            EXPECT_FALSE(r.intersectsRect(o)) << "overlaps " << other;
        }
        seen.emplace_back(name, r);
    }
}

INSTANTIATE_TEST_SUITE_P(AllSix, Sheets,
                         ::testing::Values(SheetCase{"game_resoure.plist", "background.png"},
                                           SheetCase{"level_select.plist", "background.png"},
                                           SheetCase{"game_scene.plist", "background.png"},
                                           SheetCase{"main_scene.plist", "background.png"},
                                           SheetCase{"about_scene.plist", "background.png"},
                                           SheetCase{"terminate_scene.plist", "background.png"}),
                         [](const ::testing::TestParamInfo<SheetCase>& p) {
                             std::string n = p.param.plist;
                             return n.substr(0, n.find('.'));
                         });

std::string sheetStem(const ::testing::TestParamInfo<const char*>& p) {
    const std::string n = p.param;
    return n.substr(0, n.find('.'));
}

class Backdrops : public Art, public ::testing::WithParamInterface<const char*> {};

TEST_P(Backdrops, CoverTheWidestScreen) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(GetParam()));
    ASSERT_EQ(cache().sheetOf("background.png"), GetParam());
    // 1340 is the design width; the widest phones show about 1420 at height 640.
    EXPECT_GE(frameSize("background.png").width, 1400);
    EXPECT_GE(frameSize("background.png").height, 640);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Backdrops,
                         ::testing::Values("game_resoure.plist", "level_select.plist", "game_scene.plist",
                                           "main_scene.plist", "about_scene.plist", "terminate_scene.plist"),
                         sheetStem);

TEST_F(Art, LevelTilesShareOneSizeAndKeepClearOfEachOtherOnTheMap) {
    // Tile places on the level map (offsets from the window centre), levels 1..25.
    constexpr Vec2 kTiles[] = {{-318, 156},  {-179, 160},  {-82, 134},   {55, 134},   {199, 124},
                               {345, 106},   {227, 71},    {93, 57},     {-51, 65},   {-187, 60},
                               {-326, 49},   {-334, -9},   {-204, -28},  {-75, -33},  {50, -43},
                               {174, -25},   {234, -94},   {109, -115},  {-52, -115}, {-228, -121},
                               {-329, -194}, {-224, -262}, {-112, -261}, {11, -236},  {132, -203}};
    ASSERT_TRUE(cache().addSpriteFramesWithFile("level_select.plist"));
    const Size tile = frameSize("cloudStar1.png");
    ASSERT_GT(tile.width, 0);
    for (int n = 1; n <= 25; ++n) {
        for (const char* kind : {"cloudStar", "cloudLock", "cloudPress"}) {
            const std::string name = kind + std::to_string(n) + ".png";
            SCOPED_TRACE(name);
            EXPECT_EQ(frameSize(name), tile);
        }
    }
    for (int a = 0; a < 25; ++a)
        for (int b = a + 1; b < 25; ++b)
            EXPECT_FALSE(boxAt(kTiles[a], tile).intersectsRect(boxAt(kTiles[b], tile)))
                << "tiles " << a + 1 << " and " << b + 1 << " overlap";
}

TEST_F(Art, TheTitleScreensSheetCoversTheLevelMapsBackdropWhileItIsLoaded) {
    // Both launch sheets stay loaded for the whole run and the level map's comes last, so
    // the title screen's own sheet must bring the title backdrop for the time it is up.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("game_resoure.plist"));
    const Size launchBackdrop = frameSize("background.png");
    ASSERT_TRUE(cache().addSpriteFramesWithFile("level_select.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("main_scene.plist"));
    EXPECT_EQ(cache().sheetOf("background.png"), "main_scene.plist");
    EXPECT_EQ(frameSize("background.png"), launchBackdrop);
    cache().removeSpriteFramesFromFile("main_scene.plist");
    EXPECT_EQ(cache().sheetOf("background.png"), "level_select.plist");
}

}  // namespace
