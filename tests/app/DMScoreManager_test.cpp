/*
 * Feeds running totals to the score manager and checks what each one is worth in coins. A report
 * is credited with its distance above the stored total, which then moves up to it; lower or equal
 * totals change nothing. The first credit also removes the ads and shows one message box. The new
 * player's 150 coins are the base of the sums below.
 */
#include "app/DMScoreManager.hpp"

#include <climits>

#include "AppFixture.hpp"

class DMScoreManagerTest : public AppFixture {
  protected:
    static void report(int total) { DMScoreManager::shareDMScoreManager()->updata(total); }
    std::size_t boxes() { return stage.platform().messageBoxes().size(); }
};

TEST_F(DMScoreManagerTest, EachPointIsCreditedOnceAndTheFirstCreditRemovesAds) {
    ASSERT_EQ(config().getScore(), 150);

    report(30);
    EXPECT_EQ(config().getScore(), 180);
    EXPECT_TRUE(config().getIsRemoveAD());
    EXPECT_TRUE(store.getBoolForKey("key_RemoveAD", false));
    ASSERT_EQ(boxes(), 1u);
    EXPECT_EQ(stage.platform().messageBoxes()[0].title, "嘟嘟嘟，好消息！好消息！");
    EXPECT_EQ(stage.platform().messageBoxes()[0].text,
              "送了金币还移除了烦人的广告！继续做任务还能获取更多金币哦");
    EXPECT_EQ(store.getIntegerForKey("key_DMScore", 0), 30);

    report(30);
    EXPECT_EQ(config().getScore(), 180) << "the same total again is nothing new";

    // Worth 45 - 30 = 15 coins, so 180 becomes 195.
    report(45);
    EXPECT_EQ(config().getScore(), 195);
    EXPECT_EQ(boxes(), 1u) << "no second message box";
    EXPECT_EQ(config().getDMScore(), 45);
}

TEST_F(DMScoreManagerTest, ATotalThatGoesDownCreditsNothingUntilItPassesTheStoredOne) {
    report(40);
    report(10);
    EXPECT_EQ(config().getScore(), 190);
    EXPECT_EQ(config().getDMScore(), 40) << "the stored total stays";
    // Measured against the stored 40 and not the last report of 10, so it brings 1 coin and not
    // 31.
    report(41);
    EXPECT_EQ(config().getScore(), 191);
}

TEST_F(DMScoreManagerTest, AdsAlreadyRemovedMeansNoMessageBox) {
    config().setIsRemoveAD(true);
    report(20);
    EXPECT_EQ(config().getScore(), 170);
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(DMScoreManagerTest, ExtremeTotalsKeepTheStateConsistent) {
    report(-5);
    report(0);
    EXPECT_EQ(config().getScore(), 150);
    EXPECT_EQ(store.getIntegerForKey("key_DMScore", 0), 0);

    store.setIntegerForKey("key_DMScore", INT_MIN + 1);  // a tampered store
    // The distance is INT_MAX - (INT_MIN + 1) = 4294967294, more than an int holds. The coins have
    // to stop at INT_MAX instead of wrapping round.
    report(INT_MAX);
    EXPECT_EQ(config().getScore(), INT_MAX);
    EXPECT_EQ(config().getDMScore(), INT_MAX);
    report(INT_MAX);
    EXPECT_EQ(config().getScore(), INT_MAX);
}

// Credit, gift and the new total reach the disk in one save: there is no moment at
// which a kill keeps the coins but not the total, so no report is credited twice.
TEST_F(DMScoreManagerTest, ACreditIsOneSave) {
    ASSERT_EQ(config().getScore(), 150);
    // Taken after the first use of config, so saves made while setting up are not counted.
    const int before = store.flushCount();
    report(30);
    EXPECT_EQ(store.flushCount(), before + 1);
    EXPECT_FALSE(store.hasUnflushedChanges());
    EXPECT_EQ(store.getIntegerForKey("key_DMScore", 0), 30);
    EXPECT_TRUE(store.getBoolForKey("key_RemoveAD", false));

    // The new config knows just what the store kept, so this shows that the total of 30 survived:
    // 30 - 30 credits nothing.
    relaunchConfig();
    report(30);
    EXPECT_EQ(config().getScore(), 180) << "the same total after a restart is nothing new";
}
