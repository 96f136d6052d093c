// Upright pictures drawn at their own size land on whole pixels through SDL's renderer,
// in software and in a window (OpenGL on llvmpipe through the offscreen driver, set up
// as the game sets it up): a picture of odd size, centred, starts on a half pixel, and
// there the window renderer used to smear its edges or put one ground half a row below
// the road it continues. (Leak checking is off in this binary: see ReferenceScene_gl_test.)
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/PngWriter.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"

namespace {

using namespace sdltest;

enum class Kind { Software, Window };

class WholePixels : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        stage::Director& d = stage::Director::shared();
        d.setDesignResolution({1340, 640}, stage::ResolutionPolicy::FixedHeight);
        if (GetParam() == Kind::Window) {
            window = SDL_CreateWindow("pixels", 0, 0, 1340, 640, SDL_WINDOW_HIDDEN);
            if (!window) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
            renderer = stage::SdlRenderer::createForWindow(window, false, stage::SdlPipeline::GlFixed);
            if (!renderer || !renderer->isAccelerated()) GTEST_SKIP() << "no OpenGL renderer here";
        } else {
            renderer = stage::SdlRenderer::createOffscreen(1340, 640);
        }
        ASSERT_TRUE(renderer);
        d.setRenderer(renderer.get());
        d.setFrameSize(renderer->outputSize());
    }
    void TearDown() override {
        stage::Director::purge();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // The frame as the player sees it (read inside the frame, before any swap).
    Image draw(stage::Scene* scene) {
        stage::Director& d = stage::Director::shared();
        d.runWithScene(scene);
        // One file a test: ctest runs them side by side.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        const std::string path = outputPath("whole_pixels_" + name + ".png");
        renderer->captureNextFrame(path);
        d.step(0);
        std::optional<Image> shot = loadPng(path);
        EXPECT_TRUE(shot);
        return shot ? *shot : Image{};
    }
    static void place(stage::Scene* scene, stage::Sprite* s, float x, float y) {
        ASSERT_NE(s, nullptr);
        s->setPosition({x, y});
        scene->addChild(s);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<stage::SdlRenderer> renderer;
};

int channelGap(const std::uint8_t* a, const std::uint8_t* b) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    return worst;
}

TEST_P(WholePixels, AnOddSizedPictureCentredOnAWholePointHasSharpEdges) {
    // 9 x 9, left four columns green, the rest red, opaque: centred at (100, 100) its
    // corners fall on half pixels.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(x < 4 ? 0 : 255), std::uint8_t(x < 4 ? 255 : 0), 0, 255});
    const std::string file = outputPath("odd_marked.png");
    ASSERT_TRUE(stage::writePng(file, 9, 9, rgba.data()));
    stage::Scene* scene = stage::Scene::create();
    place(scene, stage::Sprite::create(file), 100, 100);
    const Image shot = draw(scene);
    ASSERT_EQ(shot.width, 1340);
    // Find the picture's first column on its middle row: every column from there is
    // pure green four times, then pure red five times, with no blend between.
    const int row = 640 - 100;
    int left = -1;
    for (int x = 90; x < 100 && left < 0; ++x)
        if (shot.at(x, row)[1] > 8) left = x;
    ASSERT_GE(left, 95);
    const std::uint8_t green[3] = {0, 255, 0}, red[3] = {255, 0, 0};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        EXPECT_LE(channelGap(shot.at(left + i, row), i < 4 ? green : red), 2);
    }
    // And the same nine rows, top to bottom.
    int top = -1;
    for (int y = row - 8; y <= row && top < 0; ++y)
        if (shot.at(left + 6, y)[0] > 8) top = y;
    ASSERT_GE(top, 0);
    for (int j = 0; j < 9; ++j) EXPECT_LE(channelGap(shot.at(left + 6, top + j), red), 2) << "row " << j;
    EXPECT_LE(int(shot.at(left + 6, top + 9)[0]), 8) << "nothing below the ninth row";
}

TEST_P(WholePixels, TheGroundHalvesContinueTheRoadRowForRow) {
    stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    ASSERT_TRUE(stage::Director::shared().spriteFrameCache().addSpriteFramesWithFile("game_scene.plist"));
    stage::Scene* scene = stage::Scene::create();
    // As a level places them: the backdrop at the centre, the halves over it.
    place(scene, stage::Sprite::createWithSpriteFrameName("background.png"), 670, 320);
    place(scene, stage::Sprite::createWithSpriteFrameName("groundRight.png"), 670 + 255, 320 - 242);
    place(scene, stage::Sprite::createWithSpriteFrameName("groundLeft.png"), 670 - 176, 320 - 244);
    const Image shot = draw(scene);
    ASSERT_EQ(shot.width, 1340);
    // The left half starts at x 248, the right one ends at 1111: the last column of one
    // picture and the first of the next carry the same road (its line, asphalt, dashes
    // and base course), not the same rows one pixel apart.
    struct Join {
        const char* where;
        int outside;
        int inside;
    };
    for (const Join& j :
         {Join{"left end, across a dash", 247, 248}, Join{"right end, bare asphalt", 1111, 1110}}) {
        SCOPED_TRACE(j.where);
        int worst = 0;
        for (int y = 320 + 160; y < 320 + 205; ++y)
            worst = std::max(worst, channelGap(shot.at(j.outside, y), shot.at(j.inside, y)));
        EXPECT_LE(worst, 24);
    }
}

INSTANTIATE_TEST_SUITE_P(BothRenderers, WholePixels, ::testing::Values(Kind::Software, Kind::Window),
                         [](const ::testing::TestParamInfo<Kind>& p) {
                             return p.param == Kind::Window ? std::string("Window") : std::string("Software");
                         });

}  // namespace
