// A session played in a real window (the mouse and keys driven from outside, as a
// player's hands would) and recorded with --record; the recording, replayed headless
// with the options its first lines name, comes to the same screens, wins, failures and
// coins.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "Subprocess.hpp"

namespace {

using namespace desktoptest;

const std::string kProgram = KNOTWORK_PROGRAM;

// What a player would tell of a run: the screens in order, the levels won and lost,
// the coins at the end.
struct Outcome {
    std::vector<std::string> scenes;
    std::vector<std::string> wins, overs;
    std::string coins;
};

std::string field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto at = line.find(key);
    if (at == std::string::npos) return "";
    auto begin = at + key.size();
    if (line[begin] == '"') {
        const auto end = line.find('"', begin + 1);
        return line.substr(begin + 1, end - begin - 1);
    }
    auto end = line.find_first_of(",}", begin);
    return line.substr(begin, end - begin);
}

Outcome outcomeOf(const std::string& trace) {
    Outcome o;
    for (const std::string& line : readLines(trace)) {
        const std::string ev = field(line, "ev");
        if (ev == "scene") o.scenes.push_back(field(line, "name"));
        if (ev == "win") o.wins.push_back(field(line, "level"));
        if (ev == "over") o.overs.push_back(field(line, "level"));
        if (ev == "score") o.coins = field(line, "value");
    }
    return o;
}

// The options the recording's header names for its replay.
std::vector<std::string> replayOptions(const std::string& recording) {
    for (const std::string& line : readLines(recording)) {
        const auto at = line.find("--script THIS_FILE");
        if (at == std::string::npos) continue;
        std::istringstream rest(line.substr(at + std::string("--script THIS_FILE").size()));
        std::vector<std::string> words;
        for (std::string w; rest >> w;) words.push_back(w);
        return words;
    }
    return {};
}

class Recording : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "no xdotool (install xdotool)";
        if (x_.display().empty()) GTEST_SKIP() << "no Xvfb on this machine (install xvfb)";
    }

    // Plays `hands` (xdotool commands on the window $id) on a new player's game in a
    // window, recorded; then replays the recording headless. Both traces' outcomes.
    void playAndReplay(const std::string& name, const std::vector<std::string>& options,
                       const std::string& hands) {
        dir_ = freshFolder(name);
        std::string game = kProgram + " --trace " + dir_ + "/played.jsonl --record " + dir_ +
                           "/session.script --data-dir " + dir_ + "/played-data";
        for (const std::string& o : options) game += " " + o;
        // SDL turns SIGTERM into a quit: the program ends as when its window is closed.
        const std::string script =
            game + " & game=$!; trace=" + dir_ +
            "/played.jsonl; id=$(xdotool search --sync --name '^Knotwork$' | head -1); " + hands +
            "; kill -TERM $game; wait $game";
        const Result played =
            run({"/bin/sh", "-c", script},
                {"DISPLAY=" + x_.display(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(played.code, 0) << played.err;
        recording_ = readFile(dir_ + "/session.script");

        std::vector<std::string> argv = {kProgram,     "--headless",
                                         "--script",   dir_ + "/session.script",
                                         "--trace",    dir_ + "/replayed.jsonl",
                                         "--data-dir", dir_ + "/replayed-data"};
        const std::vector<std::string> named = replayOptions(dir_ + "/session.script");
        ASSERT_FALSE(named.empty()) << recording_;
        argv.insert(argv.end(), named.begin(), named.end());
        const Result replayed = run(argv);
        ASSERT_EQ(replayed.code, 0) << replayed.err;
        played_ = outcomeOf(dir_ + "/played.jsonl");
        replayed_ = outcomeOf(dir_ + "/replayed.jsonl");
    }

    void expectTheSameOutcome() const {
        EXPECT_EQ(replayed_.scenes, played_.scenes);
        EXPECT_EQ(replayed_.wins, played_.wins);
        EXPECT_EQ(replayed_.overs, played_.overs);
        EXPECT_EQ(replayed_.coins, played_.coins);
    }

    Xvfb x_;
    std::string dir_, recording_;
    Outcome played_, replayed_;
};

// Hands wait for the level on screen (at most 30 s), not for a fixed time: on a
// loaded machine a key pressed after three seconds reached no level. The pointer in
// the window gives it the keys.
const std::string kOnceTheLevelShows =
    "for i in $(seq 300); do grep -q '\"ev\":\"scene\"' $trace && break; sleep 0.1; done; sleep 1; "
    "xdotool mousemove --window $id 1200 600; ";

// Design places in the 1340 x 640 window, y up, as xdotool's window pixels (y down).
std::string click(int x, int y) {
    return "xdotool mousemove --window $id " + std::to_string(x) + " " + std::to_string(640 - y) + " click 1";
}

TEST_F(Recording, LevelOnePlayedWithTheMouseAndASecondFingerReplaysToTheSameWin) {
    playAndReplay("record_level1", {"--lang en", "--level 1"},
                  kOnceTheLevelShows + click(390, 70) +  // the guide's back button
                      "; sleep 1; xdotool keydown ctrl; xdotool mousemove --window $id 739 432 mousedown 1; "
                      "sleep 0.2; xdotool mousemove --window $id 739 360; sleep 0.2; xdotool mouseup 1; "
                      "xdotool keyup ctrl; sleep 2; " +
                      click(354, 197) +  // the car
                      "; sleep 10");
    EXPECT_NE(recording_.find("\ndown 1 "), std::string::npos) << "the held key's second finger:\n"
                                                               << recording_;
    EXPECT_EQ(played_.wins, std::vector<std::string>{"1"}) << readFile(dir_ + "/played.jsonl");
    expectTheSameOutcome();
}

TEST_F(Recording, LevelTwentyThreeShakenWithTheKeyboardReplaysToTheSameWin) {
    playAndReplay("record_level23", {"--lang zh", "--level 23"},
                  kOnceTheLevelShows + "xdotool key s; sleep 6; " + click(354, 197) + "; sleep 10");
    EXPECT_NE(recording_.find("\naccel 2.0000 "), std::string::npos) << "the shake's samples:\n"
                                                                     << recording_;
    EXPECT_EQ(played_.wins, std::vector<std::string>{"23"}) << readFile(dir_ + "/played.jsonl");
    expectTheSameOutcome();
}

}  // namespace
