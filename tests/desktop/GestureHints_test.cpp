// The desktop's word on a level's gesture: a level whose trick needs a second finger
// or the phone moved names, in its hint, the key that does it, in both languages and
// by the key table's own names; the phone's hints stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "desktop/DesktopKeys.hpp"
#include "desktop/GestureHints.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "stage/core/String.hpp"
#include "stage/scene/Label.hpp"

namespace {

using stage::KeyAction;

constexpr float kHintDx = -303, kHintDy = 272.3f;

struct GestureLevel {
    int tag;
    KeyAction key;  // a key the hint must name
    const char* english;
    const char* chinese;
};

// The key and the words for each level whose trick is more than one finger.
const GestureLevel kLevels[] = {
    {10, KeyAction::PinFinger, "(Shift pins a finger)", "（按住 Shift 留一指）"},
    {12, KeyAction::FreeFall, "(hold W to let it fall)", "（按住 W 下落）"},
    {14, KeyAction::SecondFinger, "(hold Ctrl to pinch)", "（按住 Ctrl 捏合）"},
    {15, KeyAction::TiltRight, "(Left/Right keys tilt)", "（Left/Right 键倾斜）"},
    {17, KeyAction::SideFinger, "(hold Space and drag)", "（按住 Space 拖动）"},
    {21, KeyAction::SideFinger, "(hold Space and drag)", "（按住 Space 拖动）"},
    {22, KeyAction::SecondFinger, "(hold Ctrl to pinch)", "（按住 Ctrl 捏合）"},
    {23, KeyAction::Shake, "(press S to shake)", "（按 S 摇晃）"},
    {24, KeyAction::FaceDown, "(hold F to turn over)", "（按住 F 翻转）"},
};

class GestureHints : public GameFixture {
  protected:
    void SetUp() override { knotwork::installGestureHints(knotwork::desktopKeys()); }
    void TearDown() override { GestureKeyLines::clear(); }

    [[nodiscard]] std::string card() const { return hintCard(); }
    // The card's label, once it has been fitted to the card: false when even its
    // smallest size runs out of the card, which clips the first and last lines.
    [[nodiscard]] bool cardTextFits() const {
        for (const auto& child : panel()->getMessageNode()->getChildren())
            if (const auto* label = dynamic_cast<const stage::Label*>(child.get())) return label->fits();
        return false;
    }
    // The level's next hint as the level queued it, as a phone shows it.
    [[nodiscard]] static std::string queued(const GameScene* level) {
        const auto* first = dynamic_cast<const stage::String*>(level->getMessages()->firstObject());
        return first ? first->getString() : "";
    }
};

TEST_F(GestureHints, EachLevelsHintNamesTheKeyForItsGestureInBothLanguages) {
    for (const GestureLevel& level : kLevels) {
        for (const bool chinese : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level.tag) + (chinese ? " zh" : " en"));
            setChinese(chinese);
            config().setScore(100);
            const std::string prompt = queued(startLevel(level.tag));
            ASSERT_FALSE(prompt.empty());
            tapAt(kHintDx, kHintDy);
            const std::string line = chinese ? level.chinese : level.english;
            EXPECT_EQ(card(), prompt + "\n" + line);
            EXPECT_TRUE(cardTextFits()) << "the hint and its key line inside the card";
            EXPECT_NE(line.find(knotwork::keyName(knotwork::desktopKeys(), level.key)), std::string::npos)
                << "the key as the overlay names it";
            EXPECT_EQ(config().getScore(), 60);
        }
    }
}

TEST_F(GestureHints, ALevelOfOneFingerAndThePhoneKeepTheHintAsItIs) {
    config().setScore(100);
    std::string prompt = queued(startFirstLevelAndCloseGuide());
    tapAt(kHintDx, kHintDy);
    EXPECT_EQ(card(), prompt);

    GestureKeyLines::clear();  // as on a phone
    prompt = queued(startLevel(23));
    tapAt(kHintDx, kHintDy);
    EXPECT_EQ(card(), prompt);
}

TEST_F(GestureHints, TheLineNamesWhateverKeyTheTableBinds) {
    // Rebinding the shake to another key renames it in the hint.
    const stage::SdlKeyTable keys({{KeyAction::Shake, {SDLK_k}, "K", "shake", "摇晃"}});
    EXPECT_EQ(knotwork::gestureHint(TrickGesture::Shake, keys).english, "(press K to shake)");
    EXPECT_EQ(knotwork::gestureHint(TrickGesture::TurnOver, keys).english, "") << "no key, no line";
}

}  // namespace
