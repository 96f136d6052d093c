// The language switch of the title and about screens: pressed, the running screen is
// at once what it would be in the other language, every picture and text of it, and
// the choice is kept for the next start; with nothing stored the device decides.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "ScreensFixture.hpp"
#include "menus/AboutScene.hpp"
#include "menus/MainScene.hpp"
#include "stage/scene/Director.hpp"

namespace {

using Drawn = std::set<std::pair<std::string, std::string>>;

class LanguageSwitch : public ScreensFixture {
  protected:
    // What the last frame drew: each picture by its texture and part, each text.
    Drawn drawn() {
        Drawn all;
        for (const auto& c : stage.renderer().calls()) {
            if (c.kind == stage::RecordingRenderer::Call::Kind::Texture)
                all.emplace(c.texture, std::to_string(c.source.origin.x) + "," +
                                           std::to_string(c.source.origin.y) + "," +
                                           std::to_string(c.source.size.width));
            if (c.kind == stage::RecordingRenderer::Call::Kind::Text) all.emplace("text", c.texture);
        }
        return all;
    }
    // The screen built afresh in a language, as a device in that language starts it.
    Drawn freshIn(bool chinese, stage::Scene* (*scene)()) {
        const bool was = config().getIsLanguageChinese();
        config().setIsLanguageChinese(chinese);
        config().setIsLanguageEnglish(!chinese);
        show(scene());
        Drawn d = drawn();
        config().setIsLanguageChinese(was);
        config().setIsLanguageEnglish(!was);
        return d;
    }
};

TEST_F(LanguageSwitch, OnTheTitleAndAboutScreensItRemakesTheScreenInTheOtherLanguage) {
    struct Case {
        stage::Scene* (*scene)();
        const char* name;
    };
    for (const Case c : {Case{&MainScene::scene, "MainScene"}, Case{&AboutScene::scene, "AboutScene"}}) {
        SCOPED_TRACE(c.name);
        for (const bool fromChinese : {false, true}) {
            setChinese(fromChinese);
            const Drawn before = freshIn(fromChinese, c.scene);
            const Drawn other = freshIn(!fromChinese, c.scene);
            show(c.scene());
            tapFrame(fromChinese ? "lang_en_1.png" : "lang_zh_1.png");
            stage.step();
            EXPECT_EQ(screen(), c.name);
            EXPECT_EQ(config().getIsLanguageChinese(), !fromChinese);
            EXPECT_EQ(drawn(), other) << "every picture and text as in the other language";
            EXPECT_NE(drawn(), before);
        }
    }
}

TEST_F(LanguageSwitch, TheChoiceOutlivesARestartAndWithoutOneTheDeviceDecides) {
    setChinese(false);
    launch();
    EXPECT_FALSE(config().getIsLanguageChinese()) << "nothing stored: the device's English";
    tapFrame("lang_zh_1.png");
    ASSERT_TRUE(config().getIsLanguageChinese());

    // The next start on the same English device: the game state read afresh from the store.
    GameConfig::purgeConfig();
    setChinese(false);
    GameApp restarted;
    ASSERT_TRUE(restarted.run());
    stage.step();
    EXPECT_TRUE(config().getIsLanguageChinese());
    EXPECT_FALSE(config().getIsLanguageEnglish());
    EXPECT_TRUE(showsFrame("lang_en_1.png"));
    EXPECT_TRUE(showsFrame("main-fg.png"));
}

}  // namespace
