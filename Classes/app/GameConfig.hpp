// GameConfig: the player's state, one per process: coins, failure counter, sound
// switches, advertising and visit flags, language and pause flags, and the lists the
// platform shell sends.
//
// Persisted members are written to stage::SettingsStore::shared() and flushed before
// their setter returns, so a process killed right after a change keeps it. There is
// no save step.
//
//     GameConfig* config = GameConfig::shareConfig();
//     if (config->getScore() >= 40) config->addScore(-40);
//     config->setMoreVersion("Game A|https://a.example|Game B|https://b.example");
//
// Tests give every case a fresh state with purgeConfig() after installing their own
// settings store.
#pragma once

#include "stage/core/Array.hpp"
#include "stage/core/Ref.hpp"

class GameConfig : public stage::Object {
  public:
    // Settings keys (the complete list, with the level registry's two).
    static constexpr const char* kKeyScore = "key_score";
    static constexpr const char* kKeyFailureTimes = "failureTimes";
    static constexpr const char* kKeyMuteEffect = "key_b_effect";
    static constexpr const char* kKeyMuteMusic = "key_b_background_music";
    static constexpr const char* kKeyRemoveAD = "key_RemoveAD";
    static constexpr const char* kKeyCommentFinish = "key_CommentFinish";
    static constexpr const char* kKeyDownloadFinishNewGame = "key_DownloadFinishNewGame";
    static constexpr const char* kKeyShowGameKey = "key_is_ShowGameKey";
    static constexpr const char* kKeyDMScore = "key_DMScore";
    static constexpr const char* kKeyCurrentLevel = "key_current_level";
    static constexpr const char* kKeyLastLevel = "key_last_level";
    // The language the player chose in the game (a LanguageChoice); absent: the device's.
    static constexpr const char* kKeyLanguage = "key_language";
    enum class LanguageChoice { Device = 0, Chinese = 1, English = 2 };

    // The stored balance that stands for "no balance yet".
    static constexpr int kScoreAbsent = -999;
    static constexpr int kStartingScore = 150;
    // A list text longer than this is refused: the shell sends a handful of links.
    static constexpr std::size_t kMaxListText = 64 * 1024;

    // Null only when init() fails (it does not); a later call tries again.
    static GameConfig* shareConfig();
    // Drops the singleton, so the next shareConfig() loads the state afresh from the
    // settings store (tests; a host that swaps the store).
    static void purgeConfig();

    virtual bool getIsPause() const { return isPause_; }
    virtual void setIsPause(bool v) { isPause_ = v; }
    virtual bool getIsMute4Effect() const { return isMute4Effect_; }
    virtual void setIsMute4Effect(bool v);
    virtual bool getIsMute4BackgroundMusic() const { return isMute4BackgroundMusic_; }
    virtual void setIsMute4BackgroundMusic(bool v);
    virtual bool getIsRemoveAD() const { return isRemoveAD_; }
    virtual void setIsRemoveAD(bool v);
    virtual int getScore() const { return score_; }
    virtual void setScore(int v);
    virtual bool getIsLanguageChinese() const { return isLanguageChinese_; }
    virtual void setIsLanguageChinese(bool v) { isLanguageChinese_ = v; }
    virtual bool getIsLanguageEnglish() const { return isLanguageEnglish_; }
    virtual void setIsLanguageEnglish(bool v) { isLanguageEnglish_ = v; }
    // The player's own choice from the language switch: both flags set, and stored so
    // that the next start keeps it.
    void chooseLanguage(bool chinese);
    [[nodiscard]] LanguageChoice storedLanguage() const;
    virtual int getFailureTimes() const { return failureTimes_; }
    virtual void setFailureTimes(int v);
    virtual stage::Array* getShowGameKeyText() const { return showGameKeyText_.get(); }
    virtual void setShowGameKeyText(stage::Array* list) { showGameKeyText_ = list; }
    virtual stage::Array* getMoreVersion() const { return moreVersion_.get(); }
    virtual void setMoreVersion(stage::Array* list) { moreVersion_ = list; }
    virtual bool getIsOtherMoreGame() const { return isOtherMoreGame_; }
    virtual void setIsOtherMoreGame(bool v) { isOtherMoreGame_ = v; }
    virtual bool getIsPass() const { return isPass_; }
    virtual void setIsPass(bool v) { isPass_ = v; }
    virtual bool getIsCoinPacks() const { return isCoinPacks_; }
    virtual void setIsCoinPacks(bool v) { isCoinPacks_ = v; }
    virtual bool getIsPassAllLevelShareHelp() const { return isPassAllLevelShareHelp_; }
    virtual void setIsPassAllLevelShareHelp(bool v) { isPassAllLevelShareHelp_ = v; }
    virtual bool getIsHidden() const { return isHidden_; }
    virtual void setIsHidden(bool v) { isHidden_ = v; }
    virtual bool getIsCommentFinish() const { return isCommentFinish_; }
    virtual void setIsCommentFinish(bool v);
    virtual bool getIsCommentLink() const { return isCommentLink_; }
    virtual void setIsCommentLink(bool v) { isCommentLink_ = v; }
    virtual bool getIsDownloadFinishNewGame() const { return isDownloadFinishNewGame_; }
    virtual void setIsDownloadFinishNewGame(bool v);
    virtual bool getIsDownNewGame() const { return isDownNewGame_; }
    virtual void setIsDownNewGame(bool v) { isDownNewGame_ = v; }
    virtual int getNumPushAD() const { return numPushAD_; }
    virtual void setNumPushAD(int v) { numPushAD_ = v; }
    virtual int getTimeNum1() const { return timeNum1_; }
    virtual void setTimeNum1(int v) { timeNum1_ = v; }
    virtual int getTimeNum2() const { return timeNum2_; }
    virtual void setTimeNum2(int v) { timeNum2_ = v; }
    virtual bool getIsShowGameKey() const { return isShowGameKey_; }
    virtual void setIsShowGameKey(bool v);
    virtual bool getIsShow1006Gamekey() const { return isShow1006Gamekey_; }
    virtual void setIsShow1006Gamekey(bool v) { isShow1006Gamekey_ = v; }
    virtual int getScoreChange() const { return scoreChange_; }
    virtual void setScoreChange(int v) { scoreChange_ = v; }
    virtual stage::Array* getAdWallMes() const { return adWallMes_.get(); }
    virtual void setAdWallMes(stage::Array* list) { adWallMes_ = list; }
    virtual bool init();

    // score += delta (negative spends), persisted; scoreChange += delta; returns the
    // new balance. No floor at zero: callers check the balance before spending. A sum
    // beyond the int range stops at its end, with a log line.
    int addScore(int delta);
    // One more failed level: the counter goes down by one, persisted.
    void failureAgain();
    // The stored ad-wall total (default 0), kept in the member too.
    int getDMScore();
    void setDMScore(int total);

    // Appends the records of a list text ("name|url|name|url..."); null, "" and "null"
    // add nothing.
    void setMoreVersion(const char* text);
    void setShowGameKeyText(const char* text);

    // The stored last opened level (read with default 0) is below 3.
    [[nodiscard]] bool isBegin() const;

  private:
    void appendRecords(stage::Ref<stage::Array>& list, const char* text, const char* listName);

    bool isPause_ = false;
    bool isMute4Effect_ = false;
    bool isMute4BackgroundMusic_ = false;
    bool isRemoveAD_ = false;
    int score_ = 0;
    bool isLanguageChinese_ = false;
    bool isLanguageEnglish_ = false;
    int failureTimes_ = 0;
    stage::Ref<stage::Array> showGameKeyText_;
    stage::Ref<stage::Array> moreVersion_;
    bool isOtherMoreGame_ = false;
    bool isPass_ = false;
    bool isCoinPacks_ = false;
    bool isPassAllLevelShareHelp_ = false;
    bool isHidden_ = false;
    bool isCommentFinish_ = false;
    bool isCommentLink_ = false;
    bool isDownloadFinishNewGame_ = false;
    bool isDownNewGame_ = false;
    int numPushAD_ = 0;
    int timeNum1_ = 0;
    int timeNum2_ = 0;
    bool isShowGameKey_ = false;
    bool isShow1006Gamekey_ = false;
    int scoreChange_ = 0;
    stage::Ref<stage::Array> adWallMes_;
    int DMScore_ = 0;
};
