// Every screen, in both languages, laid out as a player reads it: the blinking
// "+coins" prompts hide no label and no button's name, boxed texts fit their boxes,
// labels do not print over each other, and the hint card neither overflows nor
// prints over the life count. Worked out from the node boxes and the font metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensFixture.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/AboutScene.hpp"
#include "menus/LevelSelectScene.hpp"
#include "menus/MainScene.hpp"
#include "menus/ShareLayer.hpp"
#include "stage/menu/MenuItemSprite.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/scene/TextLayout.hpp"

namespace {

// A node's box on the screen, from its content size and world transform.
stage::Rect worldBox(const stage::Node* node, stage::Rect local) {
    // All four corners are transformed and their extremes taken, because a node may be turned or
    // scaled. The result is an upright box around the node, larger than the node itself when
    // turned: a 10 by 10 square at 45 degrees gives about 14.1 by 14.1.
    const stage::AffineTransform world = node->nodeToWorldTransform();
    const stage::Vec2 corners[] = {
        world.apply({local.getMinX(), local.getMinY()}), world.apply({local.getMaxX(), local.getMinY()}),
        world.apply({local.getMaxX(), local.getMaxY()}), world.apply({local.getMinX(), local.getMaxY()})};
    // Starting from the first corner keeps the extremes right for negative coordinates too, where
    // a start at 0 would stretch the box to the origin.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const stage::Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

stage::Rect worldBox(const stage::Node* node) {
    return worldBox(node, {{0, 0}, node->getContentSize()});
}

// The text a label draws: its measured lines, placed in its box as its alignment
// says (a label without dimensions is its own box).
stage::Rect inkBox(const stage::Label* label) {
    // The text, font and alignment come from the run the label draws, not from its settings, so
    // the measurement follows what appears on the screen.
    const stage::TextRun& run = label->textRun();
    const stage::Size box = label->getContentSize();
    const stage::Size ink =
        stage::Director::shared().fontMetrics().measure(run.text, run.fontPath, run.fontSize);
    // In a box 200 wide, text 80 wide starts at 0, 120 or 60 for left, right and centre. Text
    // wider than its box gets a negative start when centred and so sticks out on both sides.
    const float x = run.hAlign == stage::TextHAlign::Left    ? 0
                    : run.hAlign == stage::TextHAlign::Right ? box.width - ink.width
                                                             : (box.width - ink.width) / 2;
    // Here y grows upwards, so text at the bottom starts at 0 and text at the top starts at the
    // box height less its own.
    const float y = run.vAlign == stage::TextVAlign::Bottom ? 0
                    : run.vAlign == stage::TextVAlign::Top  ? box.height - ink.height
                                                            : (box.height - ink.height) / 2;
    return worldBox(label, {x, y, ink.width, ink.height});
}

// Overlap by more than a pixel each way (touching edges are fine).
bool overlaps(const stage::Rect& a, const stage::Rect& b) {
    // The shared width is the smaller right edge less the larger left edge, and is negative for
    // boxes that stand apart. Spans 0 to 100 and 98 to 150 share 2 and count; spans that share
    // exactly 1 do not. Both directions must pass.
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 1 &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 1;
}

bool shown(const stage::Node* node) {
    // Climbs to the root, because a hidden or fully transparent ancestor is taken to hide
    // everything below it. A node that is only partly faded counts as shown.
    for (; node; node = node->getParent())
        if (!node->isVisible() || node->getOpacity() == 0) return false;
    return true;
}

std::string describe(const stage::Rect& r) {
    std::ostringstream out;
    out << "(" << r.getMinX() << ", " << r.getMinY() << ") to (" << r.getMaxX() << ", " << r.getMaxY() << ")";
    return out.str();
}

// What one screen shows at one instant.
struct Layout {
    // The pointers are borrowed from the scene tree, so a layout is good only until the stage runs
    // on or changes its scene.
    std::vector<const stage::Label*> labels;
    std::vector<const stage::Sprite*> prompts;  // blinking: there whether lit or not
    std::vector<const stage::MenuItem*> buttons;

    // Gathers labels, buttons and prompts in one walk down the tree. The prompts are picked up at
    // their ShareLayer and left out of the ordinary descent, because they must be found even at a
    // moment when the blinking has them unlit.
    void collect(const stage::Node* node, bool underPrompt = false) {
        // An invisible node ends the walk for its whole branch. Opacity is not looked at here but
        // by shown(), for each node about to be kept.
        if (!node->isVisible() && !underPrompt) return;
        // Asks whether the layer is shown, not the prompt, so an unlit prompt still counts. The
        // coin prompt is taken only while an action runs on it; the share prompt is taken whenever
        // the layer is shown.
        if (const auto* share = dynamic_cast<const ShareLayer*>(node)) {
            for (int tag : {ShareLayer::kSharePromptTag, ShareLayer::kCoinPromptTag})
                if (const auto* p = dynamic_cast<const stage::Sprite*>(share->getChildByTag(tag)))
                    if (shown(share) &&
                        (tag == ShareLayer::kSharePromptTag || p->numberOfRunningActions() > 0))
                        prompts.push_back(p);
        }
        // An empty label prints nothing and so can neither be covered nor cover another.
        if (const auto* label = dynamic_cast<const stage::Label*>(node))
            if (!label->getString().empty() && shown(label)) labels.push_back(label);
        if (const auto* item = dynamic_cast<const stage::MenuItemSprite*>(node))
            if (shown(item)) buttons.push_back(item);
        for (const auto& child : node->getChildren()) {
            // Both prompts were dealt with above, so the walk does not enter them and nothing
            // beneath them is listed.
            const bool prompt =
                dynamic_cast<const ShareLayer*>(node) && (child->getTag() == ShareLayer::kSharePromptTag ||
                                                          child->getTag() == ShareLayer::kCoinPromptTag);
            if (!prompt) collect(child.get());
        }
    }
};

// Every fault on the screen now, one line each ("" when none).
std::string faults(const stage::Node* root) {
    Layout layout;
    layout.collect(root);
    std::ostringstream out;
    for (const stage::Label* label : layout.labels) {
        const stage::TextRun& run = label->textRun();
        if (run.dimensions.width > 0 && run.dimensions.height > 0) {
            const stage::Size ink =
                stage::Director::shared().fontMetrics().measure(run.text, run.fontPath, run.fontSize);
            if (ink.width > run.dimensions.width + 0.5f || ink.height > run.dimensions.height + 0.5f)
                out << "\"" << label->getString() << "\" (" << ink.width << " x " << ink.height
                    << ") overflows its box of " << run.dimensions.width << " x " << run.dimensions.height
                    << "\n";
        }
    }
    for (const stage::Sprite* prompt : layout.prompts) {
        const stage::Rect p = worldBox(prompt);
        for (const stage::Label* label : layout.labels)
            if (label->numberOfRunningActions() == 0 && overlaps(p, inkBox(label)))
                out << "a +coins prompt at " << describe(p) << " covers \"" << label->getString() << "\"\n";
        // A button's name is lettered across the lower part of its picture.
        for (const stage::MenuItem* button : layout.buttons) {
            const stage::Rect b = worldBox(button);
            const stage::Rect name{b.getMinX(), b.getMinY(), b.size.width, b.size.height * 0.4f};
            if (overlaps(p, name))
                out << "a +coins prompt at " << describe(p) << " covers the name of the button at "
                    << describe(b) << "\n";
        }
    }
    // Labels composed together (a level's own lettering, parts of one word, a word and
    // the shading drawn under it) share a parent that is not itself a label; a label on
    // the move (a "-40" flying off the coin count) passes over.
    const auto group = [](const stage::Label* l) {
        const stage::Node* n = l->getParent();
        while (n && dynamic_cast<const stage::Label*>(n)) n = n->getParent();
        return n;
    };
    const auto apart = [&group](const stage::Label* a, const stage::Label* b) {
        return group(a) != group(b) && a->numberOfRunningActions() == 0 && b->numberOfRunningActions() == 0;
    };
    for (std::size_t i = 0; i < layout.labels.size(); ++i)
        for (std::size_t j = i + 1; j < layout.labels.size(); ++j)
            if (apart(layout.labels[i], layout.labels[j]) &&
                overlaps(inkBox(layout.labels[i]), inkBox(layout.labels[j])))
                out << "\"" << layout.labels[i]->getString() << "\" and \"" << layout.labels[j]->getString()
                    << "\" print over each other\n";
    return out.str();
}

std::string languageName(const ::testing::TestParamInfo<bool>& chinese) {
    // Becomes the last part of each test's name, so a failure says at once which language it
    // belongs to.
    return chinese.param ? "Chinese" : "English";
}

// Runs each layout test once per language, the parameter being true for Chinese. Faults are
// collected in faults_ over all the screens of a test and compared with the empty string at its
// end, so one run lists every fault found instead of stopping at the first.
class ScreenLayout : public ScreensFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        // Language and progress are set before any scene is made, so each screen of the test is
        // built with them.
        setChinese(GetParam());
        setLastLevel(LevelControler::kFinalLevel);
    }
    // Looks at the screen at instants across the prompts' blinking and the cards'
    // pulses; records every fault with where it was seen.
    void lookOver(const std::string& where, float seconds) {
        // Looks once after every half second: 3 seconds give six looks, the last at 3.0. A step of
        // 0.5 is exact in binary, so the count does not drift.
        for (float t = 0; t < seconds; t += 0.5f) {
            stage.runFor(0.5f);
            // The running scene is fetched for every look, so no pointer is kept while time runs.
            const std::string found = faults(stage::Director::shared().getRunningScene());
            if (!found.empty()) faults_ << where << " after " << t + 0.5f << " s:\n" << found;
        }
    }
    std::ostringstream faults_;
};

TEST_P(ScreenLayout, PromptsHideNoLabelAndTextsFitOnEveryScreen) {
    // The two flags give four combinations, and each of the three screens is built anew for each
    // of them, since the flags change which buttons appear.
    for (const bool hidden : {false, true}) {
        for (const bool adsRemoved : {false, true}) {
            config().setIsHidden(hidden);
            config().setIsRemoveAD(adsRemoved);
            const std::string flags =
                std::string(hidden ? " hidden" : "") + (adsRemoved ? " ads removed" : "");
            // Holds functions, not scenes, so that each scene is made only when its turn comes,
            // after the flags have been set.
            const std::pair<const char*, std::function<stage::Scene*()>> screens[] = {
                {"title screen", &MainScene::scene},
                {"level map", &LevelSelectScene::scene},
                {"about screen", &AboutScene::scene}};
            for (const auto& [name, make] : screens) {
                show(make());
                lookOver(name + flags, 3);
            }
        }
    }
    EXPECT_EQ(faults_.str(), "");
}

TEST_P(ScreenLayout, EveryLevelsCardsFitAndTheHintCardLeavesTheLifeCountReadable) {
    LevelControler* levels = LevelControler::shareControler();
    for (int tag = 1; tag <= LevelControler::kFinalLevel; ++tag) {
        // Filled up again for every level, so that hints bought on earlier levels cannot use up
        // the coins needed for this one.
        config().setScore(1000);
        show(levels->getSceneByTag(tag));
        const std::string where = "level " + std::to_string(tag);
        // Looks at the level before the hint is tapped, so a fault of the level itself is recorded
        // under its own name and not under the hint card's.
        lookOver(where, 1.5f);
        // The hint button: the card fades in over the life count's place.
        if (stage::MenuItem* hint =
                itemShowing(GetParam() ? "tip-40-money-1.png" : "tip_40_money_1_en.png")) {
            // Reached only where the hint button is found; a screen without one gets the first
            // look alone.
            tapNode(hint);
            // Five seconds give ten looks, which follow the card from its appearance on.
            lookOver(where + " with its hint card", 5);
        }
    }
    EXPECT_EQ(faults_.str(), "");
}

TEST_P(ScreenLayout, AnyCoinCountStaysInsideTheStoreButtonsWindow) {
    // std::function takes both the static scene functions and the lambda that asks the registry
    // for level 1, so all three go through the same loop.
    const std::pair<const char*, std::function<stage::Scene*()>> screens[] = {
        {"title screen", &MainScene::scene},
        {"level map", &LevelSelectScene::scene},
        {"level 1", [] { return LevelControler::shareControler()->getSceneByTag(1); }}};
    // Counts of three, five and ten digits. The longest, 1234567890, still fits a 32-bit int,
    // whose limit is 2147483647.
    for (const int coins : {150, 10000, 1234567890}) {
        for (const auto& [name, make] : screens) {
            config().setScore(coins);
            show(make());
            stage.runFor(1);
            const stage::MenuItem* shop = itemShowing("shopping-1.png");
            ASSERT_NE(shop, nullptr) << name;
            const stage::Rect button = worldBox(shop);
            const stage::Label* count = nullptr;
            Layout layout;
            layout.collect(stage::Director::shared().getRunningScene());
            // The count is found by its exact text, so it must be printed in full, with no
            // separators or shortening.
            for (const stage::Label* label : layout.labels)
                if (label->getString() == std::to_string(coins)) count = label;
            ASSERT_NE(count, nullptr) << name << " shows " << coins;
            // Measures the drawn text, not the label's box, because a box may be wider than its
            // digits.
            const stage::Rect ink = inkBox(count);
            // Inside the button's face, clear of its frame (8 units each side).
            EXPECT_GE(ink.getMinX(), button.getMinX() + 8) << name << ", " << coins << " coins";
            EXPECT_LE(ink.getMaxX(), button.getMaxX() - 8) << name << ", " << coins << " coins";
            // Sets a floor under any shrinking: fitting ten digits by making them smaller than 10
            // units high does not pass.
            EXPECT_GE(ink.size.height, 10) << name << ", " << coins << " coins: still readable";
        }
    }
}

TEST_P(ScreenLayout, DigitsAndLatinAreSetInTheLatinFaceChineseInTheChineseFace) {
    const auto endsWith = [](const std::string& s, const std::string& tail) {
        // The lengths are compared first, since the unsigned subtraction would wrap round for a
        // path shorter than the file name.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    config().setScore(150);
    show(LevelControler::shareControler()->getSceneByTag(1));
    stage.runFor(1);
    Layout layout;
    layout.collect(stage::Director::shared().getRunningScene());
    int chineseTexts = 0;
    for (const stage::Label* label : layout.labels) {
        const stage::TextRun& run = label->textRun();
        // The expected face follows from each label's own text, not from the language of the run,
        // so a plain number on the Chinese screen must still be in the Latin face.
        const bool cjk = stage::TextLayout::needsCjkFace(label->getString());
        chineseTexts += cjk ? 1 : 0;
        EXPECT_TRUE(endsWith(run.fontPath, cjk ? "fzktjt.ttf" : "arialroundedbold.ttf"))
            << "\"" << label->getString() << "\" in " << run.fontPath;
    }
    // Guards against a hollow pass: a Chinese run must contain at least one Chinese text, or the
    // loop never tested that face, and an English run must contain none.
    EXPECT_EQ(chineseTexts > 0, GetParam()) << "the level's title card";
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, ScreenLayout, ::testing::Values(false, true), languageName);

}  // namespace
