// The words the road world writes on its own pictures: the level number on the
// signpost's board and the title card, in both languages, as a player reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "GameFixture.hpp"
#include "app/Utils.hpp"
#include "levels/framework/GameScene.hpp"
#include "stage/core/Utf8.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/TextLayout.hpp"

namespace {

// The signpost's square body inside its outline, from its bottom-left corner: the
// board runs from x 1.5 to 60 (then the arrow's point) and from y 54 to 116, its
// outline 3 wide.
constexpr stage::Rect kBoardBody{3, 55.5f, 55.5f, 59};

stage::Rect localBox(const stage::Node* node) {
    const stage::Size size = node->getContentSize();
    const stage::Vec2 at = node->getPosition();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

bool inside(const stage::Rect& inner, const stage::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

stage::Label* firstLabel(stage::Node* parent) {
    for (const auto& child : parent->getChildren())
        if (auto* label = dynamic_cast<stage::Label*>(child.get())) return label;
    return nullptr;
}

std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); ++n) stage::utf8::next(text, &at);
    return n;
}

std::string describe(const stage::Rect& r) {
    std::ostringstream out;
    out << "x " << r.getMinX() << ".." << r.getMaxX() << ", y " << r.getMinY() << ".." << r.getMaxY();
    return out.str();
}

class RoadWords : public GameFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override { setChinese(GetParam()); }
    // The title card's label of the running level.
    stage::Label* titleCard(GameScene* level) {
        stage::Sprite* card = stage.findSprite("tip-bg.png", level);
        return card ? firstLabel(card) : nullptr;
    }
};

TEST_P(RoadWords, EverySignpostNumberStaysOnItsBoard) {
    float oneDigit = 0;
    for (int tag = 1; tag <= 25; ++tag) {
        GameScene* level = startLevel(tag);
        stage::Label* number = firstLabel(level->getSignpost());
        ASSERT_NE(number, nullptr) << tag;
        EXPECT_EQ(number->getString(), std::to_string(tag));
        EXPECT_TRUE(inside(localBox(number), kBoardBody))
            << "level " << tag << ": " << describe(localBox(number));
        if (tag == 1) oneDigit = number->getFontSize();
        // Two digits may be smaller than one, but not so small they look like another sign.
        EXPECT_GE(number->getFontSize(), 0.7f * oneDigit) << tag;
    }
}

// The two Chinese titles that used to leave their last character alone, then every card:
// no line of one character, and all of a language at one size.
TEST_P(RoadWords, TitleCardsBreakEvenlyAtOneSize) {
    std::set<float> sizes;
    for (int tag = 1; tag <= 25; ++tag) {
        GameScene* level = startLevel(tag);
        stage::Label* title = titleCard(level);
        ASSERT_NE(title, nullptr) << tag;
        ASSERT_TRUE(title->fits()) << tag;
        sizes.insert(title->getFontSize());
        std::istringstream lines(title->textRun().text);
        for (std::string line; std::getline(lines, line);) {
            if (stage::TextLayout::needsCjkFace(line)) {
                EXPECT_GT(characters(line), 1u) << "level " << tag << ": " << title->textRun().text;
            }
        }
    }
    EXPECT_EQ(sizes.size(), 1u) << "from " << *sizes.begin() << " to " << *sizes.rbegin();
}

TEST_F(GameFixture, TheTwoLongChineseTitlesBreakIntoEvenLines) {
    setChinese(true);
    struct Case {
        int tag;
        const char* title;
    };
    for (const Case c : {Case{2, "小车也有大脾气"}, Case{6, "条条大路通路牌"}}) {
        GameScene* level = startLevel(c.tag);
        stage::Sprite* card = stage.findSprite("tip-bg.png", level);
        stage::Label* title = firstLabel(card);
        ASSERT_EQ(title->getString(), c.title);
        const std::string shown = title->textRun().text;
        const std::size_t split = shown.find('\n');
        // Seven characters on two lines: four and three, or the whole title on one.
        if (split != std::string::npos) {
            EXPECT_EQ(characters(shown.substr(0, split)), 4u) << shown;
            EXPECT_EQ(characters(shown.substr(split + 1)), 3u) << shown;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, RoadWords, ::testing::Values(false, true), [](const auto& p) {
    return p.param ? std::string("Chinese") : std::string("English");
});

}  // namespace
