// Nothing is lost: a change is on disk when its setter returns, so a process killed
// right after it keeps the change.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameConfig.hpp"
#include "stage/platform/FileSettingsStore.hpp"
#include "stage/platform/SettingsStore.hpp"

namespace {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "knotwork-settings-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Runs `change` in a child that is killed the moment the change returns, before any
// exit handler or destructor could write anything.
template <class F>
void changeThenDie(const std::string& folder, F change) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        stage::FileSettingsStore store(folder);
        stage::SettingsStore::setShared(&store);
        GameConfig::purgeConfig();
        change(*GameConfig::shareConfig());
        raise(SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

// Reads exactly `size` bytes; false at the end of the pipe.
bool read_exact(int fd, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = read(fd, at, size);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

TEST(Persistence, ACoinChangeSurvivesAKillRightAfterTheSetter) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());

    changeThenDie(folder.path(), [](GameConfig& config) { config.addScore(-40); });
    {
        stage::FileSettingsStore reread(folder.path());
        EXPECT_EQ(reread.getIntegerForKey("key_score", 0), 110) << "150 at first start, then -40";
    }

    changeThenDie(folder.path(), [](GameConfig& config) {
        config.addScore(25);
        config.failureAgain();
        config.setIsRemoveAD(true);
    });
    stage::FileSettingsStore reread(folder.path());
    EXPECT_EQ(reread.getIntegerForKey("key_score", 0), 135);
    EXPECT_EQ(reread.getIntegerForKey("failureTimes", 0), -1);
    EXPECT_TRUE(reread.getBoolForKey("key_RemoveAD", false));
}

// The kill soak: a child plays at the game's state (coins earned and spent, the level
// moving on, flags toggling) as fast as it can, announcing each change before it makes
// it and confirming it after; the parent kills it at random instants, 200 times. Every
// restart must read the state after the last confirmed change or after the announced
// one, never defaults and never a mix.
TEST(Persistence, TwoHundredKillsAtRandomInstantsNeverLoseASavedState) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    struct State {
        int score, level, removeAd, effect;
        bool operator==(const State&) const = default;
    };
    const auto read = [&] {
        stage::FileSettingsStore store(folder.path());
        return State{store.getIntegerForKey(GameConfig::kKeyScore, -999),
                     store.getIntegerForKey(GameConfig::kKeyLastLevel, -999),
                     store.getBoolForKey(GameConfig::kKeyRemoveAD, false) ? 1 : 0,
                     store.getBoolForKey(GameConfig::kKeyMuteEffect, false) ? 1 : 0};
    };
    std::srand(2024);
    int killedMidChange = 0;
    std::optional<State> previousRound;  // what the last restart read
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            stage::FileSettingsStore store(folder.path());
            stage::SettingsStore::setShared(&store);
            GameConfig::purgeConfig();
            GameConfig& config = *GameConfig::shareConfig();
            State s{config.getScore(), store.getIntegerForKey(GameConfig::kKeyLastLevel, -999),
                    config.getIsRemoveAD() ? 1 : 0, config.getIsMute4Effect() ? 1 : 0};
            for (int step = 0;; ++step) {
                State next = s;
                switch (step % 4) {
                    case 0:
                        next.score += 10;
                        break;
                    case 1:
                        next.score -= 40;
                        break;
                    case 2:
                        next.level = next.level % 25 + 1;
                        break;
                    default:
                        next.removeAd ^= 1, next.effect ^= step & 1;
                        break;
                }
                const char announce = 'a', done = 'd';
                if (write(pipeFds[1], &announce, 1) != 1 ||
                    write(pipeFds[1], &next, sizeof next) != sizeof next)
                    _exit(3);
                switch (step % 4) {
                    case 0:
                        config.addScore(10);
                        break;
                    case 1:
                        config.addScore(-40);
                        break;
                    case 2:
                        store.setIntegerForKey(GameConfig::kKeyLastLevel, next.level);
                        store.flush();
                        break;
                    default:
                        // Two settings that change together in one save.
                        {
                            const stage::SettingsStore::Batch together(store);
                            config.setIsRemoveAD(next.removeAd != 0);
                            config.setIsMute4Effect(next.effect != 0);
                        }
                        break;
                }
                if (write(pipeFds[1], &done, 1) != 1) _exit(3);
                s = next;
            }
        }
        close(pipeFds[1]);
        usleep(static_cast<useconds_t>(2000 + std::rand() % 10000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped by itself";

        // Before its first announced change a child on a fresh folder saves a new player's coins.
        std::optional<State> confirmed = previousRound ? previousRound : State{150, -999, 0, 0}, announced;
        bool pending = false;
        for (char tag = 0; read_exact(pipeFds[0], &tag, 1);) {
            if (tag == 'a') {
                State next{};
                if (!read_exact(pipeFds[0], &next, sizeof next)) break;
                announced = next;
                pending = true;
            } else {
                confirmed = announced;
                pending = false;
            }
        }
        close(pipeFds[0]);
        killedMidChange += pending;
        const State onDisk = read();
        const bool asConfirmed = confirmed && onDisk == *confirmed;
        const bool asAnnounced = pending && announced && onDisk == *announced;
        // Killed before its first change on a fresh folder (the first start's coins may be saved or not).
        const bool untouched = !announced && !previousRound;
        ASSERT_TRUE(asConfirmed || asAnnounced || untouched)
            << "round " << round << ": score " << onDisk.score << " level " << onDisk.level;
        if (previousRound) {
            ASSERT_NE(onDisk.score, -999) << "round " << round << ": defaults after a kill";
        }
        if (onDisk.score != -999) previousRound = onDisk;
    }
    EXPECT_GT(killedMidChange, 0) << "no kill landed inside a change; the soak proved nothing";
}
