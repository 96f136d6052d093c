// The game's own screens drawn through the GL renderer match the SDL software
// renderer's pictures of the same frame: the title screen, the level map, level 1 with
// its guide open (a dialog) and with the guide closed (the panel), and the ending.
// Each screen is reached the way a player reaches it (launch, taps, a manual clock);
// then the same frame is drawn by both renderers. The pictures are kept in the build
// folder ("gl-<screen>.png", "sdl-<screen>.png") to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>

#include "EglContext.hpp"
#include "ScreensFixture.hpp"
#include "SdlTestSupport.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/gl/GlRenderer.hpp"
#include "stage/resources/PngWriter.hpp"
#include "stage/scene/Director.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"
#include "stage/sdl/SdlImageDecoder.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace {

constexpr int kWidth = 1340, kHeight = 640;

class ScreensThroughGl : public ScreensFixture {
  protected:
    void SetUp() override {
        if (!egl.open()) GTEST_SKIP() << "no OpenGL ES 2 through EGL here: " << egl.error();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        sdlStarted = true;
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        software = stage::SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(software);
        gl = std::make_unique<stage::GlRenderer>(images, glyphs);
        ASSERT_TRUE(gl->isReady());
        ASSERT_TRUE(gl->setOffscreenOutput(kWidth, kHeight));
    }
    void TearDown() override {
        stage::Director::shared().setRenderer(&stage.renderer());
        gl.reset();
        software.reset();
        egl.close();
        if (sdlStarted) {
            IMG_Quit();
            SDL_Quit();
        }
    }

    // The frame on the stage now, drawn by both renderers and compared.
    void expectBothAlike(const std::string& name) {
        stage::Director& director = stage::Director::shared();
        director.setRenderer(software.get());
        director.drawScene();
        sdltest::Image sdl = sdltest::fromRenderer(*software);
        director.setRenderer(gl.get());
        director.drawScene();
        const stage::PixelImage pixels = gl->readPixels();
        director.setRenderer(&stage.renderer());
        const sdltest::Image ours{pixels.width, pixels.height, pixels.rgba};
        ASSERT_EQ(ours.width, kWidth);
        ASSERT_EQ(sdl.width, kWidth);
        const std::string out = std::string(GL_TEST_OUTPUT) + "/";
        ASSERT_TRUE(stage::writePng(out + "gl-" + name + ".png", ours.width, ours.height, ours.rgba.data()));
        ASSERT_TRUE(stage::writePng(out + "sdl-" + name + ".png", sdl.width, sdl.height, sdl.rgba.data()));

        // Edges one pixel apart (the two rasterisers round differently) and filtering
        // differences inside pictures stay under the threshold once box-filtered; a
        // missing, misplaced or wrongly coloured sprite does not.
        const sdltest::Difference d = sdltest::compare(ours.shrunk(2), sdl.shrunk(2), 40);
        std::printf("%s: mean difference %.2f of 255, %.3f%% of pixels off by more than 40, at most %d\n",
                    name.c_str(), d.meanAbs, d.badFraction * 100, d.maxAbs);
        RecordProperty("meanDifference", std::to_string(d.meanAbs));
        RecordProperty("pixelsOff", std::to_string(d.badFraction));
        EXPECT_LT(d.meanAbs, 3.0) << name;
        EXPECT_LT(d.badFraction, 0.01) << name;
        // Both showing nothing would match too: the GL picture must show a screen.
        const sdltest::Image black{kWidth, kHeight, std::vector<std::uint8_t>(ours.rgba.size(), 0)};
        EXPECT_GT(sdltest::compare(ours, black, 40).meanAbs, 40) << name << " is (nearly) black";
    }

    gltest::EglContext egl;
    stage::SdlImageDecoder images;
    stage::SdlGlyphRasterizer glyphs;
    std::unique_ptr<stage::SdlRenderer> software;
    std::unique_ptr<stage::GlRenderer> gl;
    bool sdlStarted = false;
};

TEST_F(ScreensThroughGl, TheTitleScreenAndTheLevelMap) {
    launch();
    stage.runFor(1.5f);
    expectBothAlike("title");
    tapFrame("play-1.png");
    stage.runFor(1.5f);
    ASSERT_EQ(screen(), "LevelSelectScene");
    expectBothAlike("levelmap");
}

TEST_F(ScreensThroughGl, LevelOneWithItsGuideAndThenWithItsPanel) {
    show(LevelControler::shareControler()->getSceneByTag(1));
    stage.runFor(1.5f);
    expectBothAlike("level1-guide");
    stage.tap(stage.center() + stage::Vec2(-280, -250));  // the guide's back button
    stage.runFor(1.0f);
    expectBothAlike("level1-panel");
}

TEST_F(ScreensThroughGl, TheEnding) {
    show(LevelControler::shareControler()->getSceneByTag(26));
    stage.runFor(2.0f);
    expectBothAlike("ending");
}

}  // namespace
