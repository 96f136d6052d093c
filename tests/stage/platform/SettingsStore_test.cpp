/*
 * Writes settings to real files in a temporary folder and reads them back through new stores, then
 * covers the in-memory store and the shared one. A second FileSettingsStore on the same folder
 * plays the part of a restarted program: a file is loaded and judged when a store is constructed,
 * and new values reach the disk on flush(). The fixture captures the log, so the number of lines
 * logged is part of what the file tests check.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "CapturingSink.hpp"
#include "TempFolder.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/FileSettingsStore.hpp"
#include "stage/platform/MemorySettingsStore.hpp"
#include "stage/platform/SettingsStore.hpp"

using namespace stage;

namespace {

// F_OK asks whether the path resolves, not whether it can be read; a lookup that fails for another
// reason also counts as absent.
bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

class SettingsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test goes on to use
        // "/settings.ini" in the root folder.
        ASSERT_FALSE(dir_.empty()) << "no temporary folder";
        path_ = dir_ + "/settings.ini";
        old_ = setLogSink(&sink_);
    }
    // The sink is a member of the fixture, so the old one must be back before the fixture is
    // destroyed.
    void TearDown() override { setLogSink(old_); }

    // A good file holding a few keys.
    std::string goodFile() {
        // Uses its own file name, so that settings.ini stays absent for the caller.
        FileSettingsStore store(dir_ + "/", "good.ini");
        store.setIntegerForKey("key_score", 150);
        store.setBoolForKey("key_b_effect", true);
        // EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns a string.
        EXPECT_TRUE(store.flush());
        return TempFolder::read(store.path());
    }

    // Must be declared before dir_, which is initialised from it.
    TempFolder folder_{"stage-settings"};
    const std::string dir_ = folder_.path();
    std::string path_;
    CapturingSink sink_;
    LogSink* old_ = nullptr;
};

}  // namespace

TEST_F(SettingsFiles, ValuesSurviveARestart) {
    // Keys that could break a line-based "key=value" file: empty, holding the separator or a line
    // end, or already looking like a percent escape.
    const std::vector<std::string> oddKeys = {"",          "a=b",  "line\nbreak", "100%",
                                              "tab\there", "恭喜", "=\r\n%3D"};
    {
        // Named with a trailing slash here and without one below; both must lead to the same file.
        FileSettingsStore store(dir_ + "/");
        store.setIntegerForKey("key_score", -999);
        store.setIntegerForKey("key_current_level", 2147483647);
        // Written as a subtraction because 2147483648 does not fit in an int, so the smallest int
        // has no plain literal.
        store.setIntegerForKey("failureTimes", -2147483647 - 1);
        store.setBoolForKey("key_RemoveAD", true);
        store.setBoolForKey("key_b_effect", false);
        // The index is the value, so two keys that collapsed into one would show: the earlier
        // would read back the later one's number.
        for (std::size_t i = 0; i < oddKeys.size(); ++i)
            store.setIntegerForKey(oddKeys[i], static_cast<int>(i));
        ASSERT_TRUE(store.flush());
    }
    FileSettingsStore store(dir_);
    EXPECT_EQ(store.getIntegerForKey("key_score", 0), -999);
    EXPECT_EQ(store.getIntegerForKey("key_current_level", 0), 2147483647);
    EXPECT_EQ(store.getIntegerForKey("failureTimes", 0), -2147483647 - 1);
    // The defaults here are the opposite of the stored values, so a lost key cannot pass.
    EXPECT_TRUE(store.getBoolForKey("key_RemoveAD", false));
    EXPECT_FALSE(store.getBoolForKey("key_b_effect", true));
    for (std::size_t i = 0; i < oddKeys.size(); ++i)
        EXPECT_EQ(store.getIntegerForKey(oddKeys[i], -1), static_cast<int>(i)) << "key " << oddKeys[i];
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(SettingsFiles, AbsentKeysAndOtherTypesGiveTheDefault) {
    FileSettingsStore store(dir_);
    EXPECT_EQ(store.getIntegerForKey("key_score", -999), -999);
    EXPECT_TRUE(store.getBoolForKey("key_b_effect", true));
    store.setIntegerForKey("n", 1);
    store.setBoolForKey("b", true);
    // Converting 1 would give true, so false shows that the default was used; below, 7 rather than
    // 1 shows the same.
    EXPECT_FALSE(store.getBoolForKey("n", false)) << "an int read as a bool";
    EXPECT_EQ(store.getIntegerForKey("b", 7), 7) << "a bool read as an int";
    EXPECT_TRUE(sink_.lines.empty());
    EXPECT_FALSE(exists(path_)) << "nothing is written before a flush";
}

TEST_F(SettingsFiles, FlushCreatesAMissingFolder) {
    const std::string folder = dir_ + "/deep/er/";
    FileSettingsStore store(folder);
    store.setIntegerForKey("key_last_level", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(FileSettingsStore(folder).getIntegerForKey("key_last_level", 0), 3);
}

TEST_F(SettingsFiles, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    const std::string good = goodFile();
    std::string badSum = good;
    // 150 becomes 950, still a well-formed number, so the value itself gives no hint of damage.
    badSum[good.find("150")] = '9';
    std::string otherVersion = good;
    otherVersion.replace(0, good.find('\n'), "stage-settings 2");
    struct Case {
        const char* what;
        std::string text;
    };
    // The garbage needs its length of 10 because it holds zero bytes, and its literal is split
    // because "\x7fE" would take the E as another hex digit.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"garbage", std::string("\x7f"
                                "ELF\x02\x01\x01\0\0\0",
                                10)},
        {"checksum mismatch", badSum},
        {"unknown version", otherVersion},
        {"no checksum", "stage-settings 1\nkey_score=150\n"},
        {"cut before the end", good.substr(0, good.size() - 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The quotes close before the asterisk so that the shell expands it. Without this
        // clearing, the previous case's ".damaged" copy would push this one to a numbered name.
        std::system(("rm -f '" + dir_ + "'/settings.ini*").c_str());
        TempFolder::write(path_, c.text);
        sink_.lines.clear();
        FileSettingsStore store(dir_);
        EXPECT_EQ(store.getIntegerForKey("key_score", -999), -999);
        EXPECT_FALSE(store.getBoolForKey("key_b_effect", false));
        ASSERT_EQ(sink_.lines.size(), 1u);
        EXPECT_NE(sink_.lines[0].find(path_), std::string::npos) << sink_.lines[0];
        EXPECT_NE(sink_.lines[0].find(path_ + ".damaged"), std::string::npos) << sink_.lines[0];
        EXPECT_EQ(TempFolder::read(path_ + ".damaged"), c.text) << "the damaged bytes are kept as they were";
        EXPECT_FALSE(exists(path_));

        // The store stays usable after the damage: it writes a new good file, and neither that nor
        // reloading it adds a log line.
        store.setIntegerForKey("key_score", 150);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(FileSettingsStore(dir_).getIntegerForKey("key_score", 0), 150);
        EXPECT_EQ(sink_.lines.size(), 1u);
    }
}

TEST_F(SettingsFiles, EveryTruncationOfAGoodFileIsDetected) {
    const std::string good = goodFile();
    // Only the last line's end may go: the checksum line before it is whole.
    for (std::size_t length = 0; length + 1 < good.size(); ++length) {
        std::string error;
        EXPECT_FALSE(FileSettingsStore::parse(good.substr(0, length), &error)) << "cut at " << length;
    }
    std::string error;
    const auto whole = FileSettingsStore::parse(good, &error);
    ASSERT_TRUE(whole) << error;
    // With just the final newline gone the text still parses, and to the same values.
    EXPECT_EQ(FileSettingsStore::parse(good.substr(0, good.size() - 1), &error), whole) << error;
}

TEST_F(SettingsFiles, EarlierDamagedCopiesAreNotOverwritten) {
    for (const char* text : {"first", "second", "third"}) {
        TempFolder::write(path_, text);
        // Construction alone moves the file aside, which frees the name for the next round.
        FileSettingsStore store(dir_);
    }
    EXPECT_EQ(TempFolder::read(path_ + ".damaged"), "first");
    EXPECT_EQ(TempFolder::read(path_ + ".damaged.2"), "second");
    EXPECT_EQ(TempFolder::read(path_ + ".damaged.3"), "third");
    EXPECT_EQ(sink_.lines.size(), 3u);
}

TEST_F(SettingsFiles, FailedFlushKeepsTheValuesAndLogsOncePerRunOfFailures) {
    TempFolder::write(dir_ + "/plain-file", "x");
    // A regular file stands where a parent folder is needed, so creation fails even for root,
    // which a permission bit would not ensure.
    FileSettingsStore store(dir_ + "/plain-file/sub");  // a folder that cannot exist
    store.setIntegerForKey("key_score", 160);
    EXPECT_FALSE(store.flush());
    store.setIntegerForKey("key_score", 170);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("key_score", 0), 170);
    ASSERT_EQ(sink_.lines.size(), 1u);
    EXPECT_NE(sink_.lines[0].find("plain-file/sub/settings.ini"), std::string::npos) << sink_.lines[0];
}

// A child process sets two related values and flushes, over and over; the parent
// kills it with SIGKILL at random moments. Whatever the moment, the file must read
// back as a state the child wrote whole: the last one it reported as flushed, or
// the one it was flushing when it died.
TEST_F(SettingsFiles, KillingTheWriterAtAnyMomentLeavesTheLastOrThePreviousState) {
    std::mt19937 random(12345);
    int known = -1;  // the "n" the file held after the last round; -1 = no file yet
    int caughtMidWrite = 0;
    for (int round = 0; round < 200; ++round) {
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            FileSettingsStore store(dir_);
            // Carries on from the file: if it holds 41 the child starts at 42, and with no file at
            // 0.
            const int start = store.getIntegerForKey("n", -1) + 1;
            for (int i = start; i < start + 100000; ++i) {
                store.setIntegerForKey("n", i);
                // The fixed ratio ties the two values, so a file mixing two flushes would break
                // it.
                store.setIntegerForKey("n2", i * 3);
                // _exit skips the exit handlers and stdio buffers that the child inherited from
                // the test process.
                if (!store.flush()) ::_exit(2);
                // Reported after the flush, so a report cannot run ahead of the file.
                if (::write(reports[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
            ::_exit(0);
        }
        ::close(reports[1]);

        // Let the child report a few flushes, then kill it a random while later.
        const int wanted = static_cast<int>(random() % 4);
        int last = -1, got = 0;
        // The count is tested before read(), which would otherwise block for a report that is not
        // wanted.
        for (int value = 0; got < wanted && ::read(reports[0], &value, sizeof value) == sizeof value; ++got)
            last = value;
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 1500);
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit " << WEXITSTATUS(status);
        // Reports sent before the kill are still in the pipe. The loop ends because the child is
        // dead and the parent has closed its own write end, so read() returns 0.
        for (int value = 0; ::read(reports[0], &value, sizeof value) == sizeof value;) last = value;
        ::close(reports[0]);
        // A temporary file bearing the child's pid is left behind when the kill lands before the
        // write is complete.
        if (exists(path_ + ".tmp." + std::to_string(child))) ++caughtMidWrite;

        FileSettingsStore store(dir_);
        const int n = store.getIntegerForKey("n", -1);
        const int n2 = store.getIntegerForKey("n2", -1);
        // With no report this round, the file's state from the round before is the starting point.
        const int reported = last >= 0 ? last : known;
        // If 41 was reported, 42 is also right: the child may die after flushing 42 but before
        // reporting it.
        ASSERT_TRUE(n == reported || n == reported + 1)
            << "round " << round << ": file holds " << n << ", last reported " << reported;
        if (n >= 0) {
            ASSERT_EQ(n2, n * 3) << "round " << round << ": a mix of two states";
        } else {
            ASSERT_EQ(n2, -1);
        }
        ASSERT_TRUE(sink_.lines.empty()) << "round " << round << ": " << sink_.lines[0];
        known = n;
    }
    EXPECT_GT(known, 0);
    EXPECT_FALSE(exists(path_ + ".damaged"));
    EXPECT_GT(caughtMidWrite, 0) << "no kill landed inside a write; the test proved nothing";
}

TEST(SettingsStoreShared, IsInMemoryUntilTheHostInstallsAStore) {
    SettingsStore& builtIn = SettingsStore::shared();
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&builtIn), nullptr);
    MemorySettingsStore installed;
    SettingsStore::setShared(&installed);
    SettingsStore::shared().setIntegerForKey("key_score", 5);
    EXPECT_EQ(installed.getIntegerForKey("key_score", 0), 5);
    // Null brings back the built-in store; it must come before `installed` goes out of scope, or
    // the shared pointer would dangle.
    SettingsStore::setShared(nullptr);
    EXPECT_EQ(&SettingsStore::shared(), &builtIn);
}

TEST(MemorySettingsStore, TracksFlushesAndResets) {
    MemorySettingsStore store;
    store.setBoolForKey("key_b_effect", true);
    EXPECT_TRUE(store.hasUnflushedChanges());
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.hasUnflushedChanges());
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_TRUE(store.getBoolForKey("key_b_effect", false));
    // The in-memory store keeps the types apart as the file store does, so tests using it see the
    // same defaults.
    EXPECT_EQ(store.getIntegerForKey("key_b_effect", 4), 4) << "a bool read as an int";
    store.reset();
    EXPECT_FALSE(store.hasKey("key_b_effect"));
    EXPECT_EQ(store.flushCount(), 0);
}
