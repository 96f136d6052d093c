/*
 * Checks how BridgeAnswer responds to the game's shell commands on the desktop: shares, links,
 * advertising and analytics. Commands come either through CommonInterface, after install(), or as
 * JSON passed straight to answer(). The seams replace the clipboard, browser and message box with
 * recorders, so tests assert on what was recorded, the score and the log. The last two tests call
 * the static address check and the real opener directly.
 */
#include "desktop/BridgeAnswer.hpp"

#include <string>
#include <vector>

#include "AppFixture.hpp"
#include "app/CommonInterface.hpp"
#include "app/ShellNotifications.hpp"

class BridgeAnswerTest : public AppFixture {
  protected:
    // seams() runs before `answer` exists, but the recorders its lambdas reach through `this` are
    // declared earlier and already constructed.
    BridgeAnswerTest() : answer(seams()) { answer.install(); }

    BridgeAnswer::Seams seams() {
        BridgeAnswer::Seams s;
        s.setClipboard = [this](const std::string& text) {
            clipboard.push_back(text);
            // Read at call time, so a test can make the clipboard fail after the fixture is built.
            // The attempted text is recorded either way.
            return clipboardWorks;
        };
        s.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        s.messageBox = [this](const std::string& text, const std::string& title) {
            // The title comes first here, which is why the expected boxes begin with "Share: ".
            boxes.push_back(title + ": " + text);
        };
        // Goes through the real notification, so a share changes the score and writes its log line
        // as it would from the shell.
        s.reportShareSuccess = [] { ShellNotifications::shareSuccess(0); };
        s.writablePath = [] { return std::string("/home/player/.knotwork/"); };
        return s;
    }

    std::vector<std::string> clipboard;
    std::vector<std::string> opened;
    std::vector<std::string> boxes;
    bool clipboardWorks = true;
    BridgeAnswer answer;
};

TEST_F(BridgeAnswerTest, ASharePutsTheTextOnTheClipboardSaysSoAndPays) {
    CommonInterface::weiboShare(false);
    // ASSERT stops the test here, before clipboard[0] could index an empty vector.
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(clipboard[0].find("share.png"), std::string::npos);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Share: The share text is on the clipboard: paste it anywhere.");
    // The score starts at 150, as the failed-clipboard test shows, so a successful share pays 5.
    EXPECT_EQ(config().getScore(), 155) << "reported like the shell's shareSuccess";
    EXPECT_TRUE(stage.logged("java call c++ shareSuccess(int value)...."));
}

TEST_F(BridgeAnswerTest, AHelpShareCarriesTheLevelAndTheScreenshotPath) {
    answer.answer(R"({"group":"share", "func":"qzone", "attr":{"isHelp":true, "levelTag":12}})");
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(
        clipboard[0],
        "I am stuck on level 12 of Knotwork. Can you help? Screenshot: /home/player/.knotwork/share.png");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("/home/player/.knotwork/share.png"), std::string::npos);

    // Switched on the same `answer` object: the language is looked up for each share, not fixed at
    // install().
    config().setIsLanguageChinese(true);
    answer.answer(R"({"group":"share", "func":"qzone", "attr":{"isHelp":true, "levelTag":7}})");
    EXPECT_EQ(clipboard.back(),
              "我卡在 Knotwork 第7关了，快来帮帮我！截图：/home/player/.knotwork/share.png");
}

TEST_F(BridgeAnswerTest, AFailedClipboardIsNoSuccess) {
    clipboardWorks = false;
    CommonInterface::qzoneShare(false);
    // No reward is paid, yet the player still gets a box saying that the copy failed.
    EXPECT_EQ(config().getScore(), 150);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Share: The share text could not be put on the clipboard.");
}

TEST_F(BridgeAnswerTest, LinksOpenOnlyWebAddresses) {
    CommonInterface::feedback();
    CommonInterface::commentUs();
    CommonInterface::goMoreGameAddress();
    // The text holds name|address pairs, and goMoreVresion(i) takes pair i, counted from 0.
    config().setMoreVersion(
        "ok|https://b.example/x?a=1&b=2|file|file:///etc/passwd|js|javascript:alert(1)|"
        "spaced|https://a.example/ ; rm -rf ~|opt|--help|plain|HTTP://C.EXAMPLE");
    // Only pairs 0 and 5 may open. Pairs 1 and 2 have other schemes, 3 contains spaces, and 4 has
    // no scheme and looks like a command-line option.
    for (int i = 0; i < 6; ++i) CommonInterface::goMoreVresion(i);
    // Comparing the whole list also fixes the order and shows that addresses pass through
    // unaltered, upper case and `&` included.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://knotwork.example/feedback", "https://knotwork.example/rate",
                                        "https://knotwork.example/games", "https://b.example/x?a=1&b=2",
                                        "HTTP://C.EXAMPLE"}));
    EXPECT_TRUE(
        stage.logged("desktop: forward: not an http or https address, not opened: file:///etc/passwd"));
}

// The scheme is http or https in any letter case, a host must follow the slashes, and spaces or
// line breaks are refused anywhere, even at the ends. Quotes in the query are allowed.
TEST_F(BridgeAnswerTest, WebAddressRule) {
    for (const char* good : {"http://a.example", "https://a.example/path?q=\"x\"", "HtTpS://a.example:8080/"})
        EXPECT_TRUE(BridgeAnswer::isWebAddress(good)) << good;
    for (const char* bad : {"", "https://", "https:///path", "ftp://a.example", "mailto:x@a.example",
                            "https://a b", "https://a.example/\n", "//a.example", " https://a.example"})
        EXPECT_FALSE(BridgeAnswer::isWebAddress(bad)) << bad;
}

TEST_F(BridgeAnswerTest, AdvertisingAndAnalyticsAreOnlyLogged) {
    CommonInterface::adScreenShow();
    CommonInterface::statisticalPassLevel();
    // Malformed input must end as a log line without reaching any seam.
    answer.answer("not json");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(clipboard.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(stage.logged("desktop: no advertising here, ad/openAdFullScreen ignored"));
    EXPECT_TRUE(stage.logged("desktop: no analytics here, umeng/pass ignored"));
    EXPECT_TRUE(stage.logged("desktop: not a command, ignored: not json"));
}

TEST(BridgeAnswerOpener, StartsTheOpenerWithoutAShell) {
    // A missing opener is reported, not run through a shell that would interpret the url.
    const char* path = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = path ? path : "";
    setenv("PATH", "/nonexistent", 1);
    // EXPECT rather than ASSERT, so a failure still reaches the line that restores PATH for later
    // tests in this process.
    EXPECT_FALSE(BridgeAnswer::openInBrowser("https://a.example/$(touch /tmp/x)"));
    setenv("PATH", saved.c_str(), 1);
}
