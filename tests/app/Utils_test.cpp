/*
 * Checks the helpers for localized text, rectangles and frame animations. The fixture points the
 * resource root at a temporary folder, where the text tests write small plist tables that
 * getString then reads, choosing the file by the language flags in config(). The animation tests
 * work with durations and, for playAnimation, with sprites run in a live scene.
 */
#include "app/Utils.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include "AppFixture.hpp"
#include "stage/actions/Animate.hpp"
#include "stage/actions/Animation.hpp"
#include "stage/core/String.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"

namespace {

// Builds a language table with one real section, Level_DifferentLayer. The prompt is pasted in
// unescaped, so it must not contain XML characters such as & or <.
std::string table(const char* prompt) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>Common</key><dict><key>no_msg</key><string>-</string></dict>
  <key>Level_DifferentLayer</key>
  <dict>
    <key>scene</key><string>1</string>
    <key>prompt</key><string>)") +
           prompt + R"(</string>
  </dict>
</dict>
</plist>
)";
}

}  // namespace

// Gives each test an empty resource folder and puts the shared root back afterwards, since
// FileSystem is one object for the whole process.
class UtilsTest : public AppFixture {
  protected:
    UtilsTest() {
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("knotwork-utils-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        previousRoot_ = stage::FileSystem::shared().resourceRoot();
        stage::FileSystem::shared().setResourceRoot(folder_.string());
    }
    ~UtilsTest() override {
        stage::FileSystem::shared().setResourceRoot(previousRoot_);
        std::error_code ignored;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(folder_, ignored);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call reads it. Writing the same name again replaces the old text.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

    std::filesystem::path folder_;
    std::string previousRoot_;
};

TEST_F(UtilsTest, GetStringReadsTheTableOfTheLanguageAfreshEachTime) {
    write("zh_Language.plist", table("把石头移开"));
    write("english_Language.plist", table("Move the stone"));

    EXPECT_STREQ(Utils::getString("Level_DifferentLayer", "prompt"), "Move the stone");
    config().setIsLanguageChinese(true);
    EXPECT_STREQ(Utils::getString("Level_DifferentLayer", "prompt"), "把石头移开");

    write("zh_Language.plist", table("换一个图层"));
    EXPECT_STREQ(Utils::getString("Level_DifferentLayer", "prompt"), "换一个图层") << "no cache";

    // With neither language flag set, the English table is the fallback.
    config().setIsLanguageChinese(false);
    config().setIsLanguageEnglish(false);  // a French device
    EXPECT_STREQ(Utils::getString("Level_DifferentLayer", "prompt"), "Move the stone");
}

TEST_F(UtilsTest, GetStringTextLivesUntilTheEndOfTheFrame) {
    write("english_Language.plist", table("Move the stone"));
    // The pointer is good only until the frame ends, so the text must be copied before
    // stage.step().
    const char* text = Utils::getString("Level_DifferentLayer", "prompt");
    stage::Ref<stage::String> copy = stage::String::create(text);  // what a label does
    stage.step();
    EXPECT_EQ(copy->getString(), "Move the stone");
}

TEST_F(UtilsTest, MissingEntriesGiveAnEmptyTextAndALogLine) {
    write("english_Language.plist", table("Move the stone"));
    // A missing section, a missing key and a missing file all give "" and not null; EXPECT_STREQ
    // tells the two apart.
    EXPECT_STREQ(Utils::getString("Level_Nothing", "prompt"), "");
    EXPECT_TRUE(stage.logged("getString: no entry Level_Nothing/prompt in english_Language.plist"));
    EXPECT_STREQ(Utils::getString("Level_DifferentLayer", "hint2"), "");
    std::filesystem::remove(folder_ / "english_Language.plist");
    EXPECT_STREQ(Utils::getString("Level_DifferentLayer", "prompt"), "");
}

TEST_F(UtilsTest, ShrinkRect) {
    // The fractions are taken off every side: 8 of 100 left and right leaves 84, 4 of 50 top and
    // bottom leaves 42. A negative fraction moves the edges outwards, so -0.1 turns x 10 into 0
    // and width 100 into 120.
    EXPECT_EQ(Utils::shrinkRect({0, 0, 100, 50}, 0.08f, 0.08f), stage::Rect(8, 4, 84, 42));
    EXPECT_EQ(Utils::shrinkRect({10, 20, 100, 50}, -0.1f, 0.f), stage::Rect(0, 20, 120, 50)) << "grows";
}

TEST_F(UtilsTest, GetRectIgnoresScaleAndAnchor) {
    stage::Ref<stage::Node> node = stage::Node::create();
    node->setContentSize({40, 30});
    node->setPosition(100, 200);
    node->setScale(3);
    node->setAnchorPoint({0, 0});
    // The position is taken as the centre of the unscaled content: 100 - 40/2 = 80 and 200 - 30/2
    // = 185.
    EXPECT_EQ(Utils::getRect(node), stage::Rect(80, 185, 40, 30));
}

TEST_F(UtilsTest, FrameAnimationDurationFollowsUnitsFramesAndLoops) {
    // The duration is the product of both times, the frame count and the loops: 0.35 * 0.35 * 2 *
    // 60 = 14.7. The nullptr ends the variable list of names and must not be left out.
    stage::Animate* drive = Utils::createFramesAnimate(0.35f, 0.35f, 60, "car1.png", "car2.png", nullptr);
    EXPECT_NEAR(drive->getDuration(), 14.7f, 1e-3f);

    stage::Animate* once = Utils::createFramesAnimate(2, 0.1f, 0, "a.png", "b.png", "c.png", nullptr);
    EXPECT_NEAR(once->getDuration(), 0.6f, 1e-5f) << "loops 0 plays once";
    EXPECT_EQ(once->getAnimation()->getLoops(), 1);

    // The names may also come in an array, with the same resulting duration.
    stage::Ref<stage::Array> names = stage::Array::create();
    names->addObject(stage::String::create("car1.png"));
    names->addObject(stage::String::create("car2.png"));
    EXPECT_NEAR(Utils::createFramesAnimate(names, 0.35f, 0.35f, 60)->getDuration(), 14.7f, 1e-3f);
}

TEST_F(UtilsTest, PlayAnimationSwitchesFramesAndLoopsForeverOnMinusOne) {
    // The frames are looked up by name in this cache, so the sheet must be loaded before any
    // animation is played.
    ASSERT_TRUE(stage::Director::shared().spriteFrameCache().addSpriteFramesWithFile(KNOTWORK_TEST_DATA
                                                                                     "/sheets/a.plist"));
    stage::Scene* scene = stage::Scene::create();
    stage::Sprite* counted = stage::Sprite::create();
    stage::Sprite* forever = stage::Sprite::create();
    scene->addChild(counted);
    scene->addChild(forever);
    stage.run(scene);

    Utils::playAnimation(counted, 1, 0.1f, 2, "background.png", "only-a.png", nullptr);
    Utils::playAnimation(forever, 1, 0.1f, -1, "background.png", "only-a.png", nullptr);
    // The samples at 0.05 s and 0.15 s fall in the middle of the two 0.1 s frames, away from the
    // switch, and the frames are told apart by their sizes.
    stage.runFor(0.05f);
    EXPECT_EQ(counted->getContentSize(), stage::Size(40, 30));
    stage.runFor(0.1f);
    EXPECT_EQ(counted->getContentSize(), stage::Size(20, 10));
    stage.runFor(0.5f);
    EXPECT_EQ(counted->numberOfRunningActions(), 0u) << "two loops of 0.2 s are over";
    stage.runFor(10);
    EXPECT_EQ(forever->numberOfRunningActions(), 1u);
}
