// GameTestSupport: the game's shared services made fresh for one test and put back
// after it, for the fixtures that play the real game over a headless stage: the
// settings store, the game state and level registry singletons, the launch and
// screen tables, a fixed random seed, a silent shell bridge and the test's watchers
// of the framework's and the game's events; and the launch atlases loaded, as the launch loads them for a
// whole run.
//
//     class GameFixture : public ::testing::Test {
//         stage::testkit::TestStage stage;
//         stage::MemorySettingsStore settings;
//         Reported reported;
//         GameTestSupport services_{settings, reported, reported};   // last: set up after the rest
//     };
#pragma once

#include <string>
#include <vector>

class GameEvents;

namespace stage {
class EventObserver;
class SettingsStore;
namespace testkit {
class TestStage;
}
}  // namespace stage

class GameTestSupport {
  public:
    // The stage (and so the director) must exist already.
    GameTestSupport(stage::SettingsStore& store, stage::EventObserver& observer, GameEvents& events);
    ~GameTestSupport();
    GameTestSupport(const GameTestSupport&) = delete;
    GameTestSupport& operator=(const GameTestSupport&) = delete;

    // Every "no sprite frame" and "cannot load image" line `stage` logged so far, by
    // name, once each: the art the game asked for that is not there.
    [[nodiscard]] static std::vector<std::string> missingArt(const stage::testkit::TestStage& stage);

  private:
    stage::EventObserver* previousObserver_ = nullptr;
    GameEvents* previousEvents_ = nullptr;
};
