/*
 * Turns centre offsets into window positions and the stored language flag into a choice between
 * two names. Nothing is cached: each call reads the window size or the flag again, so a language
 * change reaches only the nodes built after it.
 */
#include "menus/Look.hpp"

#include "app/GameConfig.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/scene/Director.hpp"

namespace look {

// In an 800 x 480 window, center(-117, -214) gives (400 - 117, 240 - 214) = (283, 26).
stage::Vec2 center(float dx, float dy) {
    const stage::Size win = stage::Director::shared().getWinSize();
    return {win.width * 0.5f + dx, win.height * 0.5f + dy};
}

// Without a config the answer is false, so pick() falls back to the English name.
bool chinese() {
    const GameConfig* config = GameConfig::shareConfig();
    return config && config->getIsLanguageChinese();
}

const char* pick(const char* chineseName, const char* englishName) {
    return chinese() ? chineseName : englishName;
}

const char* fontName() {
    return pick(kChineseFont, kEnglishFont);
}

stage::Label* cardText(const std::string& text) {
    stage::Label* label = stage::Label::create(text, fontName(), 24, kCardTextBox, stage::TextHAlign::Center,
                                               stage::TextVAlign::Center);
    label->setColor(stage::Color3B::black());
    label->shrinkToFit(kCardMinFontSize);
    return label;
}

void click() {
    VoiceUtil::playEffect(kClick, false);
}

stage::Sprite* picture(const char* frame, float dx, float dy) {
    stage::Sprite* sprite = stage::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(center(dx, dy));
    return sprite;
}

void messageBox(const char* text, const char* title) {
    stage::Director::shared().platform().messageBox(text, title);
}

}  // namespace look
