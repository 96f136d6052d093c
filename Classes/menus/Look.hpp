// Look: the few rules every screen follows when it builds itself: places are the
// window centre plus an offset, the language picks the image and the font, and a
// button is a menu item with a normal and a pressed sheet frame.
//
//     auto* back = look::button("back-1.png", "back-2.png", this, &StoreLayer::menuClose);
//     back->setPosition(look::center(-188, -214));
//     auto* title = Sprite::createWithSpriteFrameName(look::pick("cost.png", "cost_en.png"));
//     auto* text = Label::create(Utils::getString("Guide", "guideWord1"), look::fontName(), 28);
#pragma once

#include <string>
#include "stage/math/Size.hpp"
#include "stage/math/Vec2.hpp"

#include "stage/menu/MenuItemSprite.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Sprite.hpp"

namespace look {

inline constexpr const char* kChineseFont = "fzktjt.ttf";
inline constexpr const char* kEnglishFont = "arialroundedbold.ttf";
// The plain middle of the card "tip-bg.png" (200 x 100) that the title card and the
// hint card print on: inside the dashed border, under the tape, above the bottom
// strip; its centre as an offset from the card's centre. Texts wrap and shrink into it.
inline constexpr stage::Size kCardTextBox{168, 60};
inline constexpr stage::Vec2 kCardTextOffset{-1, 2};
inline constexpr float kCardMinFontSize = 14;
inline constexpr float kCardFontSize = 24;
inline constexpr float kTitleCardFloor = 18;
// The store button's counter window, where the coin count is written: a longer
// count is drawn smaller, down to kCoinCountMinSize, instead of spilling over.
inline constexpr stage::Size kCoinCountBox{60, 28};
inline constexpr float kCoinCountMinSize = 9;
// The square body of the signpost's arrow board, inside its outline, that the level
// number is written in: two digits are drawn smaller than one so they stay on it.
inline constexpr stage::Size kSignNumberBox{44, 56};
inline constexpr float kSignNumberSize = 50;
inline constexpr float kSignNumberMinSize = 30;
// Every button's sound.
inline constexpr const char* kClick = "common_click.mp3";

// The window centre plus (dx, dy), y up.
[[nodiscard]] stage::Vec2 center(float dx = 0, float dy = 0);
// GameConfig's Chinese flag, read now.
[[nodiscard]] bool chinese();
[[nodiscard]] const char* pick(const char* chineseName, const char* englishName);
// The language table of the language now chosen.
[[nodiscard]] const char* languageTable();
// "fzktjt.ttf" in Chinese, "arialroundedbold.ttf" otherwise.
[[nodiscard]] const char* fontName();
// The click every button plays first.
void click();
// A sheet frame's picture at the window centre plus (dx, dy).
[[nodiscard]] stage::Sprite* picture(const char* frame, float dx = 0, float dy = 0);
// A card's text: `text`, 24 pt in the language's face, black, wrapped and shrunk into
// the card's plain middle; place it at the card's centre plus kCardTextOffset.
[[nodiscard]] stage::Label* cardText(const std::string& text);
// A level's title card: as cardText, but every title of a language at one size, the
// largest that all of them fit; a title that would pull the others under
// kTitleCardFloor is left to shrink on its own.
[[nodiscard]] stage::Label* titleCardText(const std::string& text);
[[nodiscard]] float titleCardSize();
// The signpost's level number, black, fitted into kSignNumberBox.
[[nodiscard]] stage::Label* signNumber(int tag);
// The platform's message box (which the platform reports to the event observer).
void messageBox(const char* text, const char* title);

// A button from two sheet frames (two separate sprites, even when the names match).
template <class T>
stage::MenuItemSprite* button(const char* normal, const char* pressed, T* target,
                              void (T::*handler)(stage::Object*)) {
    return stage::MenuItemSprite::create(stage::Sprite::createWithSpriteFrameName(normal),
                                         stage::Sprite::createWithSpriteFrameName(pressed), target, handler);
}

}  // namespace look
