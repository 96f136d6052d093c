// What stands at a resource's name is not always a file of the game's: a folder, a
// pipe, a device, a file far larger than any the game ships, a sheet that names no
// picture. Every reader refuses those before it allocates anything for them, and a
// sheet without a usable picture draws placeholders.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempFolder.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/ImageInfo.hpp"
#include "stage/resources/PlistFile.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/resources/TrueTypeMetrics.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

class HostileFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        ASSERT_EQ(::mkdir((root_ + "/folder").c_str(), 0755), 0);
        ASSERT_EQ(::mkfifo((root_ + "/pipe").c_str(), 0644), 0);
        ASSERT_EQ(::symlink("/dev/zero", (root_ + "/device").c_str()), 0);
        ASSERT_EQ(::symlink((root_ + "/nowhere").c_str(), (root_ + "/dangling").c_str()), 0);
        // Sparse: larger than any bound, nothing on disk.
        { std::ofstream(huge()) << ""; }
        ASSERT_EQ(::truncate(huge().c_str(), static_cast<off_t>(FileLimits::kFont + 1)), 0);
    }
    [[nodiscard]] std::string at(const char* name) const { return root_ + "/" + name; }
    [[nodiscard]] std::string huge() const { return root_ + "/huge"; }

    TempFolder folder_{"stage-hostile"};
    const std::string root_ = folder_.path();
};

constexpr const char* kHostile[] = {"folder", "pipe", "device", "dangling", "huge", "missing"};

TEST_F(HostileFiles, NoReaderTakesWhatIsNotAPlainFileWithinItsBound) {
    for (const char* name : kHostile) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_FALSE(FileSystem::readPlainFile(at(name), FileLimits::kFont, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(FileSystem::readPlainBytes(at(name), FileLimits::kImage));
        EXPECT_FALSE(readImageSize(at(name)));
        EXPECT_TRUE(readPlistFile(at(name)).asDict().empty());
        TrueTypeMetrics metrics;
        EXPECT_EQ(metrics.measure("Ab", at(name), 20), TrueTypeMetrics::measureFallback("Ab", 20));
    }
    // Within its bound a plain file reads whole; past it, it is refused unread.
    TempFolder::write(at("small"), "12345");
    EXPECT_EQ(FileSystem::readPlainFile(at("small"), 5), "12345");
    std::string why;
    EXPECT_FALSE(FileSystem::readPlainFile(at("small"), 4, &why));
    EXPECT_NE(why.find("more than"), std::string::npos) << why;
}

// A title sheet cut to nothing, or naming a folder (or nothing) as its picture.
TEST_F(HostileFiles, ASheetWithoutAUsablePictureDrawsPlaceholdersAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string frames =
        "<key>frames</key><dict><key>a.png</key><dict><key>w</key><integer>4</integer>"
        "<key>h</key><integer>4</integer></dict></dict>";
    const auto sheet = [&](const std::string& texture) {
        return "<plist><dict>" + frames + "<key>texture</key><string>" + texture + "</string></dict></plist>";
    };
    const Case cases[] = {{"empty.plist", ""},
                          {"cut.plist", "<plist><dict><key>frames</key><dict><key>a.p"},
                          {"folder.plist", sheet("folder")},
                          {"dot.plist", sheet(".")},
                          {"unnamed.plist", sheet("")}};
    for (const Case& c : cases) TempFolder::write(at(c.name), c.text);
    testkit::TestStage stage({1340, 640}, root_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.clearLog();
        Director::shared().spriteFrameCache().addSpriteFramesWithFile(c.name);
        Ref<Sprite> sprite = Sprite::createWithSpriteFrameName("a.png");
        ASSERT_NE(sprite.get(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size{}) << "a placeholder";
        stage.step();
        Director::shared().spriteFrameCache().removeSpriteFramesFromFile(c.name);
        int aboutTheSheet = 0;
        for (const std::string& line : stage.logLines())
            aboutTheSheet +=
                line.find(c.name) != std::string::npos || line.find("image") != std::string::npos;
        EXPECT_EQ(aboutTheSheet, 1) << ::testing::PrintToString(stage.logLines());
    }
}

}  // namespace
