// The GL batch's savings change no pixel: a frame drawn with any of them on is the frame
// drawn with all of them off; and an opaque part of a sheet is drawn unblended only
// where no texel below full alpha can be sampled. The output is 64 x 64 pixels for a
// design 64 units high, so one unit is one pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlTestSupport.hpp"
#include "stage/core/AutoreleasePool.hpp"
#include "stage/core/Ref.hpp"
#include "stage/resources/Texture.hpp"

namespace {

using gltest::box;
using stage::Quad;
using stage::Rect;
using stage::Vec2;

// Each test draws a small sheet, half opaque and half translucent, through the fixture's renderer.
// The first draws one quad per frame and reads from the frame statistics whether it was blended.
// The second draws one fixed scene under different lever settings and compares the bytes read back
// with those of the scene drawn with the levers off. Both are skipped when the fixture has no
// renderer.
constexpr stage::Size kDesign{64, 64};

// Rotates the four corner offsets about the centre, in the order bottom-left, bottom-right,
// top-right, top-left. Cosine and sine must belong to one angle or the size changes too: centre
// (46, 46), half 10, 0.8 and 0.6 put the first corner at (44, 32).
Quad turned(Vec2 centre, float half, float cosine, float sine) {
    const auto at = [&](float x, float y) {
        return Vec2(centre.x + x * cosine - y * sine, centre.y + x * sine + y * cosine);
    };
    return {{at(-half, -half), at(half, -half), at(half, half), at(-half, half)}};
}

// 32 x 16: the left half opaque, the right half at alpha 128; every texel its own colour,
// so a texel sampled from the wrong place shows.
stage::PixelImage sheetPixels() {
    stage::PixelImage image = gltest::plain(32, 16, {0, 0, 0, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * 32 + x) * 4];
            // The factors keep each channel within a byte over the whole sheet: red ends at 248,
            // green at 240, blue at 131.
            p[0] = static_cast<std::uint8_t>(x * 8);
            p[1] = static_cast<std::uint8_t>(y * 16);
            p[2] = static_cast<std::uint8_t>(255 - x * 4);
            p[3] = x < 16 ? 255 : 128;
        }
    return image;
}

class GlLevers : public gltest::GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (!gl) return;
        images.files["sheet.png"] = sheetPixels();
        sheet = stage::Texture::create("sheet.png", "sheet.png", {32, 16}, false);
    }
    void TearDown() override {
        // The sheet's references go before the base class tears down what it set up.
        sheet = nullptr;
        stage::AutoreleasePool::current().drain();
        GlFixture::TearDown();
    }

    stage::Ref<stage::Texture> sheet;
};

TEST_F(GlLevers, AnOpaquePartOfASheetGoesUnblendedOnlyWhereNothingSeeThroughIsSampled) {
    struct Case {
        const char* what;
        Rect source;
        Quad quad;
        std::uint8_t opacity;
        int blended;
    };
    // Smoothing decides the second and third cases. At two pixels a texel the last pixel's centre
    // samples at 15.75, between the centres of columns 15 and 16, so alpha 128 leaks in. With a
    // source 8 wide it samples at 7.75 and mixes columns 7 and 8, both opaque.
    const Case cases[] = {
        {"the opaque half, texel for pixel", Rect(0, 0, 16, 16), box(8, 8, 24, 24), 255, 0},
        {"the opaque half, smoothed: its edge reaches the translucent half", Rect(0, 0, 16, 16),
         box(8, 8, 40, 40), 255, 1},
        {"a part a texel clear of the translucent half, smoothed", Rect(0, 0, 8, 16), box(8, 8, 24, 40), 255,
         0},
        {"the opaque half faded", Rect(0, 0, 16, 16), box(8, 8, 24, 24), 200, 1},
        {"the translucent half", Rect(16, 0, 16, 16), box(8, 8, 24, 24), 255, 1},
        {"across both halves", Rect(8, 0, 16, 16), box(8, 8, 24, 24), 255, 1},
    };
    if (!gl) GTEST_SKIP();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gl->beginFrame(kDesign);
        gl->drawTexture(*sheet, c.source, c.quad, {255, 255, 255, c.opacity}, false, false);
        gl->endFrame();
        EXPECT_EQ(gl->frameStats().blendedQuads, c.blended);
    }
}

TEST_F(GlLevers, EverySavingLeavesTheFrameAsItWas) {
    if (!gl) GTEST_SKIP();
    const auto frame = [&](const stage::GlLevers& levers) {
        gl->setLevers(levers);
        gl->beginFrame(kDesign);
        // Covers the whole output, so nothing of the previous setting's frame can show through.
        gl->drawSolid(box(0, 0, 64, 64), {40, 80, 120, 255});
        gl->drawTexture(*sheet, Rect(0, 0, 16, 16), box(2, 2, 18, 18), {255, 255, 255, 255}, false, false);
        gl->drawTexture(*sheet, Rect(0, 0, 8, 16), box(20, 2, 36, 34), {255, 255, 255, 255}, true, false);
        gl->drawTexture(*sheet, Rect(0, 0, 32, 16), box(2, 40, 34, 56), {255, 255, 255, 255}, false, true);
        gl->drawTexture(*sheet, Rect(16, 0, 16, 16), turned({46, 46}, 10, 0.8f, 0.6f), {200, 255, 120, 255},
                        false, false);
        gl->drawTexture(*sheet, Rect(0, 0, 16, 16), turned({46, 16}, 9, 0.6f, -0.8f), {255, 255, 255, 255},
                        false, false);
        // Overlaps the turned translucent quad, so a change in drawing order would show too.
        gl->drawSolid(box(30, 30, 50, 50), {255, 255, 255, 90});
        gl->endFrame();
        return gl->readPixels().rgba;
    };
    stage::GlLevers none;
    none.nearestWhereExact = none.opaqueUnblended = none.opaqueRegions = none.plainShader = false;
    const std::vector<std::uint8_t> plain = frame(none);
    // Two empty read-backs would compare equal and prove nothing.
    ASSERT_FALSE(plain.empty());
    struct Lever {
        const char* what;
        bool stage::GlLevers::*flag;
    };
    const Lever levers[] = {{"nearest where exact", &stage::GlLevers::nearestWhereExact},
                            {"opaque pictures unblended", &stage::GlLevers::opaqueUnblended},
                            {"opaque parts of a sheet unblended", &stage::GlLevers::opaqueRegions},
                            {"the program without the colour", &stage::GlLevers::plainShader}};
    for (const Lever& l : levers) {
        SCOPED_TRACE(l.what);
        // Starts from all off, so a difference points to this lever alone.
        stage::GlLevers one = none;
        one.*l.flag = true;
        EXPECT_EQ(frame(one), plain);
    }
    SCOPED_TRACE("all of them");
    // Levers that are harmless singly could still clash when combined.
    EXPECT_EQ(frame(stage::GlLevers{}), plain);
}

}  // namespace
