// The GL renderer drawn for real through EGL: what lands in the pixels, how many draw
// calls a frame takes, which quads are blended, render textures read back, and a
// lost context started over. The output is 64 x 64 pixels for a design 64 units high,
// so one unit is one pixel.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GlTestSupport.hpp"
#include "stage/core/AutoreleasePool.hpp"
#include "stage/core/Log.hpp"
#include "stage/core/Ref.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/RenderTexture.hpp"
#if defined(GL_TEST_PNG_DECODER)
#include "stage/sdl/PngDecoder.hpp"
#endif

namespace {

using gltest::box;
using stage::Color4B;
using stage::Quad;
using stage::Rect;
using stage::Vec2;

constexpr stage::Size kDesign{64, 64};

int distance(Color4B a, Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A label of block letters (4 x 8 pixels each, BlockGlyphs) in a box `width` wide.
stage::TextRun blockLabel(const char* text, float width) {
    stage::TextRun run;
    run.text = text;
    run.fontPath = "font.ttf";
    run.fontSize = 8;
    run.dimensions = {width, 8};
    run.revision = 1;
    return run;
}

// The log lines written while it lives.
struct LogLines : stage::LogSink {
    LogLines() : previous(stage::setLogSink(this)) {}
    ~LogLines() override { stage::setLogSink(previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
    stage::LogSink* previous;
};

class GlRendering : public gltest::GlFixture {
  protected:
    void TearDown() override {
        textures.clear();
        stage::AutoreleasePool::current().drain();
        GlFixture::TearDown();
    }
    // A texture known by `file`, whose pixels the in-memory decoder hands out.
    stage::Texture& picture(const std::string& file, stage::PixelImage pixels) {
        const stage::Size size(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
        images.files[file] = std::move(pixels);
        textures.emplace_back(stage::Texture::create(file, file, size, false));
        return *textures.back();
    }
    void whole(stage::Texture& t, const Quad& q, Color4B tint = {255, 255, 255, 255}, bool flipX = false,
               bool flipY = false) {
        const stage::Size s = t.getContentSize();
        gl->drawTexture(t, Rect(0, 0, s.width, s.height), q, tint, flipX, flipY);
    }

    std::vector<stage::Ref<stage::Texture>> textures;
};

// Top half red, bottom half blue; left column of the top half green.
stage::PixelImage marked() {
    stage::PixelImage image = gltest::plain(8, 8, {0, 0, 255, 255});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * 8 + x) * 4];
            p[0] = x < 2 ? 0 : 255;
            p[1] = x < 2 ? 255 : 0;
            p[2] = 0;
        }
    }
    return image;
}

TEST_F(GlRendering, TintsOpacityAndBlendingGiveTheFrameworksColours) {
    struct Case {
        const char* what;
        stage::PixelImage texture;  // empty: a solid
        Color4B colour;
        Color4B expected;  // over a black frame
    };
    const Case cases[] = {
        {"a solid", {}, {200, 40, 10, 255}, {200, 40, 10, 255}},
        {"a half-transparent solid", {}, {255, 0, 0, 128}, {128, 0, 0, 255}},
        {"a white picture tinted",
         gltest::plain(4, 4, {255, 255, 255, 255}),
         {255, 128, 0, 255},
         {255, 128, 0, 255}},
        {"a tint multiplies",
         gltest::plain(4, 4, {200, 100, 50, 255}),
         {128, 255, 0, 255},
         {100, 100, 0, 255}},
        {"a half-transparent picture",
         gltest::plain(4, 4, {255, 255, 255, 128}),
         {255, 255, 255, 255},
         {128, 128, 128, 255}},
        {"an opaque picture faded",
         gltest::plain(4, 4, {0, 255, 0, 255}),
         {255, 255, 255, 64},
         {0, 64, 0, 255}},
        {"faded and transparent",
         gltest::plain(4, 4, {255, 255, 255, 128}),
         {255, 255, 255, 128},
         {64, 64, 64, 255}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gl->beginFrame(kDesign);
        if (c.texture.empty())
            gl->drawSolid(box(16, 16, 48, 48), c.colour);
        else
            whole(picture("case" + std::to_string(n++) + ".png", c.texture), box(16, 16, 48, 48), c.colour);
        gl->endFrame();
        EXPECT_LE(distance(pixel(32, 32), c.expected), 2);
        EXPECT_EQ(distance(pixel(4, 4), {0, 0, 0, 255}), 0) << "outside the quad";
    }
}

TEST_F(GlRendering, BlendsOverWhatIsAlreadyThere) {
    gl->beginFrame(kDesign);
    gl->drawSolid(box(0, 0, 64, 64), {0, 0, 255, 255});
    gl->drawSolid(box(0, 0, 32, 64), {255, 0, 0, 128});
    gl->endFrame();
    EXPECT_LE(distance(pixel(16, 32), {128, 0, 127, 255}), 2);
    EXPECT_LE(distance(pixel(48, 32), {0, 0, 255, 255}), 0);
}

TEST_F(GlRendering, PicturesLandUprightAndFlipAndTurnWithTheirQuad) {
    // Where the picture's top-left (green) and bottom-right (blue) corners land.
    struct Case {
        const char* what;
        Quad quad;
        bool flipX, flipY;
        Vec2 topLeftAt, bottomRightAt;
    };
    const Quad upright = box(0, 0, 64, 64);
    // Turned a quarter anticlockwise: the picture's top edge runs down the left side.
    const Quad turned{{Vec2(64, 0), Vec2(64, 64), Vec2(0, 64), Vec2(0, 0)}};
    const Case cases[] = {
        {"upright", upright, false, false, {2, 61}, {61, 2}},
        {"flipped left to right", upright, true, false, {61, 61}, {2, 2}},
        {"flipped upside down", upright, false, true, {2, 2}, {61, 61}},
        {"turned", turned, false, false, {2, 2}, {61, 61}},
    };
    stage::Texture& t = picture("marked.png", marked());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gl->beginFrame(kDesign);
        whole(t, c.quad, {255, 255, 255, 255}, c.flipX, c.flipY);
        gl->endFrame();
        const auto at = [&](Vec2 p) { return pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
        EXPECT_LE(distance(at(c.topLeftAt), {0, 255, 0, 255}), 8);
        EXPECT_LE(distance(at(c.bottomRightAt), {0, 0, 255, 255}), 8);
    }
}

TEST_F(GlRendering, SpritesOfOneSheetAreOneDrawCallAndEverySheetChangeAnother) {
    stage::Texture& sheet = picture("sheet.png", gltest::plain(16, 16, {255, 255, 255, 200}));
    stage::Texture& other = picture("other.png", gltest::plain(16, 16, {255, 255, 255, 200}));
    gl->beginFrame(kDesign);
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(i % 8) * 8, y = static_cast<float>(i / 8) * 8;
        gl->drawTexture(sheet, Rect(static_cast<float>(i % 4) * 4, 0, 4, 4), box(x, y, x + 6, y + 6),
                        {255, 255, 255, static_cast<std::uint8_t>(100 + i)}, false, false);
    }
    gl->endFrame();
    EXPECT_EQ(gl->frameStats().drawCalls, 1);
    EXPECT_EQ(gl->frameStats().quads, 60);

    gl->beginFrame(kDesign);
    for (int i = 0; i < 6; ++i) whole(i % 2 ? other : sheet, box(0, 0, 8, 8));
    gl->endFrame();
    EXPECT_EQ(gl->frameStats().drawCalls, 6);
    EXPECT_EQ(images.decodes, 2) << "each picture is decoded once";
}

TEST_F(GlRendering, AnOpaqueBackdropIsDrawnWithoutBlendingUnlessFaded) {
    stage::Texture& backdrop = picture("backdrop.jpg", gltest::plain(64, 64, {90, 120, 200, 255}));
    stage::PixelImage holed = gltest::plain(8, 8, {255, 0, 0, 255});
    holed.rgba[3] = 0;  // one transparent corner: the picture is not opaque
    stage::Texture& sprite = picture("sprite.png", holed);
    struct Case {
        const char* what;
        stage::Texture* texture;
        std::uint8_t opacity;
        int blended;
    };
    const Case cases[] = {
        {"the backdrop", &backdrop, 255, 0},
        {"the backdrop fading in", &backdrop, 200, 1},
        {"a picture with a transparent pixel", &sprite, 255, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gl->beginFrame(kDesign);
        whole(*c.texture, box(0, 0, 64, 64), {255, 255, 255, c.opacity});
        gl->endFrame();
        EXPECT_EQ(gl->frameStats().blendedQuads, c.blended);
    }
    // Unblended, the backdrop still covers what was under it, exactly.
    gl->beginFrame(kDesign);
    gl->drawSolid(box(0, 0, 64, 64), {255, 255, 255, 255});
    whole(backdrop, box(0, 0, 64, 64));
    gl->endFrame();
    EXPECT_EQ(distance(pixel(10, 10), {90, 120, 200, 255}), 0);
}

TEST_F(GlRendering, LabelsAreRasterisedOnceAndColouredByTheirVertices) {
    stage::TextRun run = blockLabel("abcd", 16);  // 16 x 8 pixels of white
    const Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
    for (const Color4B colour : colours) {
        gl->beginFrame(kDesign);
        gl->drawText(run, box(8, 8, 24, 16), colour);
        gl->endFrame();
        const Color4B expected{static_cast<std::uint8_t>(colour.r * colour.a / 255),
                               static_cast<std::uint8_t>(colour.g * colour.a / 255),
                               static_cast<std::uint8_t>(colour.b * colour.a / 255), 255};
        EXPECT_LE(distance(pixel(16, 12), expected), 2);
        EXPECT_EQ(distance(pixel(30, 12), {0, 0, 0, 255}), 0);
    }
    EXPECT_EQ(glyphs.rasterizations, 1);
    run.text = "abcdef";
    ++run.revision;
    gl->beginFrame(kDesign);
    gl->drawText(run, box(8, 8, 24, 16), {255, 255, 255, 255});
    gl->endFrame();
    EXPECT_EQ(glyphs.rasterizations, 2);
}

TEST_F(GlRendering, PicturesOutliveOrPredeceaseTheRendererSafely) {
    // A picture dropped in the middle of a frame is still drawn by that frame.
    {
        stage::Ref<stage::Texture> brief(
            stage::Texture::create("brief.png", "brief.png", {4, 4}, /*placeholder*/ false));
        images.files["brief.png"] = gltest::plain(4, 4, {255, 255, 0, 255});
        gl->beginFrame(kDesign);
        whole(*brief, box(0, 0, 32, 32));
        brief = nullptr;
        stage::AutoreleasePool::current().drain();
        gl->endFrame();
    }
    EXPECT_EQ(distance(pixel(16, 16), {255, 255, 0, 255}), 0);
    // A picture the core's caches still hold when the renderer goes, and a new
    // renderer loading it again.
    stage::Texture& kept = picture("kept.png", gltest::plain(4, 4, {0, 255, 255, 255}));
    gl->beginFrame(kDesign);
    whole(kept, box(0, 0, 64, 64));
    gl->endFrame();
    gl = std::make_unique<stage::GlRenderer>(images, glyphs);
    ASSERT_TRUE(gl->setOffscreenOutput(64, 64));
    gl->beginFrame(kDesign);
    whole(kept, box(0, 0, 64, 64));
    gl->endFrame();
    EXPECT_EQ(distance(pixel(16, 16), {0, 255, 255, 255}), 0);
    EXPECT_EQ(gl->frameStats().imageLoads, 1);
}

TEST_F(GlRendering, AnUprightPictureAtAHalfPixelLandsOnWholePixelsUnsmoothed) {
    // An 8 x 8 picture centred on a half pixel (odd-sized pictures are): every texel is
    // one whole pixel, none of them smeared over two.
    stage::Texture& t = picture("marked.png", marked());
    gl->beginFrame(kDesign);
    whole(t, box(10.5f, 20.5f, 18.5f, 28.5f));
    gl->endFrame();
    EXPECT_EQ(distance(pixel(10, 27), {0, 255, 0, 255}), 0) << "left column, top half";
    EXPECT_EQ(distance(pixel(11, 25), {0, 255, 0, 255}), 0);
    EXPECT_EQ(distance(pixel(12, 25), {255, 0, 0, 255}), 0);
    EXPECT_EQ(distance(pixel(17, 21), {0, 0, 255, 255}), 0) << "bottom-right corner";
    EXPECT_EQ(distance(pixel(9, 25), {0, 0, 0, 255}), 0) << "nothing left of the picture";
    EXPECT_EQ(distance(pixel(14, 20), {0, 0, 0, 255}), 0) << "nothing under it";
}

TEST_F(GlRendering, RedrawingOnlyWhatChangedGivesTheWholeFramesPixels) {
    // A backdrop with texture, a turned half-transparent sprite and a small opaque one:
    // each frame moves, hides or tints some of them; drawn whole or only where they
    // changed, every frame has the same pixels.
    stage::PixelImage ground = gltest::plain(64, 64, {0, 0, 0, 255});
    for (std::size_t i = 0; i < ground.rgba.size(); i += 4) {
        ground.rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
        ground.rgba[i + 1] = static_cast<std::uint8_t>(i * 13 % 241);
    }
    stage::Texture& backdrop = picture("ground.png", ground);
    stage::Texture& mark = picture("marked.png", marked());
    struct Frame {
        const char* what;
        float ax, bx;
        bool bShown;
        Color4B tint;
    };
    const Frame frames[] = {
        {"the first frame", 10, 40, true, {255, 255, 255, 160}},
        {"one sprite moved", 12, 40, true, {255, 255, 255, 160}},
        {"both moved, far apart", 14.5f, 30, true, {255, 255, 255, 160}},
        {"one hidden", 14.5f, 30, false, {255, 255, 255, 160}},
        {"shown again elsewhere", 14.5f, 50, true, {255, 255, 255, 160}},
        {"the turned one tinted", 14.5f, 50, true, {255, 0, 0, 200}},
        {"one hidden as the other moves", 20, 50, false, {255, 0, 0, 200}},
        {"shown again as the other moves back", 14.5f, 50, true, {255, 0, 0, 200}},
        {"nothing changed", 14.5f, 50, true, {255, 0, 0, 200}},
    };
    const auto drawAll = [&](bool onlyChanges) {
        gl->setRedrawOnlyChanges(onlyChanges);
        std::vector<stage::PixelImage> shots;
        for (const Frame& f : frames) {
            gl->beginFrame(kDesign);
            whole(backdrop, box(0, 0, 64, 64));
            const Vec2 c{f.ax + 8, 32};
            const Vec2 u{7, 3}, v{-3, 7};  // turned a little
            whole(mark, Quad{{c - u - v, c + u - v, c + u + v, c - u + v}}, f.tint);
            if (f.bShown) whole(mark, box(f.bx, 8, f.bx + 8, 16));
            gl->endFrame();
            shots.push_back(gl->readPixels());
        }
        return shots;
    };
    const std::vector<stage::PixelImage> partly = drawAll(true);
    const std::vector<stage::PixelImage> wholly = drawAll(false);
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(frames[i].what);
        ASSERT_FALSE(partly[i].empty());
        EXPECT_TRUE(partly[i].rgba == wholly[i].rgba);
    }
}

TEST_F(GlRendering, AFrameThatRepeatsTheShownOneIsNeitherDrawnNorPresented) {
    int presents = 0;
    gl->setPresent([&] { ++presents; });
    gl->setSkipUnchangedFrames(true);
    stage::Texture& sheet = picture("sheet.png", gltest::plain(8, 8, {255, 255, 255, 255}));
    stage::TextRun run = blockLabel("ab", 8);
    struct Frame {
        const char* what;
        float x;
        Color4B tint;
        std::uint64_t textRevision;
        bool forget;   // the window system spoilt the picture on screen
        bool capture;  // someone asks for the frame's pixels
        bool drawn;
    };
    const Frame frames[] = {
        {"the first frame", 8, {255, 0, 0, 255}, 1, false, false, true},
        {"the same again", 8, {255, 0, 0, 255}, 1, false, false, false},
        {"and again", 8, {255, 0, 0, 255}, 1, false, false, false},
        {"the sprite moved a pixel", 9, {255, 0, 0, 255}, 1, false, false, true},
        {"unchanged after the move", 9, {255, 0, 0, 255}, 1, false, false, false},
        {"its tint changed", 9, {0, 255, 0, 255}, 1, false, false, true},
        {"the label's text changed in the same box", 9, {0, 255, 0, 255}, 2, false, false, true},
        {"unchanged, but the window was exposed", 9, {0, 255, 0, 255}, 2, true, false, true},
        {"unchanged, but captured", 9, {0, 255, 0, 255}, 2, false, true, true},
        {"unchanged at last", 9, {0, 255, 0, 255}, 2, false, false, false},
    };
    int expectedPresents = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        if (f.forget) gl->forgetShownFrame();
        const std::string shot = testing::TempDir() + "skip.png";
        if (f.capture) gl->captureNextFrame(shot);
        run.revision = f.textRevision;
        gl->beginFrame(kDesign);
        whole(sheet, box(f.x, 8, f.x + 8, 16), f.tint);
        gl->drawText(run, box(32, 32, 40, 40), {255, 255, 255, 255});
        gl->endFrame();
        if (f.drawn) ++expectedPresents;
        EXPECT_EQ(presents, expectedPresents);
        EXPECT_EQ(gl->lastFrameSkipped(), !f.drawn);
        EXPECT_EQ(gl->frameStats().drawCalls == 0, !f.drawn);
        if (f.capture) {
            EXPECT_TRUE(gl->lastCaptureSucceeded());
        }
        // What is in the output is the frame either way.
        EXPECT_EQ(distance(pixel(static_cast<int>(f.x) + 4, 12), f.tint), 0);
        EXPECT_EQ(distance(pixel(static_cast<int>(f.x) - 1, 12), {0, 0, 0, 255}), 0);
    }
    // Off, every frame is drawn.
    gl->setSkipUnchangedFrames(false);
    for (int i = 0; i < 2; ++i) {
        gl->beginFrame(kDesign);
        whole(sheet, box(9, 8, 17, 16), {0, 255, 0, 255});
        gl->endFrame();
    }
    EXPECT_EQ(presents, expectedPresents + 2);
}

TEST_F(GlRendering, APictureThatCannotBeDecodedIsAVisiblePlaceholder) {
    textures.emplace_back(stage::Texture::create("gone.png", "gone.png", {16, 16}, false));
    gl->beginFrame(kDesign);
    whole(*textures.back(), box(0, 0, 64, 64));
    gl->endFrame();
    EXPECT_EQ(distance(pixel(4, 4), {255, 0, 255, 255}), 0);
    EXPECT_EQ(distance(pixel(12, 4), {0, 0, 0, 255}), 0);
}

// Drawn frame after frame, fetched ahead or not, a picture that cannot be decoded is
// one log line (naming it) and a placeholder.
TEST_F(GlRendering, APictureThatCannotBeDecodedIsOneLogLineHoweverOftenDrawn) {
    LogLines logs;
    images.ahead = true;
    textures.emplace_back(stage::Texture::create("lost.png", "lost.png", {16, 16}, false));
    gl->prefetch(*textures.back());
    for (int i = 0; i < 3; ++i) {
        gl->beginFrame(kDesign);
        if (i > 0) whole(*textures.back(), box(0, 0, 64, 64));
        gl->endFrame();
    }
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("lost.png"), std::string::npos) << logs.lines[0];
    EXPECT_EQ(distance(pixel(4, 4), {255, 0, 255, 255}), 0);
}

// A picture that comes in bands fills its texture band by band: it draws as the whole
// one does, and a see-through pixel in its last band still makes it blended.
TEST_F(GlRendering, APictureHandedOverInBandsDrawsAsTheWholeOne) {
    stage::Texture& whole8 = picture("whole.png", marked());
    gl->beginFrame(kDesign);
    whole(whole8, box(0, 0, 32, 32));
    gl->endFrame();
    std::vector<Color4B> expected;
    for (int y = 0; y < 32; y += 2)
        for (int x = 0; x < 32; x += 2) expected.push_back(pixel(x, y));

    images.bandRows = 3;
    stage::PixelImage holed = marked();
    holed.rgba[(7 * 8 + 1) * 4 + 3] = 0;  // the bottom row's second texel, in the last band
    holed.rgba[(7 * 8 + 1) * 4 + 0] = holed.rgba[(7 * 8 + 1) * 4 + 1] = holed.rgba[(7 * 8 + 1) * 4 + 2] = 0;
    stage::Texture& banded = picture("banded.png", marked());
    stage::Texture& seeThrough = picture("holed.png", holed);
    stage::Texture& red = picture("red.png", gltest::plain(2, 2, {255, 0, 0, 255}));
    gl->beginFrame(kDesign);
    whole(banded, box(0, 0, 32, 32));
    whole(red, box(32, 0, 64, 64));
    whole(seeThrough, box(32, 0, 64, 32));
    gl->endFrame();
    std::size_t i = 0;
    for (int y = 0; y < 32; y += 2)
        for (int x = 0; x < 32; x += 2) EXPECT_EQ(distance(pixel(x, y), expected[i++]), 0) << x << "," << y;
    // Four pixels a texel, smoothed: the clear texel's middle is mostly what is under it
    // (drawn without blending it would be black).
    EXPECT_GT(pixel(32 + 6, 2).r, 150) << "the clear texel shows what is under it";
    EXPECT_EQ(distance(pixel(32 + 14, 2), {0, 0, 255, 255}), 0);
}

// A picture that fails after some of its bands is one log line and a placeholder.
TEST_F(GlRendering, APictureThatFailsPartWayIsAPlaceholder) {
    LogLines logs;
    images.bandRows = 2;
    images.bandsBeforeFailure = 2;
    stage::Texture& half = picture("half.png", marked());
    for (int i = 0; i < 2; ++i) {
        gl->beginFrame(kDesign);
        whole(half, box(0, 0, 64, 64));
        gl->endFrame();
    }
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("half.png"), std::string::npos) << logs.lines[0];
    EXPECT_EQ(distance(pixel(4, 4), {255, 0, 255, 255}), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// At a screen switch the old screen's pictures die before the new screen's first frame
// loads its own, so the two never take room side by side.
TEST_F(GlRendering, PicturesDroppedBeforeAFrameAreFreedBeforeItLoadsAny) {
    const auto liveTextures = [] {
        int n = 0;
        for (GLuint name = 1; name < 512; ++name) n += glIsTexture(name) ? 1 : 0;
        return n;
    };
    stage::Ref<stage::Texture> old(stage::Texture::create("old.png", "old.png", {8, 8}, false));
    images.files["old.png"] = marked();
    gl->beginFrame(kDesign);
    whole(*old, box(0, 0, 64, 64));
    gl->endFrame();
    const int before = liveTextures();

    old = nullptr;
    stage::AutoreleasePool::current().drain();
    int atLoad = -1;
    images.onDecode = [&] { atLoad = liveTextures(); };
    stage::Texture& next = picture("next.png", marked());
    gl->beginFrame(kDesign);
    whole(next, box(0, 0, 64, 64));
    gl->endFrame();
    images.onDecode = nullptr;
    EXPECT_EQ(atLoad, before - 1);
    EXPECT_EQ(distance(pixel(2, 60), {0, 255, 0, 255}), 0);
}

// A picture fetched ahead is uploaded after a frame that loaded nothing (not after one
// that loaded a picture to draw it), and its first draw loads nothing and looks like a
// picture loaded as it is drawn. A decoder that cannot fetch ahead changes nothing.
TEST_F(GlRendering, APictureFetchedAheadIsUploadedAfterAnIdleFrameAndDrawnTheSame) {
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "decoder fetches ahead" : "decoder cannot");
        images.ahead = ahead;
        images.decodes = 0;
        const std::string tag = ahead ? "1" : "0";
        stage::Texture& fetched = picture("fetched" + tag + ".png", marked());
        stage::Texture& drawn = picture("drawn" + tag + ".png", marked());
        stage::Texture& other = picture("other" + tag + ".png", marked());
        gl->prefetch(fetched);
        gl->beginFrame(kDesign);
        whole(other, box(0, 32, 32, 64));
        gl->endFrame();
        EXPECT_EQ(images.decodes, 1) << "a frame that loaded a picture uploads nothing ahead";
        gl->beginFrame(kDesign);
        gl->endFrame();
        EXPECT_EQ(images.decodes, ahead ? 2 : 1) << "an idle frame uploads what was fetched ahead";

        gl->beginFrame(kDesign);
        whole(fetched, box(0, 0, 32, 32));
        whole(drawn, box(32, 0, 64, 32));
        gl->endFrame();
        EXPECT_EQ(images.decodes, 3);
        EXPECT_EQ(gl->frameStats().imageLoads, ahead ? 1 : 2);
        for (int y = 0; y < 32; y += 3)
            for (int x = 0; x < 32; x += 3)
                EXPECT_EQ(distance(pixel(x, y), pixel(x + 32, y)), 0) << x << "," << y;
        EXPECT_EQ(distance(pixel(2, 30), {0, 255, 0, 255}), 0) << "the green column of the top half";
    }
}

TEST_F(GlRendering, ARenderTextureKeepsItsPictureUprightForItsSpriteAndItsFile) {
    stage::Ref<stage::RenderTexture> target(stage::RenderTexture::create(32, 16));
    gl->beginFrame(kDesign);
    ASSERT_TRUE(gl->beginTarget(*target));
    gl->drawSolid(box(0, 8, 16, 16), {255, 0, 0, 255});  // top-left quarter
    gl->drawSolid(box(16, 0, 32, 8), {0, 0, 255, 128});  // bottom-right, half see-through
    gl->endTarget(*target);
    // The frame goes on where it was; the picture is drawn through its texture.
    gl->drawSolid(box(0, 0, 64, 64), {0, 255, 0, 255});
    whole(*target->getTexture(), box(0, 0, 64, 32));
    gl->endFrame();
    EXPECT_LE(distance(pixel(8, 28), {255, 0, 0, 255}), 2);
    // Straight alpha blended into transparent texels darkens them, as the SDL backend
    // does: blue at half coverage is (0, 0, 128, 128) in the texture.
    EXPECT_LE(distance(pixel(56, 4), {0, 127, 64, 255}), 3);
    EXPECT_LE(distance(pixel(8, 4), {0, 255, 0, 255}), 2) << "untouched texels stay transparent";
    EXPECT_LE(distance(pixel(8, 48), {0, 255, 0, 255}), 0);

    const std::string path = std::string(GL_TEST_OUTPUT) + "/target.png";
    std::remove(path.c_str());
    ASSERT_TRUE(gl->saveTarget(*target, path));
#if defined(GL_TEST_PNG_DECODER)
    // The file holds the picture upright, top row first, as the sprite shows it.
    const stage::PngDecoder::Result saved = stage::PngDecoder::decodeFile(path);
    ASSERT_EQ(saved.kind, stage::PngDecoder::Kind::Decoded) << saved.error;
    ASSERT_EQ(saved.image.width, 32);
    ASSERT_EQ(saved.image.height, 16);
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = &saved.image.rgba[(static_cast<std::size_t>(y) * 32 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(4, 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(4, 12)[3], 0) << "untouched texels stay transparent";
    EXPECT_NEAR(at(24, 12)[2], 128, 2);
    EXPECT_NEAR(at(24, 12)[3], 128, 2);
#else
    EXPECT_GT(std::filesystem::file_size(path), 100u);
#endif
}

TEST_F(GlRendering, AfterALostContextTheSameFramesDrawTheSamePixels) {
    stage::Texture& sheet = picture("sheet.png", marked());
    stage::Texture& sky = picture("sky.png", gltest::plain(4, 4, {40, 90, 200, 255}));
    stage::TextRun run = blockLabel("abc", 12);
    const auto frame = [&] {
        gl->beginFrame(kDesign);
        whole(sky, box(0, 0, 64, 64));
        whole(sheet, box(4, 4, 36, 36), {255, 255, 255, 200});
        gl->drawSolid(box(40, 40, 60, 60), {255, 128, 0, 255});
        gl->drawText(run, box(40, 8, 52, 16), {0, 255, 0, 255});
        gl->endFrame();
        return gl->readPixels();
    };
    const stage::PixelImage before = frame();
    const int decodes = images.decodes, rasterizations = glyphs.rasterizations;
    EXPECT_FALSE(gl->hasLostContext());

    // The shell's surface is made again with a new context: the old one and all its
    // names are gone.
    egl.close();
    ASSERT_TRUE(egl.open()) << egl.error();
    EXPECT_TRUE(gl->hasLostContext());
    gl->contextLost();
    EXPECT_FALSE(gl->hasLostContext());
    ASSERT_TRUE(gl->isReady());
    // Twice: the names of the first frame's reloads must survive the old pictures'
    // data being dropped.
    for (int i = 0; i < 2; ++i) {
        const stage::PixelImage after = frame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ASSERT_EQ(after.width, before.width);
        EXPECT_TRUE(after.rgba == before.rgba) << "frame " << i << " after the new context differs";
    }
    EXPECT_EQ(images.decodes - decodes, 2) << "each picture decoded again, once";
    EXPECT_EQ(glyphs.rasterizations - rasterizations, 1) << "the label rasterised again, once";
}

}  // namespace
