// The in-game message box: it waits its turn, takes the touches that begin while it
// is open, closes on OK or Enter, and speaks the device's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "stage/platform/RecordingRenderer.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/scene/Director.hpp"
#include "stage/sdl/SdlMessageBox.hpp"
#include "stage/sdl/SdlOverlay.hpp"
#include "stage/sdl/SdlPlatform.hpp"

namespace {

using namespace stage;

// Passed on each call: the box takes the window size as an argument, so the button's rectangle,
// the touches and the drawing agree only while they all use this one value.
const Size kWindow{1340, 640};

// Aims at the centre of the rectangle the box itself reports, so the tests hold whatever the
// button's size and place.
Vec2 okButton(const SdlMessageBox& box) {
    const Rect r = box.okButtonRect(kWindow);
    return {r.getMidX(), r.getMidY()};
}

TEST(MessageBox, OkClosesTheFrontBoxAndTheNextOneShows) {
    SdlMessageBox box(Language::English);
    box.show("Locked", "This level is locked.");
    box.show("Second", "next");
    EXPECT_EQ(box.title(), "Locked");
    // Press and release carry the same touch id and both land on OK; that pair is what closes the
    // front box and brings up the one queued behind it.
    EXPECT_TRUE(box.touchBegan(0, okButton(box), kWindow));
    EXPECT_TRUE(box.touchEnded(0, okButton(box), kWindow));
    EXPECT_EQ(box.title(), "Second");
    EXPECT_TRUE(box.confirm());
    EXPECT_FALSE(box.isShown());
    // With nothing left to close confirm() says false, so its result tells whether the key was
    // used by a box.
    EXPECT_FALSE(box.confirm());
}

TEST(MessageBox, TouchesBeginningAnywhereBelongToTheBoxButOnlyOkCloses) {
    SdlMessageBox box(Language::English);
    EXPECT_FALSE(box.touchBegan(0, {10, 10}, kWindow)) << "no box, nothing taken";
    box.show("t", "x");
    // Touch 0 was refused when it began, so its end is refused too, although a box has opened in
    // between.
    EXPECT_FALSE(box.touchEnded(0, {10, 10}, kWindow)) << "a touch that began before the box is not its";
    EXPECT_TRUE(box.touchBegan(1, {10, 10}, kWindow));
    EXPECT_TRUE(box.touchMoved(1, okButton(box), kWindow));
    // Touch 1 begins off the button, slides over it and lifts off it again: the box takes each
    // step, but passing over OK does not count as a press.
    EXPECT_TRUE(box.touchEnded(1, {10, 600}, kWindow));
    EXPECT_TRUE(box.isShown()) << "released off the button";
    EXPECT_TRUE(box.touchBegan(2, okButton(box), kWindow));
    EXPECT_TRUE(box.touchCancelled(2));
    EXPECT_TRUE(box.isShown()) << "a cancelled touch presses nothing";
}

TEST(MessageBox, DrawsTitleTextAndTheButtonInTheDeviceLanguage) {
    // The title and text are the same Chinese in both rounds; only the button's label follows the
    // language given to the box.
    for (auto [language, ok] : {std::pair{Language::Chinese, "确定"}, std::pair{Language::English, "OK"}}) {
        SdlMessageBox box(language);
        RecordingRenderer r;
        r.beginFrame(kWindow);
        box.draw(r, kWindow);
        EXPECT_TRUE(r.texts().empty()) << "nothing while closed";
        box.show("未解锁", "此关卡还没有解锁");
        box.draw(r, kWindow);
        EXPECT_TRUE(r.hasText("未解锁"));
        EXPECT_TRUE(r.hasText("此关卡还没有解锁"));
        EXPECT_TRUE(r.hasText(ok));
    }
}

TEST(MessageBox, LatinTextIsDrawnInTheLatinFaceWhateverItsPunctuation) {
    // The two faces are learnt from makeRun() itself, so no font path is written down here and a
    // change of font leaves the test valid.
    const std::string latin = overlay::makeRun("OK", 20, {}).fontPath;
    const std::string chinese = overlay::makeRun("确定", 20, {}).fontPath;
    struct Case {
        const char* text;
        const char* drawn;
        bool chineseFace;
    };
    // Without a Chinese character the wide marks become their Latin forms: the wide comma and wide
    // space in the third case turn into ", ". One Chinese character is enough to keep the text as
    // it is and choose the Chinese face, as "第3关！" shows with its digit.
    const Case cases[] = {
        {"Ads removed successfully！", "Ads removed successfully!", false},
        {"Level 3：locked（for now）", "Level 3:locked(for now)", false},
        {"“Hi”，　there。", "\"Hi\", there.", false},
        {"广告成功移除了!", "广告成功移除了!", true},
        {"第3关！", "第3关！", true},
    };
    for (const Case& c : cases) {
        const TextRun run = overlay::makeRun(c.text, 20, {300, 60});
        EXPECT_EQ(run.text, c.drawn);
        EXPECT_EQ(run.fontPath, c.chineseFace ? chinese : latin) << c.text;
    }
    SdlMessageBox box(Language::English);
    RecordingRenderer r;
    r.beginFrame(kWindow);
    box.show("Congratulations!", "Ads removed successfully！");
    box.draw(r, kWindow);
    EXPECT_TRUE(r.hasText("Ads removed successfully!"));
}

// SDL_ttf breaks a line of Chinese anywhere, inside a file name too ("boom.m" / "p3"):
// the box's text comes already broken, its lines kept as they are.
TEST(MessageBox, LongTextComesInLinesThatFitAndKeepEachWordWhole) {
    const float width = 560;
    for (const char* text :
         {"游戏的文件已损坏或缺失：bomb.png、boom.mp3。请重新安装游戏；在那之前，有些画面或声音可能不对。",
          "Some of the game's files are damaged or missing: bomb.png, boom.mp3. Reinstall the game to "
          "repair them; until then some pictures or sounds may be wrong."}) {
        SCOPED_TRACE(text);
        const TextRun run = overlay::makeRun(text, 26, {width, 130});
        EXPECT_TRUE(run.fitted) << "drawn as broken here, not wrapped again";
        int withName = 0;
        std::size_t start = 0;
        const std::string& lines = run.text;
        while (start <= lines.size()) {
            // For the last line find() gives npos, which min() turns into the text's length; start
            // then becomes length + 1 and ends the loop.
            const std::size_t end = std::min(lines.find('\n', start), lines.size());
            const std::string line = lines.substr(start, end - start);
            EXPECT_LE(Director::shared().fontMetrics().measure(line, run.fontPath, 26).width, width) << line;
            // A name split over two lines would be found in neither, leaving the count at 0
            // instead of 1.
            withName += line.find("boom.mp3") != std::string::npos;
            start = end + 1;
        }
        EXPECT_EQ(withName, 1) << lines;
        EXPECT_NE(lines.find('\n'), std::string::npos) << "too long for one line";
    }
}

TEST(Platform, LanguageFromLocaleCodes) {
    // The language part decides, whatever region or encoding follows it; a code without a known
    // language, the empty one included, gives Other.
    const std::pair<const char*, Language> cases[] = {
        {"zh_CN.UTF-8", Language::Chinese},
        {"zh", Language::Chinese},
        {"zh_TW", Language::Chinese},
        {"en_US.UTF-8", Language::English},
        {"en", Language::English},
        {"fr_FR.UTF-8", Language::Other},
        {"C", Language::Other},
        {"", Language::Other},
        {"de", Language::Other},
    };
    for (const auto& [code, language] : cases)
        EXPECT_EQ(SdlPlatform::languageFromCode(code), language) << code;
}

TEST(Platform, ManualClockAndWritablePath) {
    SdlPlatform p(Language::English, "/tmp/knotwork-data");
    EXPECT_EQ(p.writablePath(), "/tmp/knotwork-data/");
    p.useManualClock(true);
    p.setManualClock(2.25);
    EXPECT_EQ(p.monotonicSeconds(), 2.25);
    const TimeOfDay a = p.timeOfDay();
    p.setManualClock(3.5);
    const TimeOfDay b = p.timeOfDay();
    // The microsecond difference may be negative and still adds up: from 10.9 s to 12.15 s is 2 +
    // (150000 - 900000) / 1e6 = 1.25.
    const double elapsed = static_cast<double>(b.seconds - a.seconds) +
                           static_cast<double>(b.microseconds - a.microseconds) / 1e6;
    EXPECT_NEAR(elapsed, 1.25, 1e-6) << "the time of day follows the run's own clock";
}

}  // namespace
