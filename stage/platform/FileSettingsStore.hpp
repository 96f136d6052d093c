// FileSettingsStore: a SettingsStore kept in one small text file in a folder of its
// own (normally Platform::writablePath()).
//
// The file ("settings.ini" unless named otherwise) reads:
//     stage-settings 1
//     key_score=150
//     key_b_effect=true
//     checksum 9f2c4e0a11b3d857
// Keys are sorted; '%', '=', and control bytes in keys and values are written as %XX.
// The checksum (64-bit FNV-1a of every byte before its line) catches torn or garbled
// files; it is no protection against deliberate edits.
//
// flush() writes a temporary file of this process's own beside it
// ("<name>.tmp.<pid>", created afresh, never through a link), syncs it, keeps the old file as the previous
// generation "<name>.prev", renames the new one over the old and syncs the folder, so a process killed at any
// moment leaves the old file or the new one, never a mix.
//
// Loading never loses more than the last change and never destroys what it could not
// read:
// - a file that does not read back (garbage, truncated, bad checksum, unknown
//   version, over 1 MiB) is renamed to "<name>.damaged" (".damaged.2", ... up to 100
//   copies, never over an earlier one) and the previous generation is used; only
//   when that fails too does the store start from the defaults;
// - a file that is there but cannot be read (permissions, an I/O error, a folder in
//   its place) is left alone: the store plays on from the defaults and saves nothing
//   this run (SaveTrouble::CannotRead);
// - a second program on the same folder reads it but saves nothing (a lock file
//   "<name>.lock"; SaveTrouble::InUse); so does every program when the lock cannot
//   be held at all (a link, a folder or a file it may not open stands at the lock's
//   name; SaveTrouble::LockBlocked): only the lock's holder ever writes;
// - a save that fails (read-only folder, full disk) is logged once, reported as
//   SaveTrouble::CannotWrite and tried again at the next change.
//
//     FileSettingsStore store(platform.writablePath());
//     SettingsStore::setShared(&store);
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "stage/platform/SettingsStore.hpp"

namespace stage {

class FileSettingsStore : public SettingsStore {
  public:
    using Entries = std::map<std::string, std::string>;
    static constexpr const char* kDefaultFileName = "settings.ini";

    // Loads the file at once; the folder may end with a separator or not.
    explicit FileSettingsStore(const std::string& folder, const std::string& fileName = kDefaultFileName);
    ~FileSettingsStore() override;
    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;

    [[nodiscard]] SaveTrouble saveTrouble() const override { return trouble_; }

    [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue) const override;
    [[nodiscard]] int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void setBoolForKey(const std::string& key, bool value) override;
    void setIntegerForKey(const std::string& key, int value) override;
    // Writes only when something changed since the last successful flush.
    bool flush() override;

    [[nodiscard]] const std::string& path() const { return path_; }

    // The file text, both ways (also used by the fuzz target). parse() gives nullopt
    // and a reason with its line number for a text that is not a whole, intact file.
    [[nodiscard]] static std::optional<Entries> parse(const std::string& text, std::string* error);
    [[nodiscard]] static std::string serialize(const Entries& entries);

  private:
    enum class Read { Good, Missing, Unreadable, Damaged };

    void load();
    // Reads one generation into the entries (only when it is Good).
    Read readGeneration(const std::string& path, std::string* reason);
    // Moves a damaged file aside; says what became of it.
    static std::string keepAside(const std::string& path);
    [[nodiscard]] std::string previousPath() const;
    void noteTrouble(SaveTrouble trouble, const char* what);
    enum class Lock { Held, InUse, Blocked, NoFolder };
    Lock holdLock();
    // Says, once, why this copy saves nothing: another copy, or what is at the lock.
    void noteLockTrouble(Lock lock);
    void removeLeftovers() const;
    void warnUnreadable(const std::string& key, const std::string& value, const char* why) const;
    void set(const std::string& key, std::string value);
    [[nodiscard]] bool writeAtomically(const std::string& text, std::string* error);

    std::string folder_;
    std::string path_;
    Entries entries_;
    std::string lastSaved_;  // the file as last written, for file systems without links
    bool dirty_ = false;
    bool holdsLock_ = false;
    std::string lockProblem_;  // why the lock was not held, for the log
    SaveTrouble trouble_ = SaveTrouble::None;
    mutable std::set<std::string> warned_;  // keys whose bad value was logged
};

}  // namespace stage
