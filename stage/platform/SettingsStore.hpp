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

#include <functional>
#include <string>

namespace stage {

// Why the player's changes are not being saved, if they are not.
enum class SaveTrouble {
    None,
    CannotRead,  // the saved file is there but could not be read: it is left alone, nothing is saved this run
    CannotWrite,  // saving fails (read-only folder, full disk...); it is tried again on every change
    InUse,        // another copy of the game holds the same folder: this one saves nothing
    LockBlocked,  // something that cannot be locked stands at the lock's name: nothing is saved
};

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    [[nodiscard]] virtual SaveTrouble saveTrouble() const { return SaveTrouble::None; }
    // Called when saving runs into trouble (once for each start of it) and when it
    // works again (None); the host tells the player.
    void setTroubleListener(std::function<void(SaveTrouble)> listener) { listener_ = std::move(listener); }

    [[nodiscard]] virtual bool getBoolForKey(const std::string& key, bool defaultValue) const = 0;
    [[nodiscard]] virtual int getIntegerForKey(const std::string& key, int defaultValue) const = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    // Makes every change so far durable (at the end of the batch, inside one). False
    // when that failed; the store has logged it and keeps the changes, so a later
    // flush tries again.
    virtual bool flush() = 0;

    // Several changes saved as one: flushes inside a batch wait for its end, where one
    // flush makes them durable together, so a kill never keeps half of them.
    //
    //     { SettingsStore::Batch batch(store); config.addScore(n); config.setIsRemoveAD(true); }
    class Batch {
      public:
        explicit Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() {
            if (--store_.batchDepth_ == 0) store_.flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SettingsStore& store_;
    };

    static SettingsStore& shared();
    // Installs the process-wide store (not owned); null goes back to the built-in
    // in-memory one.
    static void setShared(SettingsStore* store);

  protected:
    [[nodiscard]] bool inBatch() const { return batchDepth_ > 0; }
    void reportTrouble(SaveTrouble trouble) const {
        if (listener_) listener_(trouble);
    }

  private:
    std::function<void(SaveTrouble)> listener_;
    int batchDepth_ = 0;
};

}  // namespace stage
