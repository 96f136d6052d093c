// What the settings file never does to the player's progress: replace a file it
// could not read, reset everything over one damaged byte, write through a planted
// link, swallow a huge file, or let two programs save over each other.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CapturingSink.hpp"
#include "TempFolder.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/FileSettingsStore.hpp"

using namespace stage;

namespace {

// access follows links, so a link that points nowhere counts as absent.
bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// Runs `body` in a child process that cannot read files it does not own (as root
// too: the child drops to "nobody"); the child's exit code is the result.
int asUnprivilegedChild(const std::function<int()>& body) {
    // The child gets a copy of the test's memory, so its exit code is all that comes back. It must
    // leave through _exit: a normal return would carry on with the test run and remove the
    // temporary folder the parent still uses.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            // The group has to change first, because after setuid the process no longer has the
            // right to change it. Code 90 marks a failed drop, apart from the small codes the
            // bodies return.
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(90);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and is reported as 99.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// Gives each test its own folder and captures the log. The settings file and its companions
// (.prev, .damaged, .tmp, .lock) all have names that start with path_.
class SettingsSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        path_ = dir_ + "/settings.ini";
        old_ = setLogSink(&sink_);
    }
    void TearDown() override { setLogSink(old_); }

    // Saves the given coins as one generation.
    void save(int coins) {
        // The store lives only for this call, so the next one loads from disk what this one wrote.
        // A failed ASSERT here leaves the helper but not the test that called it.
        FileSettingsStore store(dir_);
        store.setIntegerForKey("key_score", coins);
        ASSERT_TRUE(store.flush());
    }
    // No test saves -999, so getting it back means that no value was loaded.
    [[nodiscard]] int coinsOnDisk() { return FileSettingsStore(dir_).getIntegerForKey("key_score", -999); }

    TempFolder folder_{"stage-settings-safety"};
    const std::string dir_ = folder_.path();
    std::string path_;
    CapturingSink sink_;
    LogSink* old_ = nullptr;
};

TEST_F(SettingsSafety, AFileThatCannotBeReadIsNeverReplaced) {
    save(500);
    // mkdtemp makes a folder that only its owner may enter. It is opened to all below, so that
    // what stops another user is the mode of the file and not that of the folder.
    const std::string saved = TempFolder::read(path_);
    ::chmod(dir_.c_str(), 0777);
    ::chmod(path_.c_str(), 0600);  // the player's, unreadable to the child

    // Each step returns its own code, so the number in a failure tells which one went wrong.
    const int result = asUnprivilegedChild([&] {
        FileSettingsStore store(dir_);
        if (store.saveTrouble() != SaveTrouble::CannotRead) return 1;
        if (store.getIntegerForKey("key_score", 150) != 150) return 2;  // plays on from defaults
        store.setIntegerForKey("key_score", 160);
        if (store.flush()) return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TempFolder::read(path_), saved) << "the player's file is byte for byte what it was";
    EXPECT_FALSE(exists(path_ + ".damaged"));
}

TEST_F(SettingsSafety, SomethingElseWhereTheFileShouldBeIsLeftAloneToo) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Opening a pipe to read normally waits for a writer. A store that simply opened whatever
    // stands at the name would hang here.
    const Case cases[] = {
        {"a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }},
        {"a pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case put there, since mkdir and mkfifo both fail on a name already
        // in use.
        std::system(("rm -rf '" + path_ + "'").c_str());
        c.make(path_);
        FileSettingsStore store(dir_);
        EXPECT_EQ(store.saveTrouble(), SaveTrouble::CannotRead);
        store.setIntegerForKey("key_score", 160);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(exists(path_ + ".damaged"));
    }
}

TEST_F(SettingsSafety, AFolderThatCannotBeWrittenIsToldOnceAndSavingResumesWhenItCan) {
    // No folder can be made below a plain file, not even by root, whom permission bits would not
    // stop.
    const std::string blocker = dir_ + "/data";
    TempFolder::write(blocker, "x");  // a file where the data folder should be
    std::vector<SaveTrouble> told;
    FileSettingsStore store(blocker + "/game");
    store.setTroubleListener([&](SaveTrouble t) { told.push_back(t); });
    // Three saves fail, yet the listener must hear of the trouble once.
    for (int coins : {160, 170, 180}) {
        store.setIntegerForKey("key_score", coins);
        EXPECT_FALSE(store.flush());
    }
    EXPECT_EQ(store.saveTrouble(), SaveTrouble::CannotWrite);
    ::unlink(blocker.c_str());
    store.setIntegerForKey("key_score", 190);
    EXPECT_TRUE(store.flush());
    // The listener is called when the state changes: once when saving first fails and once when it
    // works again. The same store recovers, without being made anew.
    EXPECT_EQ(told, (std::vector<SaveTrouble>{SaveTrouble::CannotWrite, SaveTrouble::None}));
    EXPECT_EQ(FileSettingsStore(blocker + "/game").getIntegerForKey("key_score", 0), 190);
}

TEST_F(SettingsSafety, OneDamagedByteCostsOnlyTheLastChange) {
    save(150);
    save(160);  // the previous generation now holds 150
    const std::string good = TempFolder::read(path_);
    // Damages each position in turn, so the text, the line ends and the checksum are all covered.
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Frees the .damaged name, so that the copy checked below is the one from this round and
        // not an older one.
        std::system(("rm -f '" + path_ + "'.damaged* '" + path_ + "'.tmp").c_str());
        std::string bad = good;
        // Flips a single bit, so the byte is sure to differ from the good one.
        bad[at] = static_cast<char>(bad[at] ^ 0x20);
        // The current file now holds the damaged text. The hard link made next gives the previous
        // generation a second name, so its contents survive whatever the load does with the first.
        TempFolder::write(path_, bad);
        ::link((dir_ + "/settings.ini.prev").c_str(), (dir_ + "/keep").c_str());
        // 150 is the generation before; 160 was in the damaged file.
        ASSERT_EQ(coinsOnDisk(), 150) << "byte " << at;
        EXPECT_EQ(TempFolder::read(path_ + ".damaged"), bad);
        // Put the previous generation back for the next byte.
        ::rename((dir_ + "/keep").c_str(), (dir_ + "/settings.ini.prev").c_str());
    }
}

TEST_F(SettingsSafety, OnlyWhenBothGenerationsAreDamagedDoesItStartFromDefaults) {
    save(150);
    save(160);
    TempFolder::write(path_, "garbage");
    TempFolder::write(path_ + ".prev", "more garbage");
    EXPECT_EQ(coinsOnDisk(), -999);
    // Each damaged generation is set aside under its own name with its bytes unchanged.
    EXPECT_EQ(TempFolder::read(path_ + ".damaged"), "garbage");
    EXPECT_EQ(TempFolder::read(path_ + ".prev.damaged"), "more garbage");
}

TEST_F(SettingsSafety, AHundredDamagedCopiesAreKeptAndTheNextIsSaidNotToBe) {
    TempFolder::write(path_ + ".damaged", "1");
    // The first copy has no number and the rest run from 2 to 100, which makes exactly one
    // hundred.
    for (int n = 2; n <= 100; ++n)
        TempFolder::write(path_ + ".damaged." + std::to_string(n), std::to_string(n));
    TempFolder::write(path_, "the hundred and first");
    EXPECT_EQ(coinsOnDisk(), -999);
    EXPECT_EQ(TempFolder::read(path_ + ".damaged"), "1");
    // The first and the last copy are unchanged: a full set is not overwritten to make room for a
    // new one.
    EXPECT_EQ(TempFolder::read(path_ + ".damaged.100"), "100");
    EXPECT_FALSE(exists(path_ + ".damaged.101"));
    ASSERT_FALSE(sink_.lines.empty());
    EXPECT_NE(sink_.lines.back().find("not kept"), std::string::npos) << sink_.lines.back();
}

TEST_F(SettingsSafety, ALinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
    // A second folder, so that the link's target lies outside the one the store works in.
    TempFolder outside{"stage-settings-outside"};
    const std::string target = outside.path() + "/precious";
    TempFolder::write(target, "not the game's");
    ::symlink(target.c_str(), (path_ + ".tmp").c_str());
    // Should the first link still be there after the store has started, the second symlink call
    // fails and the first link serves the test instead.
    FileSettingsStore store(dir_);                        // a store that starts while the link is there...
    ::symlink(target.c_str(), (path_ + ".tmp").c_str());  // ...and one planted after it started
    store.setIntegerForKey("key_score", 170);
    // The save has to succeed as well: refusing to write would also spare the target, but would
    // lose the coins.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(TempFolder::read(target), "not the game's");
    EXPECT_EQ(coinsOnDisk(), 170);
}

TEST_F(SettingsSafety, AHugeFileIsRefusedUnreadAndABadValueIsNamedWithItsKey) {
    {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // The LL matters: 4 << 30 is 4294967296, which does not fit in an int of 32 bits.
        ASSERT_EQ(::ftruncate(fd, 4LL << 30), 0);  // 4 GiB, sparse
        ::close(fd);
    }
    EXPECT_EQ(coinsOnDisk(), -999);
    ASSERT_FALSE(sink_.lines.empty());
    EXPECT_NE(sink_.lines.back().find("larger than"), std::string::npos) << sink_.lines.back();
    // The star stands outside the quotes so that the shell expands it, and every file whose name
    // starts with path_ goes.
    std::system(("rm -f '" + path_ + "'*").c_str());

    FileSettingsStore::Entries entries{{"key_score", "12abc"}, {"key_b_effect", "maybe"}};
    // serialize gives the bad values a valid file around them, so the load succeeds and each value
    // is judged only when it is asked for.
    TempFolder::write(path_, FileSettingsStore::serialize(entries));
    sink_.lines.clear();
    FileSettingsStore store(dir_);
    // The default comes back for a number with letters after it. The order of these two reads is
    // the order of the two log lines below.
    EXPECT_EQ(store.getIntegerForKey("key_score", 150), 150);
    EXPECT_TRUE(store.getBoolForKey("key_b_effect", true));
    ASSERT_EQ(sink_.lines.size(), 2u);
    EXPECT_NE(sink_.lines[0].find("key_score"), std::string::npos);
    EXPECT_NE(sink_.lines[0].find("12abc"), std::string::npos);
    EXPECT_NE(sink_.lines[1].find("key_b_effect"), std::string::npos);
}

TEST_F(SettingsSafety, ASecondProgramOnTheSameFolderSavesNothingUntilTheFirstHasGone) {
    save(150);
    // Two pipes keep the processes in step: over ready the child reports that it has saved, and
    // over done the parent lets it go.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        // Made after the fork, so the folder is held by the child and not by the parent.
        FileSettingsStore store(dir_);
        store.setIntegerForKey("key_score", 200);
        const char ok = store.flush() ? 'y' : 'n';
        (void)::write(ready[1], &ok, 1);
        // The child waits here with its store still open, which keeps the folder in use while the
        // parent tries to save.
        char wait = 0;
        (void)::read(done[0], &wait, 1);
        ::_exit(0);
    }
    char ok = 0;
    // Waits until the child has saved. Without this the parent's store could be the first to take
    // the folder.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    FileSettingsStore second(dir_);
    EXPECT_EQ(second.saveTrouble(), SaveTrouble::InUse);
    EXPECT_EQ(second.getIntegerForKey("key_score", 0), 200) << "it reads what the first saved";
    second.setIntegerForKey("key_score", 999);
    EXPECT_FALSE(second.flush());
    EXPECT_EQ(TempFolder::read(path_).find("999"), std::string::npos);

    (void)::write(done[1], "x", 1);
    ::waitpid(first, nullptr, 0);
    // The child has been waited for, so it is surely gone. No value is set again: flushing the
    // same store is enough to get out of InUse.
    EXPECT_TRUE(second.flush()) << "the folder is free again";
    EXPECT_EQ(second.saveTrouble(), SaveTrouble::None);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// Two copies of the game on one folder, while something that cannot be locked stands
// at the lock's name. Each child adds a coin again and again; neither may save, both
// must say why, and a reader polling the save meanwhile never sees it empty or cut.
class BlockedLock : public SettingsSafety, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlockedLock, NeitherCopySavesAndTheSaveIsNeverCut) {
    save(150);
    const std::string lock = path_ + ".lock";
    const std::string blocker = GetParam();
    // The save above leaves its lock file behind, and it has to make way for the blocker.
    ASSERT_EQ(::unlink(lock.c_str()), 0);
    if (blocker == "dangling link") {
        ASSERT_EQ(::symlink((dir_ + "/nowhere").c_str(), lock.c_str()), 0);
    } else if (blocker == "folder") {
        ASSERT_EQ(::mkdir(lock.c_str(), 0755), 0);
    } else {
        // A lock file the copies may not open: the folder is theirs, the file is not.
        if (::geteuid() != 0) GTEST_SKIP() << "needs root, to leave a file another user may not open";
        TempFolder::write(lock, "");
        ASSERT_EQ(::chmod(lock.c_str(), 0600), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    }

    constexpr int kCoins = 400;
    std::vector<pid_t> children;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Only the case of another user's file changes the user. A link or a folder at the
            // name stops a copy whoever runs it.
            const passwd* nobody = blocker == "file of another user" ? ::getpwnam("nobody") : nullptr;
            if (nobody && (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)) ::_exit(90);
            // Set before the store is made, because the trouble may be logged at its start. The
            // child counts lines in a sink of its own.
            CapturingSink said;
            setLogSink(&said);
            FileSettingsStore store(dir_);
            int saved = 0;
            for (int i = 0; i < kCoins; ++i) {
                store.setIntegerForKey("key_score", store.getIntegerForKey("key_score", 0) + 1);
                // flush gives true for a save, so this counts the saves; it must end at 0.
                saved += store.flush();
            }
            // One line in all, though 400 saves were refused, and it has to name the lock.
            const bool told = store.saveTrouble() == SaveTrouble::LockBlocked && said.lines.size() == 1 &&
                              said.lines[0].find(".lock") != std::string::npos;
            ::_exit(saved == 0 && told ? 0 : 1);
        }
        children.push_back(child);
    }
    // Atomic because this thread writes it while the reader polls it.
    std::atomic<bool> running{true};
    // Plain ints will do: only the reader changes them, and they are looked at after the join.
    int reads = 0, bad = 0;
    // At least one read, however late a busy machine starts the thread.
    std::thread reader([&] {
        // Runs beside the children and checks each text it catches. The thread starts after both
        // forks, so the children are copied from a process without it.
        do {
            const std::string text = TempFolder::read(path_);
            ++reads;
            if (!FileSettingsStore::parse(text, nullptr)) ++bad;
        } while (running);
    });
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy saved, or did not say why not";
    }
    // Must come before the join, or the reader would never stop.
    running = false;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_EQ(coinsOnDisk(), 150);
}

// gtest allows only letters, digits and underscores in these names, so the spaces of the
// parameters have to go.
std::string blockerName(const ::testing::TestParamInfo<const char*>& param) {
    const std::string name = param.param;
    return name == "folder" ? "Folder" : name == "dangling link" ? "DanglingLink" : "FileOfAnotherUser";
}

INSTANTIATE_TEST_SUITE_P(AtTheLock, BlockedLock,
                         ::testing::Values("dangling link", "folder", "file of another user"), blockerName);

TEST_F(SettingsSafety, OnceWhatBlockedTheLockIsGoneTheNextChangeIsSaved) {
    save(150);
    const std::string lock = path_ + ".lock";
    ASSERT_EQ(::unlink(lock.c_str()), 0);
    ASSERT_EQ(::symlink((dir_ + "/nowhere").c_str(), lock.c_str()), 0);
    FileSettingsStore store(dir_);
    // The lock is tried when the store is made, not only at the first save.
    EXPECT_EQ(store.saveTrouble(), SaveTrouble::LockBlocked) << "said at start, before any change";
    store.setIntegerForKey("key_score", 151);
    EXPECT_FALSE(store.flush());
    // Reading needs no lock: a new store still loads the saved 150 while the link is in place.
    EXPECT_EQ(coinsOnDisk(), 150);
    ASSERT_EQ(::unlink(lock.c_str()), 0);
    // The same store tries the lock again at its next save, so the game need not restart.
    store.setIntegerForKey("key_score", 152);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.saveTrouble(), SaveTrouble::None);
    EXPECT_EQ(coinsOnDisk(), 152);
}

TEST_F(SettingsSafety, TemporaryFilesAreEachProcesssOwnAndLeftoversGoWithTheLock) {
    save(150);
    // What a copy that died mid-write left, and what stands at this process's own name.
    const std::string own = path_ + ".tmp." + std::to_string(::getpid());
    // Two leftovers, one without a number and one with a number that is not this process's.
    TempFolder::write(path_ + ".tmp", "cut");
    TempFolder::write(path_ + ".tmp.1", "cut");
    {
        // Starting a store that gets the lock is enough to clear the leftovers; no save is needed.
        FileSettingsStore store(dir_);
        EXPECT_FALSE(exists(path_ + ".tmp"));
        EXPECT_FALSE(exists(path_ + ".tmp.1"));
        // Put there after the cleanup, so the store meets a name already taken when it saves. It
        // has to leave that file alone and still succeed.
        TempFolder::write(own, "planted after it started");
        store.setIntegerForKey("key_score", 160);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(TempFolder::read(own), "planted after it started") << "written over, not beside";
    }
    EXPECT_EQ(coinsOnDisk(), 160);
}

// A save that went through another system's hands reads as the same save.
TEST_F(SettingsSafety, ASaveWithOtherLineEndsKeepsItsCoins) {
    const std::string saved = FileSettingsStore::serialize({{"key_score", "4321"}, {"key_last_level", "7"}});
    std::string crlf;
    // Puts a CR before every LF and copies all other characters unchanged.
    for (const char c : saved) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Dropping one character removes the last LF, and dropping two removes the last CR LF. The
    // checksum itself stays whole in all of these.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CR LF", crlf},
        {"no last line end", saved.substr(0, saved.size() - 1)},
        {"CR LF, no last line end", crlf.substr(0, crlf.size() - 2)},
    };
    for (const auto& c : cases) {
        TempFolder::write(path_, c.text);
        FileSettingsStore store(dir_);
        EXPECT_EQ(store.getIntegerForKey("key_score", -999), 4321) << c.name;
        EXPECT_EQ(store.getIntegerForKey("key_last_level", 1), 7) << c.name;
        EXPECT_EQ(store.saveTrouble(), SaveTrouble::None) << c.name;
        // The file must be taken as good, not merely rescued: no damaged copy may appear.
        EXPECT_FALSE(exists(path_ + ".damaged")) << c.name;
    }
    // Still a cut: the checksum line itself broken off.
    TempFolder::write(path_, crlf.substr(0, crlf.size() - 5));
    // Five characters are gone: the CR LF and the last three of the checksum line. This test never
    // saved an earlier generation, so the load ends at the default.
    EXPECT_EQ(coinsOnDisk(), -999);
}

}  // namespace
