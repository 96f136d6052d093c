// The dead-end finder: a seeded random player tries each level (taps, drags, two and
// three fingers, pinches, tilts, shakes, the phone face down and weightless, the pause
// and back keys, quick repeats, a finger held across the pause dialog), then leaves
// it alone. Within a bounded stretch of game time the level must be won, lost, or at
// rest where its trick still works: its update still running, the car on the screen
// and standing still, and no dialog open. Anything else is a dead end: a player who
// can never finish the attempt.
//
// The suite plays a few hundred attempts a level; many more, or one attempt replayed
// with its moves written out, through the environment:
//
//     KNOTWORK_DEAD_END_ATTEMPTS=5000 build/dev/tests/levels/level_tests --gtest_filter='DeadEnds*'
//     KNOTWORK_DEAD_END_LEVEL=25 KNOTWORK_DEAD_END_SEED=1234 build/dev/tests/levels/level_tests
//         --gtest_filter='DeadEnds*'      (prints the moves, then what came of them)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameFixture.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/LackCoins.hpp"
#include "menus/ModalLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scheduler.hpp"

namespace {

using stage::Vec2;
using stage::testkit::Key;
constexpr float kFrame = stage::testkit::TestStage::kFrame;

// After the last input: the longest drive (14.7 s) and a crash's frames (1.4 s) fit.
constexpr float kQuietSeconds = 18;
// A level left alone this long with nothing moving has come to rest.
constexpr float kStillSeconds = 2.5f;
constexpr int kSuiteAttempts = 200;
// Random input stays below the panel's top row (store, hint, skip): buying is not playing.
constexpr float kTopOfPlay = 530;

int envInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

class DeadEnds : public GameFixture, public ::testing::WithParamInterface<int> {
  protected:
    using Rng = std::mt19937;

    // One attempt; what became of it ("won", "lost", "rest" or what is wrong).
    std::string attempt(unsigned seed, std::ostringstream* moves) {
        GameScene* level = GetParam() == LevelControler::kFirstLevel ? startFirstLevelAndCloseGuide()
                                                                     : startLevel(GetParam());
        // A button of the pause dialog may take the player elsewhere: kept for the checks.
        const stage::Ref<GameScene> keep(level);
        const std::size_t wins = reported.wins.size();
        const std::size_t overs = reported.overs.size();
        Rng rng(seed);
        stage.tilt(0, 0, -1);  // lying face up on a table
        // Half the attempts first follow the level's walkthrough some way: a player who
        // knows part of the way, and then strays.
        if (rng() % 2) {
            const std::vector<std::string>& known = walkthrough();
            const std::size_t steps = known.empty() ? 0 : rng() % (known.size() + 1);
            for (std::size_t i = 0; i < steps && !ended(level, wins, overs); ++i) follow(known[i], moves);
        }
        const int count = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < count && !ended(level, wins, overs); ++i) play(rng, level, moves);
        if (runningLevel() != level) return "left";
        // The player puts the phone down and takes the fingers off: no input from here on.
        for (int id = 0; id < 3; ++id) stage.touchUp(id, {0, 0});
        stage.tilt(0, 0, -1);
        if (level->getMenuIsShow()) stage.press(Key::Back);

        float still = 0;
        Vec2 last = level->getCar()->getPosition();
        for (float t = 0; t < kQuietSeconds && !ended(level, wins, overs) && still < kStillSeconds;
             t += kFrame) {
            stage.step();
            const Vec2 now = level->getCar()->getPosition();
            still = now == last && level->getCar()->numberOfRunningActions() == 0 ? still + kFrame : 0;
            last = now;
        }
        if (runningLevel() != level) return "left";
        if (reported.wins.size() > wins) return "won";
        if (reported.overs.size() > overs) return "lost";
        if (level->getIsGameOver()) return "ended without a dialog";
        if (!stage::Director::shared().scheduler().isUpdateScheduled(level))
            return "stalled: the level's update is off and no end is coming";
        const stage::Rect screen{{0, 0}, stage.winSize()};
        if (!level->getCar()->boundingBox().intersectsRect(screen)) return "the car left the screen for good";
        if (still < kStillSeconds) return "still moving after the quiet time";
        // The store (from the pause dialog) and the lack of coins (a hint bought with too
        // few) are the player's to close.
        if (shown<StoreLayer>() || shown<LackCoins>()) return "store left open";
        if (const ModalLayer* dialog = shown<ModalLayer>())
            return std::string("a dialog stays open: ") + typeid(*dialog).name();
        return "rest";
    }

    // The level's walkthrough script, its moves only (comments, screenshots and quit gone).
    const std::vector<std::string>& walkthrough() {
        static std::map<int, std::vector<std::string>> scripts;
        auto [it, fresh] = scripts.try_emplace(GetParam());
        if (!fresh) return it->second;
        char name[32];
        std::snprintf(name, sizeof name, "/level%02d.txt", GetParam());
        std::ifstream file(std::string(KNOTWORK_WALKTHROUGHS) + name);
        for (std::string line; std::getline(file, line);) {
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::string verb;
            if (!(words >> verb) || verb == "shot" || verb == "quit") continue;
            it->second.push_back(line);
        }
        return it->second;
    }

    // One line of a walkthrough script, played as the script player plays it.
    void follow(const std::string& line, std::ostringstream* moves) {
        if (moves) *moves << "walkthrough: " << line << "\n";
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        float a = 0, b = 0, c = 0, d = 0, e = 0;
        int id = 0;
        if (verb == "wait" && words >> a) {
            runFor(a);
        } else if (verb == "tap" && words >> a >> b) {
            stage.tap({a, b});
        } else if ((verb == "down" || verb == "move" || verb == "up") && words >> id >> a >> b) {
            if (verb == "down") stage.touchDown(id, {a, b});
            if (verb == "move") stage.touchMove(id, {a, b});
            if (verb == "up") stage.touchUp(id, {a, b});
            stage.step();
        } else if (verb == "drag" && words >> a >> b >> c >> d >> e) {
            stage.drag({a, b}, {c, d}, e);
        } else if (verb == "key") {
            std::string key;
            words >> key;
            stage.press(key == "menu" ? Key::Menu : Key::Back);
            stage.step();
        } else if (verb == "shake" && words >> a) {
            stage.shake(a);
        } else if (verb == "accel" && words >> a >> b >> c) {
            stage.tilt(a, b, c);
            stage.step();
        }
    }

    static bool fine(const std::string& outcome) {
        return outcome == "won" || outcome == "lost" || outcome == "rest" || outcome == "left" ||
               outcome == "store left open";
    }

    bool ended(const GameScene* level, std::size_t wins, std::size_t overs) const {
        return runningLevel() != level || reported.wins.size() > wins || reported.overs.size() > overs ||
               level->getIsGameOver();
    }

    // Somewhere worth touching: mostly the car or the stone, often another sprite of the
    // level (ground, trees, signpost, clouds, the level's own), sometimes anywhere.
    Vec2 somewhere(Rng& rng, GameScene* level) {
        std::uniform_real_distribution<float> unit(0, 1);
        const auto& children = level->getChildren();
        const unsigned pick = rng() % 20;
        const stage::Node* node = nullptr;
        if (pick < 7)
            node = level->getCar();
        else if (pick < 13)
            node = level->getStone();
        else if (pick < 17 && !children.empty())
            node = children[rng() % children.size()].get();
        if (node) {
            const stage::Rect box = node->boundingBox();
            if (box.size.width > 0 && box.size.width < 1000 && box.getMinY() < kTopOfPlay)
                return {box.getMinX() + unit(rng) * box.size.width,
                        std::min(kTopOfPlay, box.getMinY() + unit(rng) * box.size.height)};
        }
        const stage::Size win = stage.winSize();
        return {unit(rng) * win.width, unit(rng) * kTopOfPlay};
    }

    Vec2 near(Rng& rng, Vec2 p, float reach) {
        std::uniform_real_distribution<float> d(-reach, reach);
        return {p.x + d(rng), std::min(kTopOfPlay, p.y + d(rng))};
    }

    // Fingers 0..n-1 down at `from`, moved together to `to` in `frames` frames, then up.
    void fingers(const std::vector<Vec2>& from, const std::vector<Vec2>& to, int frames, Rng& rng) {
        for (std::size_t i = 0; i < from.size(); ++i) stage.touchDown(static_cast<int>(i), from[i]);
        for (int f = 1; f <= frames; ++f) {
            stage.step();
            for (std::size_t i = 0; i < from.size(); ++i)
                stage.touchMove(static_cast<int>(i),
                                from[i] + (to[i] - from[i]) * (float(f) / float(frames)));
        }
        // Lifted in any order, some at once.
        std::vector<int> order;
        for (std::size_t i = 0; i < from.size(); ++i) order.push_back(static_cast<int>(i));
        std::shuffle(order.begin(), order.end(), rng);
        for (int id : order) {
            stage.touchUp(id, to[static_cast<std::size_t>(id)]);
            if (rng() % 2) stage.step();
        }
    }

    void play(Rng& rng, GameScene* level, std::ostringstream* moves) {
        std::uniform_real_distribution<float> unit(0, 1);
        const auto say = [&](const std::string& what) {
            if (moves) *moves << what << "\n";
        };
        const auto str = [](Vec2 p) {
            return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")";
        };
        const Vec2 p = somewhere(rng, level);
        switch (rng() % 19) {
            case 0:
                say("tap " + str(p));
                stage.tap(p);
                break;
            case 1: {
                const Vec2 q = rng() % 2 ? somewhere(rng, level) : near(rng, p, 250);
                const float seconds = 0.05f + 0.6f * unit(rng);
                say("drag " + str(p) + " to " + str(q) + " in " + std::to_string(seconds));
                stage.drag(p, q, seconds);
                break;
            }
            case 2: {
                const Vec2 p1 = near(rng, p, 200);
                const Vec2 q = near(rng, p, 250);
                const Vec2 q1 = near(rng, p1, 250);
                say("two fingers " + str(p) + " " + str(p1) + " to " + str(q) + " " + str(q1));
                fingers({p, p1}, {q, q1}, 1 + static_cast<int>(rng() % 30), rng);
                break;
            }
            case 3: {
                const std::vector<Vec2> from{p, near(rng, p, 200), near(rng, p, 200)};
                std::vector<Vec2> to;
                for (Vec2 f : from) to.push_back(near(rng, f, 200));
                say("three fingers from " + str(p));
                fingers(from, to, 1 + static_cast<int>(rng() % 30), rng);
                break;
            }
            case 4: {
                // Squeeze or spread about a point.
                const Vec2 a = near(rng, p, 150);
                const Vec2 b = p + (p - a);
                const float k = 0.2f + 1.6f * unit(rng);
                say("pinch about " + str(p) + " by " + std::to_string(k));
                stage.pinch(a, b, p + (a - p) * k, p + (b - p) * k, 0.1f + 0.5f * unit(rng));
                break;
            }
            case 5: {
                const double x = 2 * unit(rng) - 1, y = 2 * unit(rng) - 1, z = 2 * unit(rng) - 1;
                const float seconds = 0.1f + 1.5f * unit(rng);
                say("tilt " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
                stage.tilt(x, y, z);
                runFor(seconds);
                stage.tilt(0, 0, -1);
                break;
            }
            case 6: {
                const float seconds = 0.1f + 1.2f * unit(rng);
                say("shake " + std::to_string(seconds));
                stage.shake(seconds);
                break;
            }
            case 7: {
                const float seconds = 0.1f + 1.5f * unit(rng);
                say("face down " + std::to_string(seconds));
                stage.tilt(0, 0, 1);
                runFor(seconds);
                stage.tilt(0, 0, -1);
                break;
            }
            case 8:
                say("weightless");
                stage.tilt(0, 0, 0);
                runFor(0.1f + 0.8f * unit(rng));
                stage.tilt(0, 0, -1);
                break;
            case 9:
                say("back key");
                stage.press(Key::Back);
                break;
            case 10:
                say("menu key");
                stage.press(Key::Menu);
                break;
            case 11:
                say("quick taps " + str(p));
                stage.tap(p);
                stage.tap(p);
                if (rng() % 2) stage.tap(p);
                break;
            case 12: {
                // A finger held (and moved) while the pause dialog opens and closes.
                const Vec2 q = near(rng, p, 100);
                say("hold " + str(p) + " to " + str(q) + " across back, back");
                stage.touchDown(0, p);
                stage.step();
                stage.touchMove(0, q);
                stage.step();
                stage.press(Key::Back);
                stage.step();
                stage.press(Key::Back);
                stage.step();
                stage.touchUp(0, q);
                break;
            }
            case 13: {
                // A second finger comes and goes while the first holds.
                const Vec2 q = near(rng, p, 200);
                const Vec2 r = somewhere(rng, level);
                say("hold " + str(p) + ", second finger " + str(r) + ", lift it, move to " + str(q));
                stage.touchDown(0, p);
                stage.step();
                stage.touchMove(0, near(rng, p, 60));
                stage.touchDown(1, r);
                runFor(unit(rng) * 0.5f);
                stage.touchUp(1, r);
                stage.step();
                stage.touchMove(0, q);
                runFor(unit(rng) * 1.2f);
                stage.touchUp(0, q);
                break;
            }
            case 16:
            case 17: {
                // A player reacting to the game: as soon as something sounds, a tap.
                const std::size_t heard = stage.audio().started().size();
                stage.runUntil([&] { return stage.audio().started().size() > heard; }, 3);
                say("on the next sound, tap " + str(p));
                stage.tap(p);
                break;
            }
            case 14:
            case 15: {
                const Vec2 q{p.x, std::min(kTopOfPlay, p.y + 40 + 200 * unit(rng))};
                const float seconds = 0.05f + 0.4f * unit(rng);
                say("drag up " + str(p) + " to " + str(q) + " in " + std::to_string(seconds));
                stage.drag(p, q, seconds);
                break;
            }
            default: {
                const float seconds = (rng() % 2 ? 0.6f : 2.0f) * unit(rng);
                say("wait " + std::to_string(seconds));
                runFor(seconds);
                break;
            }
        }
        stage.step();
    }
};

TEST_P(DeadEnds, EveryAttemptEndsOrRestsWhereTheTrickStillWorks) {
    const int onlyLevel = envInt("KNOTWORK_DEAD_END_LEVEL", 0);
    if (onlyLevel && onlyLevel != GetParam()) GTEST_SKIP() << "another level asked for";
    const int seedAsked = envInt("KNOTWORK_DEAD_END_SEED", -1);
    if (seedAsked >= 0) {
        std::ostringstream moves;
        const std::string outcome = attempt(static_cast<unsigned>(seedAsked), &moves);
        std::cout << "level " << GetParam() << " seed " << seedAsked << ":\n"
                  << moves.str() << "=> " << outcome << "\n";
        EXPECT_TRUE(fine(outcome)) << outcome;
        return;
    }
    const int attempts = envInt("KNOTWORK_DEAD_END_ATTEMPTS", kSuiteAttempts);
    std::map<std::string, int> outcomes;
    std::map<std::string, unsigned> firstSeed;
    for (int i = 0; i < attempts; ++i) {
        const unsigned seed = static_cast<unsigned>(GetParam()) * 100003u + static_cast<unsigned>(i);
        const std::string outcome = attempt(seed, nullptr);
        if (!outcomes.count(outcome)) firstSeed[outcome] = seed;
        ++outcomes[outcome];
    }
    std::ostringstream summary;
    summary << "level " << GetParam() << ", " << attempts << " attempts:";
    for (const auto& [outcome, n] : outcomes) summary << " " << outcome << " " << n << ";";
    std::cout << summary.str() << "\n";
    for (const auto& [outcome, n] : outcomes) {
        if (fine(outcome)) continue;
        ADD_FAILURE() << "level " << GetParam() << ": " << n << " attempts end in a dead end (" << outcome
                      << "); replay the first with KNOTWORK_DEAD_END_LEVEL=" << GetParam()
                      << " KNOTWORK_DEAD_END_SEED=" << firstSeed[outcome];
    }
}

std::vector<int> everyPuzzle() {
    std::vector<int> tags;
    for (int tag = LevelControler::kFirstLevel; tag < LevelControler::kFinalLevel; ++tag) tags.push_back(tag);
    return tags;
}

INSTANTIATE_TEST_SUITE_P(Levels, DeadEnds, ::testing::ValuesIn(everyPuzzle()),
                         [](const ::testing::TestParamInfo<int>& tag) {
                             return "Level" + std::to_string(tag.param);
                         });

}  // namespace
