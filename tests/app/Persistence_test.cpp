// Nothing is lost: a change is on disk when its setter returns, so a process killed
// right after it keeps the change.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
