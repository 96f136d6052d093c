// The walkthroughs kept with the assets, each played by the desktop program itself
// (its script reader, its runner, its trace) on the real game, headless, where the
// clock moves exactly 1/60 s a frame, in both languages. A script that no longer
// does what its row says fails here first.
//
// A new level's walkthrough is one script in assets/walkthrough/ and one row in
// kWalkthroughs below; a script without a row fails, and so does a row without a
// script. Scripts named levelNN*.txt start in level NN (as tools/play.sh runs them),
// the others at the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/DesktopRun.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/ModalLayer.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/platform/AudioPlayer.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/testkit/TestStage.hpp"

namespace {

namespace fs = std::filesystem;

// Plays each walkthrough script through runDesktop inside the test process and checks it at two
// moments. At every shot a callback picks the looks for that script and shot and tries them on the
// running scene and the trace so far. After the run the whole trace is read and compared with the
// script's row: last scene, wins and coins. plays() pairs the scripts in the folder with the
// languages, and rowFor() finds the row. Every play has an output folder of its own, emptied
// beforehand, so progress from an earlier run cannot change the result.
constexpr int kTitleScreen = 0;

// What a script's trace must show at its end.
struct Walkthrough {
    // Also ties the row to its looks, which carry the same file name.
    const char* file;
    int start;               // the level it starts in, or kTitleScreen
    const char* finalScene;  // the class of the last scene that entered
    std::vector<int> wins;   // the levels won, in order
    int coins;               // the coin count at the end
};

// One row per script in assets/walkthrough/.
const Walkthrough kWalkthroughs[] = {
    {"level01.txt", 1, "GameSceneDifferentLayer", {1}, 120},  // 150 - 40 for the hint + 10 for the win
    {"tour.txt", kTitleScreen, "MainScene", {1}, 160},
    // Levels 7, 18, 19, 20 from a fresh data folder: not the highest opened level, so a
    // win pays nothing; each lose script buys a hint first.
    {"level07.txt", 7, "GameSceneBreakStone", {7}, 150},
    {"level07-lose.txt", 7, "GameSceneBreakStone", {}, 110},
    {"level18.txt", 18, "GameSceneDropHollows", {18}, 150},
    {"level18-lose.txt", 18, "GameSceneDropHollows", {}, 110},
    {"level19.txt", 19, "GameSceneMobileSigns", {19}, 150},
    {"level19-lose.txt", 19, "GameSceneMobileSigns", {}, 110},
    {"level20.txt", 20, "GameSceneTunnel", {20}, 150},
    {"level20-lose.txt", 20, "GameSceneTunnel", {}, 110},
};

// One event of the trace, with the fields the rows and the looks read.
struct Event {
    // Fields that a line lacks stay empty, 0 or false.
    std::string ev, name, file;
    // level is filled for win and over events, value for score events.
    int level = 0, value = 0;
    bool loop = false;
};

// Returns the value after a key as raw text, or "" when the key is missing: from
// {"t":1.235,"ev":"win","level":5} the key level gives "5". Escapes are not undone and a string
// ends at the next quote mark, so this suits values without quotes in them, such as class and file
// names.
std::string field(const std::string& line, const std::string& key) {
    // With the quotes and the colon in the search, a value that equals the key is not taken for
    // it.
    const std::string quoted = "\"" + key + "\":";
    const auto at = line.find(quoted);
    if (at == std::string::npos) return "";
    auto from = at + quoted.size();
    // For "ev":"win" alone, from is 5, the opening quote; the closing one is at 9, so the length
    // is 9 - 5 - 1 = 3.
    if (line[from] == '"') return line.substr(from + 1, line.find('"', from + 1) - from - 1);
    // Numbers and booleans run up to the next comma or the closing brace.
    return line.substr(from, line.find_first_of(",}", from) - from);
}

// A file that cannot be opened gives an empty list, which the test turns into a failure.
std::vector<Event> readTrace(const std::string& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        Event e;
        e.ev = field(line, "ev");
        // Log lines carry free text, and neither the rows nor the looks use them.
        if (e.ev == "log") continue;
        e.name = field(line, "name");
        e.file = field(line, "file");
        e.loop = field(line, "loop") == "true";
        // std::stoi throws on an empty string, so a number is read just for the events that carry
        // it.
        if (e.ev == "win" || e.ev == "over") e.level = std::stoi(field(line, "level"));
        if (e.ev == "score") e.value = std::stoi(field(line, "value"));
        events.push_back(e);
    }
    return events;
}

// In the order of entering, with repeats: a screen visited twice is listed twice.
std::vector<std::string> scenesOf(const std::vector<Event>& events) {
    std::vector<std::string> scenes;
    for (const Event& e : events)
        if (e.ev == "scene") scenes.push_back(e.name);
    return scenes;
}

// --- What the player sees at a shot, read from the running scene -------------------

stage::Node* firstLayer() {
    const stage::Scene* scene = stage::Director::shared().getRunningScene();
    // Null when no scene is running or the scene has no child; callers have to allow for that.
    return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
}

// The class of the running scene's first child, not of the scene object. The "" for no layer
// equals none of the names the looks ask for.
std::string screen() {
    const stage::Node* layer = firstLayer();
    return layer ? stage::className(*layer) : "";
}

// Searches depth first, a parent before its children, and returns the first node that both matches
// and is shown. A null root gives null, so the running scene can be passed in unchecked.
stage::Node* findShown(stage::Node* root, const std::function<bool(stage::Node*)>& is) {
    if (!root) return nullptr;
    // A match that is not shown does not end the search; its children are still looked at.
    if (is(root) && stage::testkit::TestStage::isShown(root)) return root;
    for (const auto& child : root->getChildren())
        if (stage::Node* found = findShown(child.get(), is)) return found;
    return nullptr;
}

// Finds the first shown node of class T or of a class derived from it, so asking for a base class
// covers its subclasses too.
template <class T>
T* shown() {
    // The static_cast is sound because the search accepts just those nodes for which dynamic_cast
    // to T succeeds; a null result stays null.
    return static_cast<T*>(findShown(stage::Director::shared().getRunningScene(),
                                     [](stage::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

// Null while another kind of screen is up, such as the title. The looks test it before they reach
// into the level.
GameScene* level() {
    return dynamic_cast<GameScene*>(firstLayer());
}

// The running level's screen at a shot, and which of its dialogs is over it.
bool levelWith(const std::function<bool()>& dialog) {
    // The dialog condition is not evaluated unless a level is running.
    return level() && dialog();
}

// Asked of the table, not written out, so the tour's looks follow whatever class the table gives
// for level 2.
std::string levelTwoClass() {
    return LevelControler::levelClassName(2);
}

// What particular shots must picture, beyond the rows: each look's shot must be taken.
// `trace` is the trace up to the shot.
struct Look {
    // File and shot name must both match, so the same shot name in another script does not trigger
    // this look.
    const char* file;
    const char* shot;
    // Called while the program is stopped at the shot, so it can inspect live nodes as well as the
    // trace.
    std::function<bool(const std::vector<Event>& trace)> shows;
};

// 320 - 112 = 208. Heights grow upwards: a stone above 208 counts as lifted, and a car below 208 -
// 100 = 108 as down in the tunnel.
constexpr float kStoneHomeY = 320 - 112;  // the window centre's height less the stone's offset

// The picture a level sprite shows: its sheet frame's or loose file's texture.
std::string pictureOf(const stage::Sprite* sprite) {
    // A missing sprite, frame or texture ends in "", which makes the look fail instead of crashing
    // the run.
    const stage::SpriteFrame* frame = sprite ? sprite->getDisplayFrame() : nullptr;
    return frame && frame->getTexture() ? frame->getTexture()->getName() : "";
}

// The hint is recognised by the panel's message node having a child, whatever its text, so this
// works in both languages.
bool hintShown() {
    return level() && level()->getPanelLayer()->getMessageNode()->getChildrenCount() > 0;
}

bool failed() {
    return shown<ModalLayer4GameOver>() != nullptr;
}

// Asks for the level's class as well as the win dialog, so a win in another level does not pass.
// screen() returns a std::string, so this compares the text and not the pointers.
bool wonLevel(const char* levelClass) {
    return screen() == levelClass && shown<ModalLayer4GameWin>() != nullptr;
}

const std::vector<Look>& looks() {
    // Built on the first call and kept, because looks() is called again at every shot. Most
    // conditions take the trace as an unnamed auto& since they read the scene alone.
    static const std::vector<Look> all = {
        {"level01.txt", "level01-guide", [](auto&) { return shown<GuideLayer>() != nullptr; }},
        {"level01.txt", "level01", [](auto&) { return levelWith([] { return !shown<ModalLayer>(); }); }},
        {"level01.txt", "level01-hint",
         [](auto&) { return level() && level()->getPanelLayer()->getMessageNode()->getChildrenCount() > 0; }},
        {"level01.txt", "level01-stone-lifted",
         [](auto&) { return level() && level()->getStone()->getPositionY() > kStoneHomeY; }},
        {"level01.txt", "level01-store-remove-ads",
         [](auto&) { return shown<StoreLayer>() && shown<StoreLayer>()->isRemoveAdsForm(); }},
        {"level01.txt", "level01-store-video",
         [](auto&) { return shown<StoreLayer>() && !shown<StoreLayer>()->isRemoveAdsForm(); }},
        {"level01.txt", "level01-share",
         [](auto&) { return level() && level()->getPanelLayer()->getShareLayer()->isShareMenuOpen(); }},
        {"level01.txt", "level01-pause", [](auto&) { return shown<ModalLayer4Menu>() != nullptr; }},
        {"level01.txt", "level01-success",
         [](auto&) {
             // Winning level 1 must have opened level 2, and the director must not be paused
             // behind the dialog.
             return shown<ModalLayer4GameWin>() && LevelControler::shareControler()->getLastLevelTag() == 2 &&
                    !stage::Director::shared().isPaused();
         }},

        {"level07.txt", "level07-lifted",
         [](auto&) { return level() && level()->getStone()->getPositionY() >= 360; }},
        {"level07.txt", "level07-cracked",
         [](auto&) { return level() && pictureOf(level()->getStone()) == "stoneCrack1.png"; }},
        {"level07.txt", "level07-deep-cracks",
         [](auto&) { return level() && pictureOf(level()->getStone()) == "stoneCrack2.png"; }},
        {"level07.txt", "level07-smashed",
         [](auto&) { return level() && level()->getStone()->getTag() == 0; }},
        {"level07.txt", "level07-success", [](auto&) { return wonLevel("GameSceneBreakStone"); }},
        {"level07-lose.txt", "level07-hint", [](auto&) { return hintShown(); }},
        {"level07-lose.txt", "level07-lost", [](auto&) { return failed(); }},

        {"level18.txt", "level18-cloud-over-stone",
         [](auto&) {
             // The distance counts to either side: a cloud at 485 or at 515 is over a stone at
             // 500, one at 520 is not.
             return level() && std::fabs(level()->getRainCloud()->getPositionX() -
                                         level()->getStone()->getPositionX()) < 20;
         }},
        {"level18.txt", "level18-raining",
         [](auto&) { return level() && pictureOf(level()->getRainCloud()) == "cloudWeep.png"; }},
        {"level18.txt", "level18-stone-gone",
         [](auto&) { return level() && !level()->getStone()->isVisible(); }},
        {"level18.txt", "level18-success", [](auto&) { return wonLevel("GameSceneDropHollows"); }},
        {"level18-lose.txt", "level18-hint", [](auto&) { return hintShown(); }},
        {"level18-lose.txt", "level18-lost", [](auto&) { return failed(); }},

        {"level19.txt", "level19-carried",
         [](auto&) {
             // The overlap of the two boxes stands for the car carrying the signpost. No dialog
             // may be up, so a shot taken after the level has ended does not pass.
             return level() && !shown<ModalLayer>() &&
                    level()->getSignpost()->boundingBox().intersectsRect(level()->getCar()->boundingBox());
         }},
        {"level19.txt", "level19-success", [](auto&) { return wonLevel("GameSceneMobileSigns"); }},
        {"level19-lose.txt", "level19-hint", [](auto&) { return hintShown(); }},
        {"level19-lose.txt", "level19-lost", [](auto&) { return failed(); }},

        {"level20.txt", "level20-digging",
         [](auto&) { return level() && pictureOf(level()->getGroundLeft()) == "tunnel2.png"; }},
        {"level20.txt", "level20-car-in-tunnel",
         [](auto&) { return level() && level()->getCar()->getPositionY() < kStoneHomeY - 100; }},
        {"level20.txt", "level20-success", [](auto&) { return wonLevel("GameSceneTunnel"); }},
        {"level20-lose.txt", "level20-hint", [](auto&) { return hintShown(); }},
        {"level20-lose.txt", "level20-lost", [](auto&) { return failed(); }},

        {"tour.txt", "title", [](auto&) { return screen() == "MainScene"; }},
        {"tour.txt", "map", [](auto&) { return screen() == "LevelSelectScene"; }},
        {"tour.txt", "level1-guide",
         [](auto&) { return screen() == "GameSceneDifferentLayer" && shown<GuideLayer>(); }},
        {"tour.txt", "level1",
         [](auto&) { return screen() == "GameSceneDifferentLayer" && !shown<ModalLayer>(); }},
        {"tour.txt", "level1-won",
         [](auto&) { return screen() == "GameSceneDifferentLayer" && shown<ModalLayer4GameWin>(); }},
        {"tour.txt", "level2", [](auto&) { return screen() == levelTwoClass() && !shown<ModalLayer>(); }},
        {"tour.txt", "level2-paused",
         [](auto&) { return screen() == levelTwoClass() && shown<ModalLayer4Menu>(); }},
        {"tour.txt", "map-after", [](auto&) { return screen() == "LevelSelectScene"; }},
        {"tour.txt", "about", [](auto&) { return screen() == "AboutScene"; }},
        {"tour.txt", "title-again",
         [](const std::vector<Event>& trace) {
             // Every screen on the way entered once, and the title's music plays on.
             const std::vector<std::string> expected = {
                 "MainScene",     "LevelSelectScene", "GameSceneDifferentLayer",
                 levelTwoClass(), "LevelSelectScene", "MainScene",
                 "AboutScene",    "MainScene"};
             // Ends as the file of the last looping sound. A looping effect started after the
             // music would take its place and fail the look.
             std::string music;
             for (const Event& e : trace)
                 if (e.ev == "sound" && e.loop) music = e.file;
             // The trace tells which track was started last and the audio player whether music is
             // still playing; either one alone would let a wrong or a stopped track pass. The
             // scene list must match in full, in order and with its repeats.
             return screen() == "MainScene" && scenesOf(trace) == expected && music == "entireBG.mp3" &&
                    stage::Director::shared().audio().isMusicPlaying() &&
                    LevelControler::shareControler()->getLastLevelTag() == 2;
         }},
    };
    return all;
}

// --- The runs ---------------------------------------------------------------------------

struct Play {
    std::string file;
    std::string language;  // "en" or "zh"
};

// GoogleTest finds this by argument-dependent lookup and uses it in its messages; without it a
// Play would be printed as raw bytes.
void PrintTo(const Play& play, std::ostream* os) {
    *os << play.file << " in " << play.language;
}

// Called while the tests are being registered, so a script added to the folder is played without
// any change here.
std::vector<Play> plays() {
    std::vector<std::string> files;
    // CMakeLists.txt has the same extension as the scripts and is therefore left out by name.
    for (const auto& entry : fs::directory_iterator(KNOTWORK_WALKTHROUGHS))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
            files.push_back(entry.path().filename().string());
    // The order of a directory iterator is unspecified; sorting keeps the order of the tests the
    // same on every machine.
    std::sort(files.begin(), files.end());
    // Two plays for each script: the ten scripts that have rows make twenty.
    std::vector<Play> all;
    for (const std::string& f : files)
        for (const char* language : {"en", "zh"}) all.push_back({f, language});
    return all;
}

// GoogleTest takes just letters, digits and underscores in such a name and wants each to be
// unique. "level07-lose.txt" in "en" becomes "level07_lose_en". Two scripts whose names differ in
// punctuation alone would collide. The name also serves as the play's output folder.
std::string playName(const ::testing::TestParamInfo<Play>& info) {
    std::string name = fs::path(info.param.file).stem().string() + "_" + info.param.language;
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // a plain char can hold.
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

// The pointer leads into the static table and stays valid for the whole run; null means that the
// script has no row.
const Walkthrough* rowFor(const std::string& file) {
    for (const Walkthrough& row : kWalkthroughs)
        if (file == row.file) return &row;
    return nullptr;
}

// The level a levelNN*.txt script plays, from its name.
std::optional<int> levelInName(const std::string& file) {
    // rfind with position 0 tests for the prefix. The size check comes before the look at file[5],
    // the first character after "level", so a name like "levels.txt" has no level.
    if (file.rfind("level", 0) != 0 || file.size() < 6 || !std::isdigit(static_cast<unsigned char>(file[5])))
        return std::nullopt;
    // std::stoi reads decimal digits up to the first other character, so "07-lose.txt" gives 7.
    return std::stoi(file.substr(5));
}

class WalkthroughScript : public ::testing::TestWithParam<Play> {};

TEST_P(WalkthroughScript, ShowsWhatItsRowSays) {
    const Play& play = GetParam();
    const Walkthrough* row = rowFor(play.file);
    // Has to end the test here, since row is dereferenced from the next check on.
    ASSERT_NE(row, nullptr) << play.file << " has no row in kWalkthroughs: add one that says what it shows";
    EXPECT_EQ(row->start, levelInName(play.file).value_or(kTitleScreen))
        << "a script named levelNN starts in level NN, any other at the title screen";

    // The 0 fills the index of the parameter info, which playName does not read. Each script and
    // language gets its own folder, so plays do not share saved progress.
    const std::string out = std::string(WALKTHROUGH_OUTPUT) + "/" + playName({play, 0});
    // Settings left by an earlier run would change the coins and the opened levels. A folder that
    // does not exist yet is no error.
    fs::remove_all(out);
    const std::string trace = out + "/trace.jsonl";
    // The seed is the same for every play, so whatever is drawn from it repeats from run to run.
    std::vector<std::string> args = {"--headless", "--lang", play.language, "--seed", "7"};
    args.insert(args.end(), {"--script", std::string(KNOTWORK_WALKTHROUGHS) + "/" + play.file});
    args.insert(args.end(), {"--data-dir", out + "/data", "--screenshots", out + "/shots", "--trace", trace});
    // A script for the title screen gets no level argument at all.
    if (row->start != kTitleScreen) args.insert(args.end(), {"--level", std::to_string(row->start)});

    std::vector<std::string> taken;
    knotwork::DesktopRunWatch watch;
    // Called during runDesktop, at each shot. It captures locals by reference, which is fine
    // because they all outlive that call.
    watch.shot = [&](const std::string& shot) {
        taken.push_back(shot);
        for (const Look& look : looks()) {
            if (play.file == look.file && shot == look.shot) {
                // An EXPECT, so that a wrong picture does not keep the later shots from being
                // checked.
                EXPECT_TRUE(look.shows(readTrace(trace))) << "the screen at the shot " << shot;
            }
        }
    };
    ASSERT_EQ(knotwork::runDesktop(args, watch), 0);

    const std::vector<Event> events = readTrace(trace);
    // Guards the call of back() below.
    ASSERT_FALSE(events.empty());
    // With quit as the last event the program came to its regular end, and nothing was traced
    // after it.
    EXPECT_EQ(events.back().ev, "quit");
    const std::vector<std::string> scenes = scenesOf(events);
    EXPECT_EQ(scenes.empty() ? "" : scenes.back(), row->finalScene);
    std::vector<int> wins;
    // Left empty when the trace has no score event, which then fails against the row instead of
    // passing for 0 coins.
    std::optional<int> coins;
    for (const Event& e : events) {
        if (e.ev == "win") wins.push_back(e.level);
        // Each score overwrites the one before, so the last stays. In level01.txt the hint brings
        // the count to 110 and the win to 120, and 120 is compared.
        if (e.ev == "score") coins = e.value;
    }
    EXPECT_EQ(wins, row->wins);
    EXPECT_EQ(coins, row->coins);
    // A look runs when its shot is taken, so one whose shot was renamed or dropped from the script
    // would go unnoticed without this loop.
    for (const Look& look : looks()) {
        if (play.file == look.file) {
            EXPECT_NE(std::find(taken.begin(), taken.end(), look.shot), taken.end())
                << "the script no longer takes the shot " << look.shot;
        }
    }
}

// Makes one test of each Play, named by playName, so a single script in a single language can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(InBothLanguages, WalkthroughScript, ::testing::ValuesIn(plays()), playName);

// Goes from the table to the folder. The plays come from the files found there, so a row whose
// script is gone would not be reached by the test above.
TEST(WalkthroughTable, EveryRowHasItsScript) {
    for (const Walkthrough& row : kWalkthroughs)
        EXPECT_TRUE(fs::exists(fs::path(KNOTWORK_WALKTHROUGHS) / row.file)) << row.file;
}

}  // namespace
