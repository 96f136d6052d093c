/*
 * Calls the static functions through which the shell reports to the game, and checks for each the
 * log line and the effect on config or store. The score calls all work on one running balance that
 * starts at 150, so the expected sums depend on the order of the calls. Null, oversized and
 * malformed input must leave the balance and the list in a defined state.
 */
#include "app/ShellNotifications.hpp"

#include <climits>
#include <string>

#include "AppFixture.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/String.hpp"

class ShellNotificationsTest : public AppFixture {};

TEST_F(ShellNotificationsTest, EachNotificationLogsAndTakesEffect) {
    ShellNotifications::addScore(50);
    EXPECT_TRUE(stage.logged("java call c++ addScore(int value)...."));
    EXPECT_EQ(config().getScore(), 200);

    // The argument is 0, yet the balance rises by 5, from 200 to 205.
    ShellNotifications::shareSuccess(0);
    EXPECT_TRUE(stage.logged("java call c++ shareSuccess(int value)...."));
    EXPECT_EQ(config().getScore(), 205);

    // The value is added to the balance rather than replacing it: 205 + 10 = 215.
    ShellNotifications::domoUpdateScore(10);
    EXPECT_TRUE(stage.logged("java call c++...."));
    EXPECT_EQ(config().getScore(), 215);

    // Cleared first, so that the stored true can only come from the call, which sets it even with
    // an argument of 0.
    config().setIsRemoveAD(false);
    ShellNotifications::removeAd(0);
    EXPECT_TRUE(stage.logged("java call c++ removeAd(int value)...."));
    EXPECT_TRUE(store.getBoolForKey("key_RemoveAD", false));

    // Any non-zero value such as 3 must count as true, not just 1.
    ShellNotifications::setIsHidden(3);
    EXPECT_TRUE(stage.logged("java call c++ setIsHidden(jint a)...."));
    EXPECT_TRUE(config().getIsHidden());
    ShellNotifications::setIsHidden(0);
    EXPECT_FALSE(config().getIsHidden());
    EXPECT_FALSE(store.hasKey("isHidden")) << "in memory only";

    ShellNotifications::setIsShowGameKey(1);
    EXPECT_TRUE(store.getBoolForKey("key_is_ShowGameKey", false));
    ShellNotifications::setIsShowGameKey(0);
    // The default is the opposite of the expected value, so a missing key would fail the check.
    EXPECT_FALSE(store.getBoolForKey("key_is_ShowGameKey", true));

    ShellNotifications::addMoreVersion("Game A|https://a.example");
    EXPECT_TRUE(stage.logged("java call c++ addMoreVersion(jstring jdata)...."));
    EXPECT_TRUE(stage.logged("从ueng处取到的数据：Game A|https://a.example"));
    ASSERT_EQ(config().getMoreVersion()->count(), 1u);
}

TEST_F(ShellNotificationsTest, NegativeAndHugeScoresAreAppliedWithoutOverflow) {
    ShellNotifications::addScore(-200);
    EXPECT_EQ(config().getScore(), -50);
    EXPECT_TRUE(stage.logged("addScore: the shell takes 200 coins"));
    EXPECT_EQ(store.getIntegerForKey("key_score", 0), -50);

    // The amount in the log is one more than INT_MAX, so it cannot be had by negating the argument
    // as an int.
    ShellNotifications::addScore(INT_MIN);
    EXPECT_EQ(config().getScore(), INT_MIN);
    EXPECT_TRUE(stage.logged("addScore: the shell takes 2147483648 coins"));
    // INT_MIN + INT_MAX is -1. The next call reaches 2147483646, and only the one after it runs
    // into the limit.
    ShellNotifications::addScore(INT_MAX);
    EXPECT_EQ(config().getScore(), -1);
    ShellNotifications::addScore(INT_MAX);
    ShellNotifications::addScore(INT_MAX);
    EXPECT_EQ(config().getScore(), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("key_score", 0), INT_MAX);
}

TEST_F(ShellNotificationsTest, BadMoreVersionTextsAddNothingOrRepairedRecords) {
    ShellNotifications::addMoreVersion(nullptr);
    EXPECT_TRUE(stage.logged("从ueng处取到的数据："));
    ShellNotifications::addMoreVersion("");
    ShellNotifications::addMoreVersion("null");
    EXPECT_EQ(config().getMoreVersion()->count(), 0u);

    // Too long for the list, so nothing is added. The log shows the first 1024 bytes and gives the
    // full size.
    const std::string longText(200'000, 'x');
    ShellNotifications::addMoreVersion(longText.c_str());
    EXPECT_TRUE(stage.logged("从ueng处取到的数据：" + std::string(1024, 'x') + "… (200000 bytes in all)"));
    EXPECT_EQ(config().getMoreVersion()->count(), 0u);

    // C0 AF is an overlong form that UTF-8 forbids. Each byte is replaced on its own, and the
    // record is still added.
    ShellNotifications::addMoreVersion("\xc0\xafname|https://x.example");
    ASSERT_EQ(config().getMoreVersion()->count(), 1u);
    const auto* record = dynamic_cast<stage::Dictionary*>(config().getMoreVersion()->objectAtIndex(0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->objectForKeyAs<stage::String>("name")->getString(), "\xEF\xBF\xBD\xEF\xBF\xBDname");
}
