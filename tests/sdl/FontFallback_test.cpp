// A character outside the resources' Chinese subset, drawn by SDL_ttf: with the full
// face as fallback it shows its real glyph; without one it shows the subset's
// missing-glyph box, logged once, and nothing breaks. 龘 and 靐 are in no text of the
// game (the lang tests check the subset covers every one) but in the full face.
#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "SdlTestSupport.hpp"
#include "stage/core/PlistValue.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontLibrary.hpp"
#include "stage/resources/PlistFile.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"
#include "stage/sdl/SdlOverlay.hpp"

namespace {

using namespace sdltest;

const std::string kFullFace = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";

class FontFallback : public SoftwareFixture {
  protected:
    void SetUp() override {
        SoftwareFixture::SetUp();
        ASSERT_EQ(::access(kFullFace.c_str(), R_OK), 0) << kFullFace << " is missing: run tools/setup.sh";
        stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
        subset_ = stage::FileSystem::shared().fullPath("fzktjt.ttf");
        scene_ = stage::Scene::create();
        stage::Director::shared().runWithScene(scene_);
        frame(0);
    }
    void TearDown() override {
        stage::FontLibrary::shared().setFallbackFace("fzktjt.ttf", "");
        SoftwareFixture::TearDown();
    }

    // The label's text as SDL_ttf draws it, in the face the label chose.
    std::optional<stage::PixelImage> draw(const stage::TextRun& run) { return glyphs_.rasterize(run, 48, 0); }
    std::optional<stage::PixelImage> drawIn(const std::string& text, const std::string& face) {
        stage::TextRun run;
        run.text = text;
        run.fontPath = face;
        return draw(run);
    }
    static int ink(const stage::PixelImage& image) {
        int n = 0;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] > 128;
        return n;
    }

    std::string subset_;
    stage::Scene* scene_ = nullptr;
    stage::SdlGlyphRasterizer glyphs_;
};

TEST_F(FontFallback, TheFullFaceDrawsWhatTheSubsetLacks) {
    stage::FontLibrary::shared().setFallbackFace("fzktjt.ttf", kFullFace);
    LogCollector log;
    stage::Label* label = stage::Label::create("路上有龘", "fzktjt.ttf", 48);
    scene_->addChild(label);
    EXPECT_EQ(label->textRun().fontPath, kFullFace);

    const auto drawn = draw(label->textRun());
    ASSERT_TRUE(drawn);
    EXPECT_GT(ink(*drawn), 200);
    const auto full = drawIn("路上有龘", kFullFace);
    ASSERT_TRUE(full);
    EXPECT_EQ(drawn->rgba, full->rgba) << "the glyphs of the face the subset was cut from";
    const auto boxed = drawIn("路上有龘", subset_);
    ASSERT_TRUE(boxed);
    EXPECT_NE(drawn->rgba, boxed->rgba) << "not the subset's missing-glyph box";

    // The desktop's message boxes choose the same way.
    EXPECT_EQ(stage::overlay::makeRun("龘", 30, {300, 60}).fontPath, kFullFace);
    EXPECT_EQ(stage::overlay::makeRun("确定", 30, {300, 60}).fontPath, subset_);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The subset keeps what the hinting measures the face on, so its glyphs land on the
// same pixels as the full face's: the Chinese screens look as they did before the cut.
TEST_F(FontFallback, EveryChineseTextLooksTheSameInTheSubsetAsInTheFullFace) {
    const stage::PlistValue table = stage::readPlistFile("zh_Language.plist");
    std::vector<std::string> texts = {"0123456789 恭喜过关，\n好像很厉害的样子!"};
    for (const auto& section : table.asDict())
        for (const auto& entry : section.second.asDict()) texts.push_back(entry.second.asString());
    ASSERT_GT(texts.size(), 20u);
    for (const int size : {18, 24, 40}) {
        for (const std::string& text : texts) {
            stage::TextRun run;
            run.text = text;
            run.fontPath = subset_;
            const auto cut = glyphs_.rasterize(run, size, 0);
            run.fontPath = kFullFace;
            const auto full = glyphs_.rasterize(run, size, 0);
            ASSERT_TRUE(cut && full) << text;
            EXPECT_EQ(cut->width, full->width) << size << " px: " << text;
            EXPECT_EQ(cut->height, full->height) << size << " px: " << text;
            EXPECT_TRUE(cut->rgba == full->rgba) << size << " px: " << text;
        }
    }
}

TEST_F(FontFallback, WithoutTheFullFaceTheMissingGlyphBoxIsDrawnAndLoggedOnce) {
    stage::FontLibrary::shared().setFallbackFace("fzktjt.ttf", "/nonexistent/LXGWWenKai-Regular.ttf");
    LogCollector log;
    for (int round = 0; round < 3; ++round) {
        stage::Label* label = stage::Label::create(round == 2 ? "靐" : "路上有靐", "fzktjt.ttf", 48);
        scene_->addChild(label);
        EXPECT_EQ(label->textRun().fontPath, subset_);
        const auto drawn = draw(label->textRun());
        ASSERT_TRUE(drawn);
        EXPECT_GT(ink(*drawn), 0) << "the box is drawn";
    }
    frame();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines.front().find("\"靐\""), std::string::npos) << log.lines.front();
    EXPECT_NE(log.lines.front().find("/nonexistent/LXGWWenKai-Regular.ttf"), std::string::npos)
        << log.lines.front();
}

}  // namespace
