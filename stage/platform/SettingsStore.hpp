// SettingsStore: the player's persistent key-value settings (bools and ints by
// string key), flushed to storage on request.
//
// The game reaches the store through SettingsStore::shared(). Until the host
// installs a FileSettingsStore that is a MemorySettingsStore, so that tests never
// touch the disk unless they ask to.
//
//     SettingsStore& store = SettingsStore::shared();
//     int coins = store.getIntegerForKey("key_score", -999);
//     store.setIntegerForKey("key_score", coins + 10);
//     store.flush();
//
// A key read with the other type (an int key read as a bool) gives the default.
#pragma once

#include <string>

namespace stage {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    [[nodiscard]] virtual bool getBoolForKey(const std::string& key, bool defaultValue) const = 0;
    [[nodiscard]] virtual int getIntegerForKey(const std::string& key, int defaultValue) const = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    // Makes every change so far durable. False when that failed; the store has logged
    // it and keeps the changes, so a later flush tries again.
    virtual bool flush() = 0;

    static SettingsStore& shared();
    // Installs the process-wide store (not owned); null goes back to the built-in
    // in-memory one.
    static void setShared(SettingsStore* store);
};

}  // namespace stage
