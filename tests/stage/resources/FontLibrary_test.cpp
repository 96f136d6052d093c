// The font library's choice of face for a label's text when its face is a subset:
// the face itself, its fallback, or the face with a log line naming what it lacks.
// The tiny fonts (tests/data/fonts/make_tiny_fonts.py) stand in for the two Chinese
// faces: tiny4.ttf as the subset "fzktjt.ttf" (no U+1F600), tiny.ttc as the full
// face (has it); neither has 'v', 'w' or 'x'.
#include "stage/resources/FontLibrary.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CapturingSink.hpp"
#include "RunningSceneTest.hpp"
#include "TempFolder.hpp"
#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/resources/TrueTypeMetrics.hpp"
#include "stage/scene/Label.hpp"

namespace {

const std::string kTiny4 = KNOTWORK_TEST_DATA "/fonts/tiny4.ttf";
const std::string kTinyTtc = KNOTWORK_TEST_DATA "/fonts/tiny.ttc";
const std::string kQuicksand = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

class SubsetFace : public RunningSceneTest {
  protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
        TempFolder::write(folder_.path() + "/fzktjt.ttf", TempFolder::read(kTiny4));
        TempFolder::write(folder_.path() + "/arialroundedbold.ttf", TempFolder::read(kQuicksand));
        oldRoot_ = stage::FileSystem::shared().resourceRoot();
        stage::FileSystem::shared().setResourceRoot(folder_.path());
        oldSink_ = stage::setLogSink(&sink_);
    }
    void TearDown() override {
        stage::setLogSink(oldSink_);
        stage::FontLibrary::shared().setFallbackFace("fzktjt.ttf", "");
        stage::FileSystem::shared().setResourceRoot(oldRoot_);
        RunningSceneTest::TearDown();
    }
    [[nodiscard]] std::string subset() const { return folder_.path() + "/fzktjt.ttf"; }

    TempFolder folder_{"stage-font-library"};
    std::string oldRoot_;
    CapturingSink sink_;
    stage::LogSink* oldSink_ = nullptr;
};

struct Choice {
    const char* name;
    const char* text;
    const char* fallback;  // "" for none
    bool drawnInFallback;
    const char* logged;  // the characters the one log line names, "" for no line
};

void PrintTo(const Choice& c, std::ostream* os) {
    *os << c.name << ": \"" << c.text << "\" with fallback \"" << c.fallback << "\"";
}

class FaceChoice : public SubsetFace, public ::testing::WithParamInterface<Choice> {};

// Every character is logged once per process, so each case that logs names its own.
TEST_P(FaceChoice, LabelIsSetInTheFaceThatHasItsCharacters) {
    const Choice c = GetParam();
    stage::FontLibrary::shared().setFallbackFace("fzktjt.ttf", c.fallback);
    const std::string face = c.drawnInFallback ? kTinyTtc : subset();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stage::Label* label = stage::Label::create(c.text, "fzktjt.ttf", 40);
        scene_->addChild(label);
        EXPECT_EQ(label->textRun().fontPath, face);
        EXPECT_EQ(label->getContentSize(), director().fontMetrics().measure(c.text, face, 40))
            << "measured in the face it is drawn in";
    }
    if (*c.logged == '\0') {
        EXPECT_TRUE(sink_.lines.empty()) << sink_.lines.front();
        return;
    }
    ASSERT_EQ(sink_.lines.size(), 1u) << "one line for both labels";
    const std::string& line = sink_.lines.front();
    EXPECT_NE(line.find(std::string("\"") + c.logged + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(face), std::string::npos) << line;
}

const char* const kFull = KNOTWORK_TEST_DATA "/fonts/tiny.ttc";

const Choice kChoices[] = {
    {"Covered", "A\xE4\xB8\x80", kFull, false, ""},
    {"FallbackHasIt", "\xE4\xB8\x80\xF0\x9F\x98\x80", kFull, true, ""},
    // The fallback has one of the two: it draws, and names the other.
    {"FallbackHasSome", "\xE4\xB8\x80\xF0\x9F\x98\x80w", kFull, true, "w"},
    // The fallback has none of them: no reason to change faces.
    {"FallbackHasNone", "\xE4\xB8\x80x", kFull, false, "x"},
    {"FallbackMissing", "\xE4\xB8\x80\xF0\x9F\x98\x80", "/nonexistent/full.ttf", false, "\xF0\x9F\x98\x80"},
    {"NoFallback", "\xE4\xB8\x80v", "", false, "v"},
};

INSTANTIATE_TEST_SUITE_P(Faces, FaceChoice, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<Choice>& i) { return std::string(i.param.name); });

// A text with no Chinese character goes to the Latin companion before any subset
// check; a face with no fallback entry is never checked nor logged.
TEST_F(SubsetFace, OnlySubsetFacesAreChecked) {
    stage::FontLibrary::shared().setFallbackFace("fzktjt.ttf", kTinyTtc);
    stage::Label* latin = stage::Label::create("Score 12", "fzktjt.ttf", 40);
    scene_->addChild(latin);
    EXPECT_EQ(latin->textRun().fontPath, folder_.path() + "/arialroundedbold.ttf");
    EXPECT_EQ(stage::FontLibrary::shared().faceCovering(kTiny4, "xyz", director().fontMetrics()), kTiny4);
    EXPECT_TRUE(sink_.lines.empty()) << sink_.lines.front();
}

// A label whose text changes to one the subset lacks (and back) follows it.
TEST_F(SubsetFace, NewTextChoosesAgain) {
    stage::FontLibrary::shared().setFallbackFace("fzktjt.ttf", kTinyTtc);
    stage::Label* label = stage::Label::create("\xE4\xB8\x80", "fzktjt.ttf", 40);
    scene_->addChild(label);
    EXPECT_EQ(label->textRun().fontPath, subset());
    label->setString("\xE4\xB8\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(label->textRun().fontPath, kTinyTtc);
    label->setString("A\xE4\xB8\x80");
    EXPECT_EQ(label->textRun().fontPath, subset());
    EXPECT_TRUE(sink_.lines.empty()) << sink_.lines.front();
}

// A resource folder named relative to the working folder (as `--resources res` gives
// it) finds its faces as an absolute one does: the face a label is given measures as
// the real face, with no line about a font that could not be opened.
TEST_F(SubsetFace, AFolderNamedRelativelyFindsItsFaces) {
    // Below the working folder, so that no ".." folds a doubled path back onto the root.
    namespace fs = std::filesystem;
    const std::string relative = "font-library-relative-" + std::to_string(::getpid());
    fs::create_directory(relative);
    fs::copy_file(kQuicksand, relative + "/arialroundedbold.ttf");
    stage::FileSystem::shared().setResourceRoot(relative);
    const std::string face = stage::FontLibrary::shared().resolve("Arial");
    const stage::Size measured = stage::TrueTypeMetrics().measure("Score 12", face, 40);
    fs::remove_all(relative);
    EXPECT_EQ(measured, stage::TrueTypeMetrics().measure("Score 12", kQuicksand, 40));
    EXPECT_TRUE(sink_.lines.empty()) << sink_.lines.front();
}

}  // namespace
