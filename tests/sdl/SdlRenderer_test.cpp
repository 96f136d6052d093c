// SdlRenderer on the software renderer: where design points land in pixels, batching,
// placeholders, text layout and its cache, render textures and captured frames.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "ReferenceScene.hpp"
#include "SdlTestSupport.hpp"
#include "stage/resources/PngWriter.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/RenderTexture.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/sdl/SdlImageDecoder.hpp"

namespace {

using namespace sdltest;
using stage::Color4B;
using stage::Director;

// A solid block at a design rectangle.
stage::LayerColor* block(float x, float y, float w, float h, Color4B color) {
    // The position is the block's bottom-left corner in design units, y up. Callers give the block
    // to a parent node or hold it in a Ref.
    stage::LayerColor* b = stage::LayerColor::create(color, w, h);
    b->setPosition({x, y});
    return b;
}

// Compares red, green and blue, each within the slack: with 2, a channel of 250 matches 252 but
// not 253. Alpha is left out, so a test about transparency has to read the fourth byte itself.
bool isColor(const std::uint8_t* p, Color4B c, int slack = 2) {
    return std::abs(p[0] - c.r) <= slack && std::abs(p[1] - c.g) <= slack && std::abs(p[2] - c.b) <= slack;
}

class Renderer : public SoftwareFixture {
  protected:
    // Adds the nodes in drawing order, runs the scene and draws its first frame. Tests may read
    // the pixels straight after it, but a renderer setting that should affect that first frame has
    // to be made before the call.
    stage::Scene* show(std::initializer_list<stage::Node*> nodes) {
        stage::Scene* scene = stage::Scene::create();
        for (stage::Node* n : nodes) scene->addChild(n);
        Director::shared().runWithScene(scene);
        frame(0);
        return scene;
    }
};

// Fixed height: 640 design units fill the output's height, y up from the bottom.
struct Placement {
    int width, height;  // output pixels
    bool batched;
    // The scale is height / 640 and the width plays no part. At 320 high it is 0.5: x runs from 5
    // to 55, the top is (640 - 70) / 2 = 285 and the bottom (640 - 20) / 2 = 310. At 800 x 640 the
    // box is the same as at 1340 x 640.
    int x0, y0, x1, y1;  // pixel box of the design rect (10, 20, 100 x 50), y down
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.width << "x" << p.height << (p.batched ? " batched" : " direct");
}

class PlacementTest : public Renderer, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, DesignRectLandsOnItsPixels) {
    const Placement p = GetParam();
    // The size is set before the scene is made, so the scene takes its geometry from it. A resize
    // under a running scene fits the old geometry instead, as FittingTest checks.
    resize(p.width, p.height);
    renderer->setBatching(p.batched);
    const Color4B red{255, 0, 0, 255};
    show({block(10, 20, 100, 50, red)});
    const Image image = fromRenderer(*renderer);
    ASSERT_EQ(image.width, p.width);
    // x1 and y1 lie just past the block, so x1 - 2 is still inside it. The samples keep a pixel or
    // so away from the edges, where rounding could tip a colour either way; those outside expect
    // the black background.
    EXPECT_TRUE(isColor(image.at(p.x0 + 1, p.y0 + 1), red));
    EXPECT_TRUE(isColor(image.at(p.x1 - 2, p.y1 - 2), red));
    EXPECT_TRUE(isColor(image.at(p.x0 - 2, p.y0 + 1), {0, 0, 0, 255}));
    EXPECT_TRUE(isColor(image.at(p.x1 - 2, p.y1 + 1), {0, 0, 0, 255}));
    EXPECT_TRUE(isColor(image.at(p.x1 - 2, p.y0 - 2), {0, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(FixedHeight, PlacementTest,
                         ::testing::Values(Placement{1340, 640, false, 10, 570, 110, 620},
                                           Placement{1340, 640, true, 10, 570, 110, 620},
                                           Placement{670, 320, false, 5, 285, 55, 310},
                                           Placement{2680, 1280, true, 20, 1140, 220, 1240},
                                           Placement{800, 640, false, 10, 570, 110, 620}),
                         [](const ::testing::TestParamInfo<Placement>& i) {
                             // 1340 x 640 is listed twice, so the size alone would give two tests
                             // the same name, which GoogleTest does not accept.
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height) +
                                    (i.param.batched ? "Batched" : "Direct");
                         });

TEST_F(Renderer, BatchingMakesOneCallPerRunOfOneTexture) {
    renderer->setBatching(true);
    stage::Scene* scene = stage::Scene::create();
    // 20 badges, 20 gems, then one badge on top: three runs, drawn in order.
    for (int i = 0; i < 41; ++i) {
        // Sprites 0 to 19 and sprite 40 share one texture, with 20 to 39 between them on the
        // other.
        stage::Sprite* s = stage::Sprite::create(i < 20 || i == 40 ? "ref_badge.png" : "ref_gem.png");
        // i % 20 puts sprite 40 back at x = 100, on top of sprites 0 and 20.
        s->setPosition({100 + 10.0f * static_cast<float>(i % 20), 300});
        scene->addChild(s);
    }
    Director::shared().runWithScene(scene);
    frame(0);
    EXPECT_EQ(renderer->frameStats().quads, 41);
    // Joining the last badge to the first run would save a call but put it under gem 20, so calls
    // may be merged only between neighbours in drawing order.
    EXPECT_EQ(renderer->frameStats().drawCalls, 3);
    // The last badge was drawn after the gems: its yellow shows at its centre.
    const Image image = fromRenderer(*renderer);
    // Design y 300 is pixel row 340; the sample lies 30 rows above that, still on the badge.
    const std::uint8_t* centre = image.at(100, 640 - 300 - 30);
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[1], 150);
}

TEST_F(Renderer, PlaceholderIsAMagentaAndBlackChecker) {
    for (bool batched : {false, true}) {
        renderer->setBatching(batched);
        stage::Ref<stage::Texture> missing = stage::Texture::create("gone.png", "", {0, 0}, true);
        renderer->beginFrame({1340, 640});
        // Corners are in design units, y up: 100 to 300 becomes pixel rows 340 to 540. The count
        // below leaves out a one-pixel rim, where edges may blend.
        renderer->drawTexture(*missing, {0, 0, 64, 64}, {{{100, 100}, {300, 100}, {300, 300}, {100, 300}}},
                              {255, 255, 255, 255}, false, false);
        const Image image = fromRenderer(*renderer);
        renderer->endFrame();
        int magenta = 0, black = 0;
        for (int y = 341; y < 539; ++y) {
            for (int x = 101; x < 299; ++x) {
                magenta += isColor(image.at(x, y), {255, 0, 255, 255});
                black += isColor(image.at(x, y), {0, 0, 0, 255});
            }
        }
        // The area counted is 198 x 198 = 39204 pixels, about 19600 for each colour in an even
        // checker; 15000 leaves room for squares cut by the edge. The background is black too, so
        // it is the magenta count that proves something was drawn.
        EXPECT_GT(magenta, 15000) << "batched " << batched;
        EXPECT_GT(black, 15000) << "batched " << batched;
    }
}

TEST_F(Renderer, ImageThatFailsToLoadIsLoggedOnceAndDrawnAsPlaceholder) {
    LogCollector logs;
    stage::Ref<stage::Texture> broken =
        stage::Texture::create("broken.png", "/nonexistent/broken.png", {64, 64}, false);
    // Several frames, because a failed load that was not remembered would be tried and logged
    // again at each draw.
    for (int i = 0; i < 3; ++i) {
        renderer->beginFrame({1340, 640});
        renderer->drawTexture(*broken, {0, 0, 64, 64}, {{{0, 0}, {64, 0}, {64, 64}, {0, 64}}},
                              {255, 255, 255, 255}, false, false);
        renderer->endFrame();
    }
    EXPECT_EQ(logs.count("broken.png"), 1);
    const Image image = fromRenderer(*renderer);
    // Three pixels in from the bottom-left corner of the output, inside the quad's corner square,
    // which is magenta.
    EXPECT_TRUE(isColor(image.at(3, 637), {255, 0, 255, 255}));
}

// A picture fetched ahead is decoded on a worker and made a texture after a frame
// that loaded nothing; its first draw loads nothing and shows what a picture loaded
// when drawn shows. One that cannot be decoded is one log line and a placeholder.
class FetchedAhead : public Renderer {
  protected:
    // Waits (boundedly) for the worker, as the frames of a player would.
    static void waitForWorker(const std::string& path) {
        // Asks through a decoder of its own, not the renderer's, so this works only while decoders
        // share their record of files fetched ahead. It gives up after 5000 waits of a millisecond
        // without failing; the test's own checks have to notice.
        for (int i = 0; i < 5000 && !stage::SdlImageDecoder().isDecoded(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Draws nothing and so loads nothing, which leaves endFrame() free to turn a decoded picture
    // into a texture.
    void idleFrame() {
        renderer->beginFrame({1340, 640});
        renderer->endFrame();
    }
    // Puts the picture on the bottom edge at one pixel per texel, with its left side at x. Two
    // pictures drawn 100 apart can then be compared pixel by pixel.
    void draw(stage::Texture& t, float x) {
        renderer->drawTexture(t, {0, 0, 64, 64}, {{{x, 0}, {x + 64, 0}, {x + 64, 64}, {x, 64}}},
                              {255, 255, 255, 255}, false, false);
    }
};

TEST_F(FetchedAhead, IsMadeATextureAfterAnIdleFrameAndDrawsLikeOneLoadedWhenDrawn) {
    // Four colours in quarters, so that a picture upside down or shifted shows.
    std::vector<std::uint8_t> rgba;
    // Row 0 is the top. The quarters are (250, 240, 30) and (10, 240, 30) above, (250, 20, 200)
    // and (10, 20, 30) below: all four differ, so a flip along either axis changes what is seen.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (std::uint8_t c : {std::uint8_t(x < 32 ? 250 : 10), std::uint8_t(y < 32 ? 240 : 20),
                                   std::uint8_t(x < 32 && y >= 32 ? 200 : 30), std::uint8_t(255)})
                rgba.push_back(c);
    const std::string path = outputPath("fetched-ahead.png");
    ASSERT_TRUE(stage::writePng(path, 64, 64, rgba.data()));
    // Two textures over one file: only the first is fetched ahead, the second takes the ordinary
    // way, so any difference on screen comes from the way of loading.
    stage::Ref<stage::Texture> ahead = stage::Texture::create("a.png", path, {64, 64}, false);
    stage::Ref<stage::Texture> drawn = stage::Texture::create("b.png", path, {64, 64}, false);

    renderer->prefetch(*ahead);
    waitForWorker(path);
    // A finished decode is not yet a texture; without this frame the load would not have been
    // counted by the check below.
    idleFrame();
    EXPECT_EQ(renderer->totalStats().imageLoads, 1) << "made a texture at the end of an idle frame";

    renderer->beginFrame({1340, 640});
    draw(*ahead, 0);
    draw(*drawn, 100);
    renderer->endFrame();
    // Counts this frame alone: loading the prefetched picture again at its first draw would make
    // it 2.
    EXPECT_EQ(renderer->frameStats().imageLoads, 1)
        << "only the picture not fetched ahead loads as it is drawn";
    const Image image = fromRenderer(*renderer);
    for (int y = 640 - 64; y < 640; y += 7) {
        for (int x = 0; x < 64; x += 7) {
            const std::uint8_t* a = image.at(x, y);
            const std::uint8_t* b = image.at(x + 100, y);
            // No slack here: both ways have to give exactly the same colours.
            EXPECT_TRUE(isColor(a, {b[0], b[1], b[2], 255}, 0)) << x << "," << y;
        }
    }
    // The picture covers rows 576 to 639, so row 580 is its row 4, and row 635 below is its row
    // 59.
    EXPECT_TRUE(isColor(image.at(5, 640 - 60), {250, 240, 30, 255})) << "the top left quarter";
    EXPECT_TRUE(isColor(image.at(60, 640 - 5), {10, 20, 30, 255})) << "the bottom right quarter";
}

TEST_F(FetchedAhead, ThatCannotBeDecodedIsOneLogLineAndAPlaceholder) {
    const std::string path = outputPath("fetched-ahead-broken.png");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    // A PNG signature and a header chunk that is not one: the worker finds it broken.
    std::fputs("\x89PNG\r\n\x1a\nthis is not a header chunk, nor any other", f);
    // Closing writes out the buffered bytes; the worker must not read the file before that.
    std::fclose(f);
    // Listens from before the prefetch, so a line logged while the file is being decoded is
    // counted as well as one logged at a draw.
    LogCollector logs;
    stage::Ref<stage::Texture> broken = stage::Texture::create("broken.png", path, {64, 64}, false);
    renderer->prefetch(*broken);
    waitForWorker(path);
    for (int i = 0; i < 3; ++i) {
        renderer->beginFrame({1340, 640});
        draw(*broken, 0);
        renderer->endFrame();
    }
    EXPECT_EQ(logs.count("fetched-ahead-broken.png"), 1);
    EXPECT_TRUE(isColor(fromRenderer(*renderer).at(3, 637), {255, 0, 255, 255}));
}

TEST_F(Renderer, LabelIsRasterisedAgainOnlyWhenItsTextChanges) {
    stage::Label* label =
        stage::Label::create("Score 100", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", 30);
    label->setPosition({300, 300});
    show({label});
    frame();
    frame();
    // Three frames have been drawn by now, one in show() and two here, from a single
    // rasterisation.
    EXPECT_EQ(renderer->totalStats().textRasterizations, 1);
    label->setColor({255, 0, 0});
    label->setOpacity(100);
    frame();
    EXPECT_EQ(renderer->totalStats().textRasterizations, 1) << "colour and opacity come from vertex colours";
    label->setString("Score 110");
    frame();
    frame();
    // Two frames after the new string add one rasterisation, not two: the new text is kept in its
    // turn.
    EXPECT_EQ(renderer->totalStats().textRasterizations, 2);
}

// Text inside a label's box: where the inked pixels are.
struct Alignment {
    stage::TextHAlign h;
    stage::TextVAlign v;
    // Each flag is compared for equality, so false is a demand as well: centred text has to stay
    // clear of all four sides.
    bool left, right, top, bottom;  // ink near that side of the box
};

void PrintTo(const Alignment& a, std::ostream* os) {
    *os << "h" << static_cast<int>(a.h) << " v" << static_cast<int>(a.v);
}

// The enum values index these arrays, so the names must stay in the order of the enums or the
// tests are mislabelled.
std::string alignmentName(const ::testing::TestParamInfo<Alignment>& info) {
    static const char* const h[] = {"Left", "Center", "Right"};
    static const char* const v[] = {"Top", "Center", "Bottom"};
    return std::string(h[static_cast<int>(info.param.h)]) + v[static_cast<int>(info.param.v)];
}

class AlignmentTest : public Renderer, public ::testing::WithParamInterface<Alignment> {};

TEST_P(AlignmentTest, TextSitsWhereItsAlignmentSays) {
    const Alignment a = GetParam();
    // Box 600 x 300 with its bottom-left at (100, 100): pixels x 100..700, y 240..540.
    stage::Label* label = stage::Label::create(
        "Ink", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", 60, {600, 300}, a.h, a.v);
    // The position is the middle of the box: 400 - 300 and 400 + 300 give x 100 to 700, and 250 -
    // 150 = 100 is pixel row 540.
    label->setPosition({400, 250});
    show({label});
    const Image image = fromRenderer(*renderer);
    int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
    // Searches ten pixels beyond the box on each side, so that text spilling out of it is found by
    // the limits below.
    for (int y = 230; y < 550; ++y) {
        for (int x = 90; x < 710; ++x) {
            // Drops the faint pixels at the edges of letters, which would blur where the ink
            // begins.
            if (image.at(x, y)[0] < 128) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
    }
    // Without ink maxX keeps its starting -1; stopping here keeps the other starting values from
    // being judged as a position.
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_GE(minX, 100);
    EXPECT_LE(maxX, 700);
    EXPECT_GE(minY, 240);
    EXPECT_LE(maxY, 540);
    EXPECT_EQ(minX < 130, a.left);
    EXPECT_EQ(maxX > 670, a.right);
    EXPECT_EQ(minY < 270, a.top);
    // "Ink" has no letter that goes below the baseline, so even at the bottom its ink ends short
    // of the line's foot; the margin is 35 pixels here against 30 at the other sides.
    EXPECT_EQ(maxY > 505, a.bottom);
}

INSTANTIATE_TEST_SUITE_P(Box, AlignmentTest,
                         ::testing::Values(Alignment{stage::TextHAlign::Left, stage::TextVAlign::Top, true,
                                                     false, true, false},
                                           Alignment{stage::TextHAlign::Right, stage::TextVAlign::Bottom,
                                                     false, true, false, true},
                                           Alignment{stage::TextHAlign::Center, stage::TextVAlign::Center,
                                                     false, false, false, false}),
                         alignmentName);

TEST_F(Renderer, LongTextWrapsInsideItsBox) {
    stage::Label* label =
        stage::Label::create("one two three four five six seven eight nine ten",
                             "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", 30, {200, 400},
                             stage::TextHAlign::Center, stage::TextVAlign::Center);
    label->setPosition({670, 320});
    show({label});
    const Image image = fromRenderer(*renderer);
    int inkRows = 0, outside = 0;
    for (int y = 0; y < 640; ++y) {
        bool ink = false;
        for (int x = 0; x < 1340; ++x) {
            if (image.at(x, y)[0] < 128) continue;
            ink = true;
            // The box is 200 wide around x = 670, so its columns are 570 to 769.
            outside += x < 570 || x >= 770;
        }
        // Counts pixel rows with ink in them, not lines of text; a single line at size 30 would
        // ink far fewer than the 80 asked for below.
        inkRows += ink;
    }
    EXPECT_EQ(outside, 0) << "text ran out of its 200-unit box";
    EXPECT_GT(inkRows, 80) << "three lines or more, not one long one";
}

TEST_F(Renderer, RenderTextureKeepsItsTopRowFirstAndSavesAsPng) {
    // The lower half red, in the render texture's own space (y up).
    stage::Ref<stage::LayerColor> red = block(0, 0, 100, 25, {255, 0, 0, 255});
    stage::Ref<stage::RenderTexture> rt = stage::RenderTexture::create(100, 50);
    // Nodes visited between begin() and end() are drawn into the texture instead of the output.
    ASSERT_TRUE(rt->begin());
    rt->visitNode(red);
    rt->end();
    const std::string path = outputPath("render_texture.png");
    // Removes what an earlier run may have left, so the picture read back can only be the one
    // saved now.
    std::remove(path.c_str());
    ASSERT_TRUE(rt->saveToFile(path));
    const auto saved = loadPng(path);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width, 100);
    ASSERT_EQ(saved->height, 50);
    // The red fills y 0 to 25 of 50, which in the file, top row first, is rows 25 to 49.
    EXPECT_TRUE(isColor(saved->at(50, 45), {255, 0, 0, 255}));
    EXPECT_EQ(saved->at(50, 5)[3], 0) << "the upper half stays transparent";

    // On screen, through its sprite, the red is at the bottom too.
    rt->setPosition({200, 200});
    show({rt.get()});
    const Image image = fromRenderer(*renderer);
    // Centred at (200, 200) and 50 high, the sprite spans y 175 to 225: 190 is in the red half,
    // and 210 is in the clear one, where the black background shows.
    EXPECT_TRUE(isColor(image.at(200, 640 - 190), {255, 0, 0, 255}));
    EXPECT_TRUE(isColor(image.at(200, 640 - 210), {0, 0, 0, 255}));
}

TEST_F(Renderer, SavingToAFolderThatDoesNotExistFailsWithOneLogLine) {
    LogCollector logs;
    stage::Ref<stage::RenderTexture> rt = stage::RenderTexture::create(10, 10);
    // A failed save is told by the return value, and the log line names the file.
    EXPECT_FALSE(rt->saveToFile("/nonexistent/folder/share.png"));
    EXPECT_EQ(logs.count("share.png"), 1);
}

TEST_F(Renderer, HeadlessFramesAreDrawnOnlyWhenCaptured) {
    renderer->setDrawOnlyCapturedFrames(true);
    show({block(0, 0, 100, 100, {0, 255, 0, 255})});
    frame();
    // Neither the frame inside show() nor this one was captured, so nothing was drawn.
    EXPECT_EQ(renderer->frameStats().quads, 0);
    const std::string path = outputPath("captured.png");
    // The request covers the next frame only and has to be made before it; that frame is drawn and
    // written to the file.
    renderer->captureNextFrame(path);
    frame();
    EXPECT_TRUE(renderer->lastCaptureSucceeded());
    const auto shot = loadPng(path);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(isColor(shot->at(50, 600), {0, 255, 0, 255}));
    EXPECT_EQ(renderer->frameStats().quads, 1);
}

TEST_F(Renderer, AFrameThatRepeatsTheShownOneIsNeitherDrawnNorPresented) {
    renderer->setBatching(true);
    renderer->setSkipUnchangedFrames(true);
    stage::LayerColor* b = block(0, 0, 100, 100, {255, 0, 0, 255});
    // The frame drawn here is the one the first row of the table repeats.
    show({b, stage::Sprite::create("ref_gem.png")});
    struct Frame {
        const char* what;
        float x;
        Color4B colour;
        bool forget;   // the window system spoilt the picture on screen
        bool capture;  // someone asks for the frame's pixels
        bool drawn;
    };
    // Each row is judged against the frame before it, so the order matters: a row with the same x
    // and colour as its predecessor is skipped unless the window was exposed or a capture was
    // asked for.
    const Frame frames[] = {
        {"the first frame after the scene's", 0, {255, 0, 0, 255}, false, false, false},
        {"the block moved a pixel", 1, {255, 0, 0, 255}, false, false, true},
        {"unchanged after the move", 1, {255, 0, 0, 255}, false, false, false},
        {"its colour changed", 1, {0, 255, 0, 255}, false, false, true},
        {"unchanged, but the window was exposed", 1, {0, 255, 0, 255}, true, false, true},
        {"unchanged, but captured", 1, {0, 255, 0, 255}, false, true, true},
        {"unchanged at last", 1, {0, 255, 0, 255}, false, false, false},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        b->setPositionX(f.x);
        b->setColor({f.colour.r, f.colour.g, f.colour.b});
        // This and the capture have to come before frame(), which is where the choice to skip is
        // made.
        if (f.forget) renderer->forgetShownFrame();
        if (f.capture) renderer->captureNextFrame(outputPath("repeat.png"));
        frame();
        EXPECT_EQ(renderer->lastFrameSkipped(), !f.drawn);
        EXPECT_EQ(renderer->frameStats().drawCalls == 0, !f.drawn);
        // What the output holds is the frame either way.
        const Image image = fromRenderer(*renderer);
        // The block is 100 wide, so x + 50 stays inside it in every row, while x = 150 is always
        // beyond it. A skipped frame must still leave the right picture to be read.
        EXPECT_TRUE(isColor(image.at(static_cast<int>(f.x) + 50, 590), f.colour));
        EXPECT_TRUE(isColor(image.at(150, 590), {0, 0, 0, 255}));
    }
    // The three rows marked as not drawn: the first, the one after the move and the last.
    EXPECT_EQ(renderer->totalStats().skippedFrames, 3);
    renderer->setSkipUnchangedFrames(false);
    frame();
    EXPECT_FALSE(renderer->lastFrameSkipped()) << "off, every frame is drawn";
}

TEST_F(Renderer, OverlayIsDrawnOverTheScene) {
    renderer->setOverlay([](stage::Renderer& r, stage::Size) {
        // The overlay draws in the same units as the scene, y up from the bottom: 50 x 50 in the
        // corner covers part of the 100 x 100 block, so (25, 615) is blue and (75, 615) still
        // green.
        r.drawSolid({{{0, 0}, {50, 0}, {50, 50}, {0, 50}}}, {0, 0, 255, 255});
    });
    show({block(0, 0, 100, 100, {0, 255, 0, 255})});
    const Image image = fromRenderer(*renderer);
    EXPECT_TRUE(isColor(image.at(25, 615), {0, 0, 255, 255}));
    EXPECT_TRUE(isColor(image.at(75, 615), {0, 255, 0, 255}));
}

}  // namespace

namespace {

// A scene made at 1340 x 640 pixels, then the output changes under it.
struct Fitting {
    int width, height;     // the new output
    int bandX, bandY;      // a pixel in a band (y down), or -1 for none
    // The fit takes the smaller of the two scales. For 1024 x 768 that is 1024 / 1340 = 0.764: the
    // picture is 489 high with bands of about 140, and (20, 20) lands near x 15, row 613, well
    // inside the red block.
    int insideX, insideY;  // the pixel where the design point (20, 20) lands now
};

void PrintTo(const Fitting& f, std::ostream* os) {
    *os << f.width << "x" << f.height;
}

class FittingTest : public Renderer, public ::testing::WithParamInterface<Fitting> {};

TEST_P(FittingTest, TheRunningSceneIsFittedWithQuietBandsAndNothingOfItInThem) {
    const Fitting f = GetParam();
    const Color4B red{255, 0, 0, 255}, green{0, 200, 0, 255};
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(block(0, 0, 60, 60, red));
    // Off the scene's window on every side: it must not show in a band.
    scene->addChild(block(-400, -400, 2140, 300, green));
    // The green blocks begin 100 units above and below the scene and 10 units beside it, and reach
    // 400 out, so drawing that was not clipped to the picture would show in a band.
    scene->addChild(block(-400, 740, 2140, 300, green));
    scene->addChild(block(-400, 0, 390, 640, green));
    scene->addChild(block(1350, 0, 390, 640, green));
    Director::shared().runWithScene(scene);
    // One frame at the first size, so that the scene is already running when the output changes
    // under it.
    frame(0);
    resize(f.width, f.height);
    frame(0);
    EXPECT_EQ(Director::shared().getWinSize(), stage::Size(1340, 640)) << "the scene keeps its geometry";
    const Image image = fromRenderer(*renderer);
    const Color4B band = Director::shared().getBandColor();
    // A negative place means that the output has the scene's own proportions and there is no band
    // to look at.
    if (f.bandX >= 0) {
        EXPECT_TRUE(isColor(image.at(f.bandX, f.bandY), band)) << "a band shows the band colour";
    }
    EXPECT_TRUE(isColor(image.at(f.insideX, f.insideY), red)) << "the picture sits where the fit puts it";
    // Looks at every seventh pixel both ways, which is fine enough for blocks this large.
    for (int y = 0; y < f.height; y += 7)
        for (int x = 0; x < f.width; x += 7) ASSERT_FALSE(isColor(image.at(x, y), green)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Outputs, FittingTest,
                         ::testing::Values(
                             // 4:3: 1024 wide, the picture 1024 x 489 in the middle
                             Fitting{1024, 768, 512, 20, 15, 612},
                             // twice as wide: bands of 670 pixels at both sides
                             Fitting{2680, 640, 300, 320, 670 + 20, 620},
                             // its own proportions, half the size: no bands
                             Fitting{670, 320, -1, -1, 10, 310}),
                         [](const ::testing::TestParamInfo<Fitting>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

// What SDL refuses it does not draw at all: a whole batch of sprites gone for one
// texture coordinate a rounding step past 1.
TEST_F(Renderer, NoDrawCallIsRefusedAtAnyOutputSize) {
    const char* font = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    stage::Scene* scene = reference::buildScene(SDL_TEST_DATA);
    // Boxed and free labels in every alignment, at sizes that rasterise to odd pixels.
    const stage::TextHAlign hs[] = {stage::TextHAlign::Left, stage::TextHAlign::Center,
                                    stage::TextHAlign::Right};
    const stage::TextVAlign vs[] = {stage::TextVAlign::Top, stage::TextVAlign::Center,
                                    stage::TextVAlign::Bottom};
    float x = 60;
    for (const auto h : hs) {
        for (const auto v : vs) {
            // The fractional font size and box keep the text's edges off whole pixels, which is
            // where a texture coordinate may round to just past 1.
            stage::Label* boxed = stage::Label::create("Level 17", font, 23.7f, {143.3f, 61.7f}, h, v);
            boxed->setPosition({x, 200});
            scene->addChild(boxed);
            stage::Label* free = stage::Label::create("+10", font, 31.3f);
            free->setPosition({x, 420});
            scene->addChild(free);
            // Nine pairs of labels, 135 apart from x = 60 to 1140, fit into the 1340 units of the
            // scene.
            x += 135;
        }
    }
    Director::shared().runWithScene(scene);
    frame(0);
    // Common screen shapes, then odd sizes whose scale is no round number, so that edges fall
    // between pixels.
    const int sizes[][2] = {{1024, 768}, {1280, 720}, {1340, 640}, {1600, 600}, {1920, 1080}, {2560, 1080},
                            {901, 700},  {1023, 767}, {1357, 641}, {640, 360},  {1599, 601},  {777, 555}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        resize(s[0], s[1]);
        renderer->setBatching(true);  // the accelerated path, where SDL checks every coordinate
        for (int i = 0; i < 3; ++i) frame();
        // Shows that something was drawn; zero refused calls would prove nothing without it.
        EXPECT_GT(renderer->totalStats().quads, 0);
        EXPECT_EQ(renderer->totalStats().refusedCalls, 0);
    }
}

}  // namespace

TEST_F(Renderer, RedrawingOnlyWhatChangedGivesTheWholeFramesPixels) {
    // A full backdrop, a turned half-transparent gem and a small block: each frame
    // moves, hides, turns or tints some of them; drawn whole or only where they
    // changed, every frame has the same pixels.
    renderer->setBatching(true);
    stage::Sprite* backdrop = stage::Sprite::create("ref_backdrop.png");
    // Anchored at its corner and left at the origin, the backdrop fills the window from the bottom
    // left; the gem keeps its anchor and is placed by its position.
    backdrop->setAnchorPoint({0, 0});
    // Half-transparent on purpose: drawn again over its own old pixels without the backdrop
    // restored first, it would blend twice and change colour.
    stage::Sprite* gem = stage::Sprite::create("ref_gem.png");
    stage::LayerColor* b = block(600, 300, 40, 30, {20, 200, 90, 255});
    show({backdrop, gem, b});
    struct Frame {
        const char* what;
        float gemX, turn, blockX;
        bool blockShown;
        Color4B tint;
    };
    // Each row is a change from the one above. The fractional gem positions touch pixels only in
    // part, so the area redrawn has to take those in; the row with both moved changes two places
    // far apart at once.
    const Frame frames[] = {
        {"the first frame", 200, 10, 600, true, {255, 255, 255, 160}},
        {"the gem moved", 203.5f, 10, 600, true, {255, 255, 255, 160}},
        {"both moved, far apart", 206.25f, 10, 900, true, {255, 255, 255, 160}},
        {"the block hidden", 206.25f, 10, 900, false, {255, 255, 255, 160}},
        {"shown again elsewhere", 206.25f, 10, 300, true, {255, 255, 255, 160}},
        {"the gem turned", 206.25f, 33, 300, true, {255, 255, 255, 160}},
        {"the gem tinted", 206.25f, 33, 300, true, {255, 0, 0, 200}},
        {"hidden as the gem moves over where it was", 290, 33, 300, false, {255, 0, 0, 200}},
        {"nothing changed", 290, 33, 300, false, {255, 0, 0, 200}},
    };
    // Runs the whole table in one mode. Each row sets all the properties, so the second pass gets
    // the same scenes although it starts from where the first ended.
    const auto drawAll = [&](bool onlyChanges) {
        renderer->setRedrawOnlyChanges(onlyChanges);
        std::vector<Image> shots;
        for (const Frame& f : frames) {
            gem->setPosition({f.gemX, 320});
            gem->setRotation(f.turn);
            gem->setColor({f.tint.r, f.tint.g, f.tint.b});
            gem->setOpacity(f.tint.a);
            b->setPositionX(f.blockX);
            b->setVisible(f.blockShown);
            frame();
            // Read after each frame, because a partial redraw builds on the picture before it: a
            // pixel left stale shows in that row and may stay in later ones.
            shots.push_back(fromRenderer(*renderer));
        }
        return shots;
    };
    // Held quads drawn as one geometry call per texture, or one copy each as on a window.
    for (const bool copyEach : {false, true}) {
        SCOPED_TRACE(copyEach ? "a copy per quad" : "geometry");
        renderer->setCopyEachQuad(copyEach);
        // The total keeps running through both rounds, so each round counts from its own start.
        const int before = renderer->totalStats().partialFrames;
        const std::vector<Image> partly = drawAll(true);
        // Makes sure that the first pass really took the partial way; had it drawn whole frames,
        // the comparison below would pass without testing it.
        EXPECT_GE(renderer->totalStats().partialFrames - before, 5) << "most frames change a small part";
        const std::vector<Image> wholly = drawAll(false);
        for (std::size_t i = 0; i < std::size(frames); ++i) {
            SCOPED_TRACE(frames[i].what);
            // Two failed reads would both be empty and compare as equal.
            ASSERT_FALSE(partly[i].rgba.empty());
            EXPECT_TRUE(partly[i].rgba == wholly[i].rgba);
        }
    }
}
