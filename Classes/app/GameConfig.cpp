#include "app/GameConfig.hpp"

#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include "app/GameEvents.hpp"
#include "app/Utf8.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/Log.hpp"
#include "stage/core/Ref.hpp"
#include "stage/core/String.hpp"
#include "stage/platform/SettingsStore.hpp"

namespace {

// Held like any other object; a purge lets it go once nothing else holds it.
stage::Ref<GameConfig> g_config;

// The log shows this much of a long list text.
constexpr std::size_t kLoggedTextBytes = 256;

// Flushes after each write, so a setting does not wait for some later save.
void storeBool(const char* key, bool value) {
    stage::SettingsStore& store = stage::SettingsStore::shared();
    store.setBoolForKey(key, value);
    store.flush();
}

void storeInt(const char* key, int value) {
    stage::SettingsStore& store = stage::SettingsStore::shared();
    store.setIntegerForKey(key, value);
    store.flush();
}

int saturated(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

GameConfig* GameConfig::shareConfig() {
    if (!g_config) {
        auto made = stage::Ref<GameConfig>::adopt(new GameConfig());
        if (!made->init()) return nullptr;
        g_config = std::move(made);
    }
    return g_config.get();
}

void GameConfig::purgeConfig() {
    // Cleared before the old one goes, so that nothing it does on the way asks for it.
    const stage::Ref<GameConfig> old = std::move(g_config);
}

bool GameConfig::init() {
    const stage::SettingsStore& store = stage::SettingsStore::shared();
    // Fields set to a constant here last for one run; those read from the store carry over from
    // the last one. A new persistent flag needs both a read here and a store call in its setter.
    isPause_ = false;
    isMute4BackgroundMusic_ = store.getBoolForKey(kKeyMuteMusic, false);
    isMute4Effect_ = store.getBoolForKey(kKeyMuteEffect, false);
    isRemoveAD_ = store.getBoolForKey(kKeyRemoveAD, false);
    score_ = store.getIntegerForKey(kKeyScore, kScoreAbsent);
    isCommentFinish_ = store.getBoolForKey(kKeyCommentFinish, false);
    isDownloadFinishNewGame_ = store.getBoolForKey(kKeyDownloadFinishNewGame, false);
    isDownNewGame_ = false;
    isPass_ = false;
    isPassAllLevelShareHelp_ = false;
    isShowGameKey_ = store.getBoolForKey(kKeyShowGameKey, false);
    isCommentLink_ = false;
    isHidden_ = false;
    isCoinPacks_ = false;
    isOtherMoreGame_ = false;
    isLanguageChinese_ = false;
    isLanguageEnglish_ = false;
    numPushAD_ = 0;
    isShow1006Gamekey_ = false;
    setTimeNum1(0);
    setTimeNum2(0);
    setScoreChange(0);
    failureTimes_ = store.getIntegerForKey(kKeyFailureTimes, 0);
    moreVersion_ = stage::Array::create();
    showGameKeyText_ = stage::Array::create();
    adWallMes_ = stage::Array::create();
    // The absent-key sentinel: a first start, so the new player's coins are stored now.
    if (getScore() == kScoreAbsent) {
        score_ = 0;  // the new coins are counted from nothing, not from the sentinel
        setScore(kStartingScore);
    }
    return true;
}

void GameConfig::chooseLanguage(bool chinese) {
    isLanguageChinese_ = chinese;
    isLanguageEnglish_ = !chinese;
    storeInt(kKeyLanguage, static_cast<int>(chinese ? LanguageChoice::Chinese : LanguageChoice::English));
}

GameConfig::LanguageChoice GameConfig::storedLanguage() const {
    const int stored = stage::SettingsStore::shared().getIntegerForKey(kKeyLanguage, 0);
    if (stored == static_cast<int>(LanguageChoice::Chinese)) return LanguageChoice::Chinese;
    if (stored == static_cast<int>(LanguageChoice::English)) return LanguageChoice::English;
    return LanguageChoice::Device;
}

void GameConfig::setIsMute4Effect(bool v) {
    isMute4Effect_ = v;
    storeBool(kKeyMuteEffect, v);
}

void GameConfig::setIsMute4BackgroundMusic(bool v) {
    isMute4BackgroundMusic_ = v;
    storeBool(kKeyMuteMusic, v);
}

void GameConfig::setIsRemoveAD(bool v) {
    isRemoveAD_ = v;
    storeBool(kKeyRemoveAD, v);
}

// Replaces the balance and announces the difference: from 100 to 30 the event carries 30 and -70.
// Unlike addScore(), it leaves scoreChange_ alone.
void GameConfig::setScore(int v) {
    const int before = score_;
    score_ = v;
    storeInt(kKeyScore, v);
    gameEvents().score(v, saturated(static_cast<long long>(v) - before));
}

void GameConfig::setFailureTimes(int v) {
    failureTimes_ = v;
    storeInt(kKeyFailureTimes, v);
}

void GameConfig::setIsCommentFinish(bool v) {
    isCommentFinish_ = v;
    storeBool(kKeyCommentFinish, v);
}

void GameConfig::setIsDownloadFinishNewGame(bool v) {
    isDownloadFinishNewGame_ = v;
    storeBool(kKeyDownloadFinishNewGame, v);
}

void GameConfig::setIsShowGameKey(bool v) {
    isShowGameKey_ = v;
    storeBool(kKeyShowGameKey, v);
}

int GameConfig::addScore(int delta) {
    const int before = score_;
    // Added in 64 bits, then cut to the int range. With a balance of 2147483644 and a delta of 5
    // the sum is 2147483649, the balance stops at 2147483647, and 3 is what was applied. A
    // negative delta takes coins away, with no stop at zero.
    const long long sum = static_cast<long long>(before) + delta;
    score_ = saturated(sum);
    if (score_ != sum)
        stage::log("addScore: %d %+d leaves the int range; the balance stops at %d", before, delta, score_);
    storeInt(kKeyScore, score_);
    // What was applied, not what was asked: at the int limits the two differ, and the
    // ledger of score events must add up to the balance.
    const int applied = static_cast<int>(static_cast<long long>(score_) - before);
    scoreChange_ = saturated(static_cast<long long>(scoreChange_) + applied);
    gameEvents().score(score_, applied);
    return score_;
}

// Counts down by one and stores the result; a counter at 0 goes on to -1.
void GameConfig::failureAgain() {
    if (failureTimes_ == INT_MIN) return;  // cannot count further down
    failureTimes_ -= 1;
    storeInt(kKeyFailureTimes, failureTimes_);
}

// Reads the store on each call and refreshes the field, which init() does not load.
int GameConfig::getDMScore() {
    DMScore_ = stage::SettingsStore::shared().getIntegerForKey(kKeyDMScore, 0);
    return DMScore_;
}

void GameConfig::setDMScore(int total) {
    DMScore_ = total;
    storeInt(kKeyDMScore, total);
}

// Adds to the list rather than replacing it: a second text puts its records after those of the
// first.
void GameConfig::setMoreVersion(const char* text) {
    appendRecords(moreVersion_, text, "more-versions list");
}

void GameConfig::setShowGameKeyText(const char* text) {
    appendRecords(showGameKeyText_, text, "show-game-key list");
}

// True while the stored last level is 0, 1 or 2; an absent key counts as 0.
bool GameConfig::isBegin() const {
    return stage::SettingsStore::shared().getIntegerForKey(kKeyLastLevel, 0) < 3;
}

// Text that is null, empty, "null" or too long leaves the list as it was. Otherwise fields are
// taken in pairs: "A|u1|B|u2" adds A with u1 and B with u2. The keys "name" and "url" are fixed,
// as CommonInterface::goMoreVresion looks up "url".
void GameConfig::appendRecords(stage::Ref<stage::Array>& list, const char* text, const char* listName) {
    if (!text) {
        stage::log("%s: no text from the platform, nothing added", listName);
        return;
    }
    const std::string_view raw(text);
    if (raw.empty() || raw == "null") {
        stage::log("%s: empty text, nothing added", listName);
        return;
    }
    if (raw.size() > kMaxListText) {
        stage::log("%s: text of %zu bytes is longer than the %zu allowed, nothing added", listName,
                   raw.size(), kMaxListText);
        return;
    }
    std::string fields;
    if (Utf8::isValid(raw)) {
        fields.assign(raw);
    } else {
        fields = Utf8::sanitized(raw);
        // The precision in the format is needed because a string_view need not end in a null byte.
        const std::string_view shown = Utf8::prefix(fields, kLoggedTextBytes);
        stage::log("%s: text is not valid UTF-8, bad bytes replaced: %.*s", listName,
                   static_cast<int>(shown.size()), shown.data());
    }
    // A list that was set to null through its array setter starts afresh.
    if (!list) list = stage::Array::create();
    // The closing separator makes the last field end like every other one.
    fields += '|';
    // Start of the next name. After a complete last pair it equals the length of the text, the
    // search finds nothing and the loop ends.
    std::size_t at = 0;
    for (;;) {
        const std::size_t nameEnd = fields.find('|', at);
        if (nameEnd == std::string::npos) break;
        const std::size_t urlEnd = fields.find('|', nameEnd + 1);
        // For "A|u1|B" the last round finds no second separator, so the length is npos. The substr
        // then starts exactly at the end of the text, which is allowed, and B gets an empty url.
        const std::size_t urlLength = urlEnd == std::string::npos ? std::string::npos : urlEnd - nameEnd - 1;
        auto* record = stage::Dictionary::create();
        record->setObject(stage::String::create(fields.substr(at, nameEnd - at)), "name");
        record->setObject(stage::String::create(fields.substr(nameEnd + 1, urlLength)), "url");
        list->addObject(record);
        // An odd field count leaves a last name without url: it is kept, and that ends the text.
        if (urlEnd == std::string::npos) break;
        at = urlEnd + 1;
    }
}
