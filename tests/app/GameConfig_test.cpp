/*
 * Pins down how GameConfig keeps the coin balance, counters, flags and parsed lists. The tests act
 * through config(), then look into store for what was saved, or call relaunchConfig() for a new
 * config over the same store, which stands in for a process restart. Saved settings must survive
 * that step, while in-memory members fall back to their defaults. An empty store starts a player
 * at 150 coins, the base of the sums below. List texts are read back through recordsOf, which
 * turns the parsed objects into comparable pairs.
 */
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.hpp"
#include "app/GameEvents.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/String.hpp"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

Records recordsOf(const stage::Array* list) {
    Records out;
    for (stage::Object* o : *list) {
        const auto* record = dynamic_cast<stage::Dictionary*>(o);
        EXPECT_NE(record, nullptr);
        // EXPECT_NE reports a failure but does not return, so an object of the wrong type has to
        // be skipped before it is dereferenced.
        if (!record) continue;
        EXPECT_EQ(record->count(), 2u);
        const auto* name = record->objectForKeyAs<stage::String>("name");
        const auto* url = record->objectForKeyAs<stage::String>("url");
        out.emplace_back(name ? name->getString() : "<none>", url ? url->getString() : "<none>");
    }
    return out;
}

}  // namespace

class GameConfigTest : public AppFixture {};

TEST_F(GameConfigTest, FirstStartGivesAndStoresTheStartingCoins) {
    EXPECT_EQ(config().getScore(), 150);
    EXPECT_EQ(store.getIntegerForKey("key_score", 0), 150);
    EXPECT_FALSE(store.hasUnflushedChanges());

    config().addScore(-30);
    EXPECT_EQ(relaunchConfig().getScore(), 120) << "a second start keeps the stored balance";
}

TEST_F(GameConfigTest, StoredBalanceOfTheSentinelCountsAsAbsent) {
    // A stored -999 reads as no balance at all, so the start gives 150 coins and saves them over
    // it.
    store.setIntegerForKey("key_score", -999);
    EXPECT_EQ(relaunchConfig().getScore(), 150);
    EXPECT_EQ(store.getIntegerForKey("key_score", 0), 150);

    // One above the sentinel: the match is on -999 exactly, not on a range of low values.
    store.setIntegerForKey("key_score", -998);
    EXPECT_EQ(relaunchConfig().getScore(), -998) << "any other negative balance is used as it is";
}

TEST_F(GameConfigTest, AddScoreNeverClampsAndCountsTheChange) {
    config().setScore(39);
    // Clearing the tally after setScore leaves just the two addScore calls in it: -40 + 10 = -30.
    config().setScoreChange(0);
    EXPECT_EQ(config().addScore(-40), -1);
    EXPECT_EQ(store.getIntegerForKey("key_score", 0), -1);
    EXPECT_EQ(config().addScore(10), 9);
    EXPECT_EQ(config().getScoreChange(), -30);
}

TEST_F(GameConfigTest, AddScoreStopsAtTheEndsOfTheIntRange) {
    // 2147483642 + 2147483647 does not fit an int, and plain int addition would be undefined
    // behaviour, so the sum must be limited before it is stored.
    config().setScore(INT_MAX - 5);
    EXPECT_EQ(config().addScore(INT_MAX), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("key_score", 0), INT_MAX);
    EXPECT_TRUE(stage.logged(
        "addScore: 2147483642 +2147483647 leaves the int range; the balance stops at 2147483647"));

    config().setScore(INT_MIN + 1);
    EXPECT_EQ(config().addScore(-10), INT_MIN);
}

// The score events are a ledger: at the int limits each carries what was applied.
TEST_F(GameConfigTest, TheScoreEventsAddUpToTheBalanceAtTheLimitsToo) {
    // Keeps each score event as a pair of new balance and delta, in the order they arrive.
    struct Ledger : GameEvents {
        void score(int value, int delta) override { entries.emplace_back(value, delta); }
        std::vector<std::pair<int, int>> entries;
    } ledger;
    // Set before the ledger is installed, so this change leaves no entry.
    config().setScore(INT_MAX - 5);
    GameEvents* old = setGameEvents(&ledger);
    config().addScore(10);
    config().addScore(-3);
    config().setScore(INT_MIN + 2);
    config().addScore(INT_MIN);
    // The ledger is a local object: the old receiver must be back before it goes out of scope, or
    // later events would reach a dead pointer.
    setGameEvents(old);
    // Adding 10 at INT_MAX - 5 applies only 5, and adding INT_MIN at INT_MIN + 2 applies only -2.
    // The setScore between them moves the balance by -4294967290, which no int can hold, so its
    // delta stops at INT_MIN.
    const std::vector<std::pair<int, int>> expected = {
        {INT_MAX, 5}, {INT_MAX - 3, -3}, {INT_MIN + 2, INT_MIN}, {INT_MIN, -2}};
    EXPECT_EQ(ledger.entries, expected);
}

TEST_F(GameConfigTest, EveryFailedLevelCountsOneDown) {
    // The counter runs downwards from 0, so three failures read as -3, before and after a restart.
    for (int i = 0; i < 3; ++i) config().failureAgain();
    EXPECT_EQ(config().getFailureTimes(), -3);
    EXPECT_EQ(relaunchConfig().getFailureTimes(), -3);
}

TEST_F(GameConfigTest, PersistedSettersAreFlushedBeforeTheyReturn) {
    // One row per persisted change: the key it writes, the call itself, and a check run on a
    // config rebuilt from the store.
    struct Case {
        const char* key;
        std::function<void(GameConfig&)> set;
        std::function<bool(GameConfig&)> reloaded;
    };
    const std::vector<Case> cases = {
        {"key_score", [](GameConfig& c) { c.setScore(77); },
         [](GameConfig& c) { return c.getScore() == 77; }},
        {"failureTimes", [](GameConfig& c) { c.setFailureTimes(-4); },
         [](GameConfig& c) { return c.getFailureTimes() == -4; }},
        {"key_b_effect", [](GameConfig& c) { c.setIsMute4Effect(true); },
         [](GameConfig& c) { return c.getIsMute4Effect(); }},
        {"key_b_background_music", [](GameConfig& c) { c.setIsMute4BackgroundMusic(true); },
         [](GameConfig& c) { return c.getIsMute4BackgroundMusic(); }},
        {"key_RemoveAD", [](GameConfig& c) { c.setIsRemoveAD(true); },
         [](GameConfig& c) { return c.getIsRemoveAD(); }},
        {"key_CommentFinish", [](GameConfig& c) { c.setIsCommentFinish(true); },
         [](GameConfig& c) { return c.getIsCommentFinish(); }},
        {"key_DownloadFinishNewGame", [](GameConfig& c) { c.setIsDownloadFinishNewGame(true); },
         [](GameConfig& c) { return c.getIsDownloadFinishNewGame(); }},
        {"key_is_ShowGameKey", [](GameConfig& c) { c.setIsShowGameKey(true); },
         [](GameConfig& c) { return c.getIsShowGameKey(); }},
        {"key_DMScore", [](GameConfig& c) { c.setDMScore(45); },
         [](GameConfig& c) { return c.getDMScore() == 45; }},
        {"key_score", [](GameConfig& c) { c.addScore(5); },
         [](GameConfig& c) { return c.getScore() == 155; }},
        {"failureTimes", [](GameConfig& c) { c.failureAgain(); },
         [](GameConfig& c) { return c.getFailureTimes() == -1; }},
    };
    for (const Case& c : cases) {
        store.reset();
        GameConfig& fresh = relaunchConfig();
        // Counted after the relaunch, because a first start on the emptied store saves the
        // starting coins; those flushes must not be credited to the setter.
        const int flushes = store.flushCount();
        c.set(fresh);
        EXPECT_TRUE(store.hasKey(c.key)) << c.key;
        EXPECT_FALSE(store.hasUnflushedChanges()) << c.key;
        EXPECT_GT(store.flushCount(), flushes) << c.key;
        EXPECT_TRUE(c.reloaded(relaunchConfig())) << c.key;
    }
}

TEST_F(GameConfigTest, InMemoryMembersStartAfreshAtEveryLaunch) {
    config().setIsHidden(true);
    config().setIsPause(true);
    config().setIsCommentLink(true);
    config().setIsPass(true);
    config().setMoreVersion("a|b");
    // The store is the same, yet the flags come back false and the list empty.
    GameConfig& again = relaunchConfig();
    EXPECT_FALSE(again.getIsHidden());
    EXPECT_FALSE(again.getIsPause());
    EXPECT_FALSE(again.getIsCommentLink());
    EXPECT_FALSE(again.getIsPass());
    EXPECT_EQ(again.getMoreVersion()->count(), 0u);
}

TEST_F(GameConfigTest, IsBeginReadsTheLastLevelWithDefaultZero) {
    // A missing key counts as level 0. The answer turns between 2 and 3, and follows the store at
    // each call without a relaunch.
    EXPECT_TRUE(config().isBegin());
    store.setIntegerForKey("key_last_level", 2);
    EXPECT_TRUE(config().isBegin());
    store.setIntegerForKey("key_last_level", 3);
    EXPECT_FALSE(config().isBegin());
}

TEST_F(GameConfigTest, ListTextParser) {
    struct Case {
        const char* text;
        Records records;
    };
    // Pieces between separators are taken in turn as name and url, with an empty url if the count
    // is odd. "a||" has three pieces, "a", "" and "", giving {"a", ""} and {"", ""}. Spaces and
    // %7C stay as written.
    const std::vector<Case> cases = {
        {"Game A|link-a|Game B|link-b", {{"Game A", "link-a"}, {"Game B", "link-b"}}},
        {"a|b|c|d", {{"a", "b"}, {"c", "d"}}},
        {"a|b|c", {{"a", "b"}, {"c", ""}}},
        {"a", {{"a", ""}}},
        {"|x", {{"", "x"}}},
        {"a||", {{"a", ""}, {"", ""}}},
        {" spaced | kept ", {{" spaced ", " kept "}}},
        {"游戏|https://例子.example/?q=%7C", {{"游戏", "https://例子.example/?q=%7C"}}},
        {"", {}},
        {"null", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        // List texts append, so each case needs a config whose lists are still empty.
        GameConfig& fresh = relaunchConfig();
        fresh.setMoreVersion(c.text);
        EXPECT_EQ(recordsOf(fresh.getMoreVersion()), c.records) << (c.text ? c.text : "(null)");
        fresh.setShowGameKeyText(c.text);
        EXPECT_EQ(recordsOf(fresh.getShowGameKeyText()), c.records) << (c.text ? c.text : "(null)");
    }
}

TEST_F(GameConfigTest, ListTextsAppendToWhatTheListHolds) {
    config().setMoreVersion("a|1");
    config().setMoreVersion("a|1");
    EXPECT_EQ(recordsOf(config().getMoreVersion()), (Records{{"a", "1"}, {"a", "1"}}));
    EXPECT_EQ(config().getShowGameKeyText()->count(), 0u) << "the two lists are separate";
}

TEST_F(GameConfigTest, BadListTextsAreLoggedAndLeaveTheListConsistent) {
    config().setMoreVersion("first|1");

    // The setter is overloaded for text and for an array, so a bare nullptr would be ambiguous.
    config().setMoreVersion(static_cast<const char*>(nullptr));
    EXPECT_TRUE(stage.logged("more-versions list: no text from the platform, nothing added"));
    config().setMoreVersion("");
    EXPECT_TRUE(stage.logged("more-versions list: empty text, nothing added"));

    // Each repeat is 24 bytes, so the loop ends after 2731 of them at 65544 bytes, just past the
    // limit. Such a text is refused whole, not cut.
    std::string huge;
    while (huge.size() <= GameConfig::kMaxListText) huge += "name|https://x.example/|";
    config().setMoreVersion(huge.c_str());
    EXPECT_TRUE(stage.logged("more-versions list: text of " + std::to_string(huge.size()) +
                             " bytes is longer than the 65536 allowed, nothing added"));
    EXPECT_EQ(recordsOf(config().getMoreVersion()), (Records{{"first", "1"}}));

    // Unlike the refused texts above, this one is repaired and added: each of the three bad bytes
    // becomes one U+FFFD.
    config().setMoreVersion("bad\xff\xfename|https://ok.example/\xc3");
    EXPECT_EQ(
        recordsOf(config().getMoreVersion()),
        (Records{{"first", "1"}, {"bad\xEF\xBF\xBD\xEF\xBF\xBDname", "https://ok.example/\xEF\xBF\xBD"}}));
    EXPECT_TRUE(
        stage.logged("more-versions list: text is not valid UTF-8, bad bytes replaced: "
                     "bad\xEF\xBF\xBD\xEF\xBF\xBDname|https://ok.example/\xEF\xBF\xBD"));
}

TEST_F(GameConfigTest, ALongButAllowedListIsReadWhole) {
    std::string text;
    // About 21 KB, well within the limit. Every pair ends in a separator, so splitting gives 4001
    // pieces and the last, empty one opens record 2000.
    for (int i = 0; i < 2000; ++i) text += "n" + std::to_string(i) + "|u" + std::to_string(i) + "|";
    config().setMoreVersion(text.c_str());
    const Records records = recordsOf(config().getMoreVersion());
    ASSERT_EQ(records.size(), 2001u) << "the trailing separator leaves one empty name";
    EXPECT_EQ(records[1999], (std::pair<std::string, std::string>{"n1999", "u1999"}));
    EXPECT_EQ(records[2000], (std::pair<std::string, std::string>{"", ""}));
}

TEST_F(GameConfigTest, SettingTheSameArrayAgainKeepsItsReferenceCount) {
    stage::Array* list = config().getMoreVersion();
    const auto before = list->retainCount();
    // The config holds one reference to its list. Given that same list, it must come out even: one
    // count too few could free a list in use, one too many would leak it.
    config().setMoreVersion(list);
    EXPECT_EQ(list->retainCount(), before);

    // The Ref keeps the array alive after the config drops it, so its count can still be read.
    stage::Ref<stage::Array> other = stage::Array::create();
    const auto otherBefore = other->retainCount();
    config().setAdWallMes(other);
    EXPECT_EQ(other->retainCount(), otherBefore + 1);
    config().setAdWallMes(stage::Array::create());
    EXPECT_EQ(other->retainCount(), otherBefore) << "the old array is let go";
}

TEST_F(GameConfigTest, AListTextAfterANullArrayStartsANewList) {
    // With the array gone there is nothing to append to, so the next text has to create a list
    // first.
    config().setMoreVersion(static_cast<stage::Array*>(nullptr));
    config().setShowGameKeyText(static_cast<stage::Array*>(nullptr));
    config().setMoreVersion("Game A|link-a");
    config().setShowGameKeyText("Key|link-k");
    // recordsOf dereferences its argument, so a null list must end the test here.
    ASSERT_NE(config().getMoreVersion(), nullptr);
    ASSERT_NE(config().getShowGameKeyText(), nullptr);
    EXPECT_EQ(recordsOf(config().getMoreVersion()), (Records{{"Game A", "link-a"}}));
    EXPECT_EQ(recordsOf(config().getShowGameKeyText()), (Records{{"Key", "link-k"}}));
}
