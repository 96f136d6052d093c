// Sheets in the frame cache: the per-name stack, loose files and bad sheets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/resources/FileSystem.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/resources/TextureCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

class FrameCacheTest : public ::testing::Test {
  protected:
    FrameCacheTest() : stage({1340, 640}, KNOTWORK_TEST_DATA "/sheets") {}
    SpriteFrameCache& cache() { return Director::shared().spriteFrameCache(); }
    // A scene holding just `sprite`.
    static Scene* sceneWith(Sprite* sprite) {
        Scene* scene = Scene::create();
        scene->addChild(sprite);
        return scene;
    }
    Size sizeOf(const char* name) {
        SpriteFrame* f = cache().spriteFrameByName(name);
        return f ? f->getSize() : Size{-1, -1};
    }
    testkit::TestStage stage;
};

// Both sheets have a background.png, 40x30 in a.plist and 48x48 in b.plist, so the size tells
// which entry answers.
TEST_F(FrameCacheTest, TheSheetAddedLastWinsAndRemovingItUncoversTheOlderEntry) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("a.plist"));
    EXPECT_EQ(sizeOf("background.png"), Size(40, 30));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("b.plist"));
    EXPECT_EQ(sizeOf("background.png"), Size(48, 48));
    EXPECT_EQ(cache().sheetOf("background.png"), "b.plist");
    // The older entry was covered, not overwritten: it answers again without a.plist being loaded
    // a second time.
    cache().removeSpriteFramesFromFile("b.plist");
    EXPECT_EQ(sizeOf("background.png"), Size(40, 30));
    EXPECT_EQ(sizeOf("only-a.png"), Size(20, 10));
    cache().removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(cache().spriteFrameByName("background.png"), nullptr);
}

TEST_F(FrameCacheTest, RemovingTheOlderSheetKeepsTheNewerEntry) {
    cache().addSpriteFramesWithFile("a.plist");
    cache().addSpriteFramesWithFile("b.plist");
    // Removal goes by sheet and not by position, so an entry can be taken from beneath a newer
    // one.
    cache().removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(sizeOf("background.png"), Size(48, 48));
    EXPECT_EQ(cache().spriteFrameByName("only-a.png"), nullptr);
}

TEST_F(FrameCacheTest, AddingALoadedSheetAgainChangesNothing) {
    cache().addSpriteFramesWithFile("a.plist");
    cache().addSpriteFramesWithFile("b.plist");
    // Had this moved a.plist back to the top, the size below would be 40x30.
    cache().addSpriteFramesWithFile("a.plist");
    EXPECT_EQ(sizeOf("background.png"), Size(48, 48));
    cache().removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(sizeOf("background.png"), Size(48, 48));
}

TEST_F(FrameCacheTest, ASpritesContentSizeFollowsItsDisplayFrame) {
    cache().addSpriteFramesWithFile("a.plist");
    Ref<Sprite> s = Sprite::createWithSpriteFrameName("only-a.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    s->setDisplayFrame(SpriteFrame::create(Director::shared().textureCache(), "whole.png", {0, 0, 151, 93}));
    EXPECT_EQ(s->getContentSize(), Size(151, 93));
    Ref<Sprite> whole = Sprite::create("whole.png");
    EXPECT_EQ(whole->getContentSize(), Size(300, 200));
}

TEST_F(FrameCacheTest, ABrokenOrMissingSheetLoadsNothingAndSaysWhichFile) {
    for (const char* name : {"truncated.plist", "missing.plist"}) {
        // Cleared each round, so the first line checked below belongs to this file and not to the
        // one before.
        stage.clearLog();
        EXPECT_FALSE(cache().addSpriteFramesWithFile(name));
        ASSERT_FALSE(stage.logLines().empty()) << name;
        EXPECT_NE(stage.logLines().front().find(name), std::string::npos) << stage.logLines().front();
    }
    EXPECT_EQ(cache().spriteFrameByName("x.png"), nullptr);
}

TEST_F(FrameCacheTest, UnusedTexturesGoButThoseInUseStay) {
    cache().addSpriteFramesWithFile("a.plist");
    Ref<Sprite> s = Sprite::create("whole.png");
    Sprite::create("b.png");  // released at the end of the frame
    // Ends the frame and with it the b.png sprite; before this step its texture would still be in
    // use.
    stage.step();
    auto& textures = Director::shared().textureCache();
    textures.removeUnusedTextures();
    EXPECT_NE(textures.find("whole.png"), nullptr);
    EXPECT_NE(textures.find("a.png"), nullptr) << "a cached frame still uses it";
    EXPECT_EQ(textures.find("b.png"), nullptr);
}

// At a scene switch the pictures only the old scene drew go; those the new scene
// draws and those a loaded sheet holds stay. A picture fetched ahead stays until the
// switch that follows, and after it only if the new scene draws it.
TEST_F(FrameCacheTest, ASceneSwitchDropsOnlyThePicturesNothingHolds) {
    auto& textures = Director::shared().textureCache();
    auto sceneWithFile = [](const char* file) { return sceneWith(Sprite::create(file)); };
    cache().addSpriteFramesWithFile("a.plist");
    stage.run(sceneWithFile("whole.png"));
    textures.prefetch("b.png");
    EXPECT_EQ(stage.renderer().prefetched().back(), textures.find("b.png")->getPath());
    stage.step();
    EXPECT_NE(textures.find("b.png"), nullptr) << "kept while the screen that fetched it shows";

    Director::shared().replaceScene(sceneWithFile("b.png"));
    stage.step();
    EXPECT_EQ(textures.find("whole.png"), nullptr) << "only the old scene drew it";
    EXPECT_NE(textures.find("b.png"), nullptr) << "the new scene draws it";
    EXPECT_NE(textures.find("a.png"), nullptr) << "the loaded sheet holds it";

    textures.prefetch("whole.png");
    stage.step();
    Director::shared().replaceScene(sceneWithFile("a.png"));
    stage.step();
    EXPECT_EQ(textures.find("whole.png"), nullptr) << "fetched ahead, but the next screen does not draw it";
    EXPECT_EQ(textures.find("b.png"), nullptr);
    EXPECT_NE(textures.find("a.png"), nullptr);
}

// A sheet loaded for the whole run keeps its renderer's pixels only while something
// draws from it: at a switch to a scene that draws none of its frames they go (the
// texture and its frames stay, and load again when drawn); a sheet the new scene
// draws and one with a frame held elsewhere keep theirs.
TEST_F(FrameCacheTest, ASheetNoScreenDrawsLetsItsPixelsGoAtTheSwitch) {
    auto& textures = Director::shared().textureCache();
    auto sceneWithFrame = [](const char* frame) {
        return sceneWith(Sprite::createWithSpriteFrameName(frame));
    };
    ASSERT_TRUE(cache().addSpriteFramesWithFile("a.plist", SpriteFrameCache::Picture::WhenDrawn));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("b.plist"));
    Texture* a = textures.find("a.png");
    Texture* b = textures.find("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(stage.renderer().prefetched(), std::vector<std::string>{b->getPath()})
        << "only the sheet wanted now is fetched ahead";
    // What a renderer keeps for a picture it has drawn.
    auto drawn = [](Texture* t) {
        auto pixels = std::make_shared<int>(0);
        t->backendData = pixels;
        return std::weak_ptr<int>(pixels);
    };

    stage.run(sceneWithFrame("only-a.png"));
    std::weak_ptr<int> aPixels = drawn(a), bPixels = drawn(b);
    Director::shared().replaceScene(sceneWithFrame("background.png"));  // b's, the sheet added last
    stage.step();
    EXPECT_TRUE(aPixels.expired()) << "nothing draws from a.plist any more";
    EXPECT_EQ(textures.find("a.png"), a) << "the texture stays for its frames";
    EXPECT_FALSE(bPixels.expired()) << "the new scene draws from b.plist";

    aPixels = drawn(a);
    Ref<SpriteFrame> held = cache().spriteFrameByName("only-a.png");
    Director::shared().replaceScene(sceneWithFrame("background.png"));
    stage.step();
    EXPECT_FALSE(aPixels.expired()) << "one of its frames is held";
    held = nullptr;

    Director::shared().replaceScene(sceneWithFrame("only-a.png"));
    stage.step();
    EXPECT_FALSE(aPixels.expired()) << "the new scene draws from a.plist again";
    Director::shared().replaceScene(sceneWithFrame("background.png"));
    stage.step();
    EXPECT_TRUE(aPixels.expired()) << "and the one after it does not";
}

}  // namespace
