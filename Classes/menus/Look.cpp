/*
 * Builds the small pieces that screens share: places measured from the window centre, images,
 * fonts and tables chosen by language, and labels shrunk to fit their boxes. Every language choice
 * here goes through chinese(), which asks GameConfig at each call, so a change of language shows
 * in whatever is built next. The one value kept between calls is the title size, held separately
 * for each language.
 */
#include "menus/Look.hpp"

#include <algorithm>

#include "app/GameConfig.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/String.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/resources/PlistFile.hpp"
#include "stage/scene/Director.hpp"

namespace look {

stage::Vec2 center(float dx, float dy) {
    const stage::Size win = stage::Director::shared().getWinSize();
    return {win.width * 0.5f + dx, win.height * 0.5f + dy};
}

bool chinese() {
    const GameConfig* config = GameConfig::shareConfig();
    // Without a configuration the answer is false, so pick() falls back to the English name.
    return config && config->getIsLanguageChinese();
}

const char* pick(const char* chineseName, const char* englishName) {
    return chinese() ? chineseName : englishName;
}

const char* languageTable() {
    return pick("zh_Language.plist", "english_Language.plist");
}

const char* fontName() {
    return pick(kChineseFont, kEnglishFont);
}

namespace {

stage::Label* cardTextAt(const std::string& text, float size) {
    stage::Label* label = stage::Label::create(text, fontName(), size, kCardTextBox,
                                               stage::TextHAlign::Center, stage::TextVAlign::Center);
    label->setColor(stage::Color3B::black());
    label->shrinkToFit(kCardMinFontSize);
    return label;
}

}  // namespace

stage::Label* cardText(const std::string& text) {
    return cardTextAt(text, kCardFontSize);
}

float titleCardSize() {
    // Per language, worked out once from the language table's titles.
    static float sizes[2] = {0, 0};
    // A reference into the cache, so the loop below writes straight into the language's slot; 0
    // marks a language not yet measured.
    float& size = sizes[chinese() ? 1 : 0];
    if (size > 0) return size;
    size = kCardFontSize;
    const stage::Dictionary* table = stage::readDictionaryFile(languageTable());
    for (const std::string& key : table->allKeys()) {
        const auto* section = table->objectForKeyAs<stage::Dictionary>(key);
        const auto* title = section ? section->objectForKeyAs<stage::String>("scene") : nullptr;
        if (!title) continue;
        const float fitted = cardText(title->getString())->getFontSize();
        // Each title is measured starting from 24 pt. If three titles fit at 24, 20 and 16, the
        // size becomes 20: 16 is under the floor of 18 and is passed over, and titleCardText()
        // later shrinks that title alone.
        if (fitted >= kTitleCardFloor) size = std::min(size, fitted);
    }
    return size;
}

stage::Label* titleCardText(const std::string& text) {
    return cardTextAt(text, titleCardSize());
}

stage::Label* signNumber(int tag) {
    stage::Label* label = stage::Label::create(std::to_string(tag), fontName(), kSignNumberSize);
    label->setColor(stage::Color3B::black());
    label->shrinkToFit(kSignNumberMinSize, kSignNumberBox);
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
