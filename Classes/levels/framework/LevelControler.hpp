// LevelControler: how far the player has come (the level being played and the
// highest level opened, both persisted in the settings store), and the scene of a
// level by its tag: every screen that starts a level asks it.
//
//     LevelControler* levels = LevelControler::shareControler();
//     Director::shared().replaceScene(levels->getSceneByTag(levels->getLastLevelTag()));
//
// The levels themselves are in the level table (levels/framework/LevelTable.hpp); a
// tag with no row gives the template level.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "stage/core/Object.hpp"

namespace stage {
class Scene;
}

class GameScene;

class LevelControler : public stage::Object {
  public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kFinalLevel = 26;

    // Null only when init() fails (it does not).
    static LevelControler* shareControler();
    // Drops the singleton; the next shareControler() reads the store again (tests).
    static void purgeControler();

    [[nodiscard]] virtual int getCurrentLevelTag() const { return currentLevelTag_; }
    // Stored and flushed at once.
    virtual void setCurrentLevelTag(int tag);
    [[nodiscard]] virtual int getLastLevelTag() const { return lastLevelTag_; }
    virtual void setLastLevelTag(int tag);
    [[nodiscard]] virtual bool getIsLastHaveScored() const { return isLastHaveScored_; }
    virtual void setIsLastHaveScored(bool scored) { isLastHaveScored_ = scored; }
    virtual bool init();

    // A new scene holding a new layer of the level `tag` (the template level for a
    // tag that names no level). Whether the level is opened is the caller's business.
    [[nodiscard]] stage::Scene* getSceneByTag(int tag) const;
    // The layer alone, or null when its creation failed.
    [[nodiscard]] static GameScene* createLevel(int tag);
    // The sprite sheet (plist) the level `tag` draws from.
    [[nodiscard]] static const char* sheetOf(int tag);
    // The class of the layer that plays `tag` ("GameSceneTemplate" for a tag that
    // names no level).
    [[nodiscard]] static const char* levelClassName(int tag);

    // The hints bought in a level in this run: a new game of the level (a retry) shows
    // them again free.
    void notePaidHint(int tag, const std::string& text) { paidHints_.insert({tag, text}); }
    [[nodiscard]] bool isHintPaid(int tag, const std::string& text) const {
        return paidHints_.count({tag, text}) > 0;
    }

  private:
    std::set<std::pair<int, std::string>> paidHints_;
    int currentLevelTag_ = kFirstLevel;
    int lastLevelTag_ = kFirstLevel;
    bool isLastHaveScored_ = false;
};
