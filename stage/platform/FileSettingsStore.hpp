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
// flush() writes a temporary file beside it, syncs it, renames it over the old one
// and syncs the folder, so a process killed at any moment leaves the old file or the
// new one, never a mix. A file that does not read back (garbage, truncated, bad
// checksum, unknown version) is renamed to "<name>.damaged" (".damaged.2", ".3", ...
// when that exists) with one log line, and the store starts from the defaults.
//
//     FileSettingsStore store(platform.writablePath());
//     SettingsStore::setShared(&store);
#pragma once

#include <map>
#include <optional>
#include <string>

#include "stage/platform/SettingsStore.hpp"

namespace stage {

class FileSettingsStore : public SettingsStore {
  public:
    using Entries = std::map<std::string, std::string>;
    static constexpr const char* kDefaultFileName = "settings.ini";

    // Loads the file at once; the folder may end with a separator or not.
    explicit FileSettingsStore(const std::string& folder, const std::string& fileName = kDefaultFileName);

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
    void load();
    void set(const std::string& key, std::string value);
    [[nodiscard]] bool writeAtomically(const std::string& text, std::string* error) const;

    std::string folder_;
    std::string path_;
    Entries entries_;
    bool dirty_ = false;
    bool failing_ = false;
};

}  // namespace stage
