// MemorySettingsStore: a SettingsStore that lives in memory only, for tests (and the
// default of SettingsStore::shared()). It counts flushes, so a test can check that a
// change was flushed at once.
//
//     MemorySettingsStore store;
//     SettingsStore::setShared(&store);
//     game.addScore(10);
//     EXPECT_FALSE(store.hasUnflushedChanges());
//     store.reset();
#pragma once

#include <map>
#include <string>
#include <variant>

#include "stage/platform/SettingsStore.hpp"

namespace stage {

class MemorySettingsStore : public SettingsStore {
  public:
    [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue) const override;
    [[nodiscard]] int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void setBoolForKey(const std::string& key, bool value) override;
    void setIntegerForKey(const std::string& key, int value) override;
    bool flush() override;

    // Forgets every key and the counters.
    void reset();
    [[nodiscard]] bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    [[nodiscard]] int flushCount() const { return flushes_; }
    // A set since the last flush.
    [[nodiscard]] bool hasUnflushedChanges() const { return unflushed_; }

  private:
    std::map<std::string, std::variant<bool, int>> values_;
    int flushes_ = 0;
    bool unflushed_ = false;
};

}  // namespace stage
