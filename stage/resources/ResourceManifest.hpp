// ResourceManifest: the list of the runtime resources the build made ("manifest.txt"
// beside them: each file's name, size and CRC-32), and the check of what is installed
// against it, so that a damaged or missing file is told by name and not found out
// through a level that can no longer be won.
//
// The check is cheap: at start every file's size (one stat each) and the hash of
// what the first screen needs; every other file's hash when it is first loaded (the
// texture cache, the property-list reader and the sound decoder ask). Each damaged
// file is reported once, to the listener, on the thread that found it (the game's);
// what is found before there is a listener waits for it.
// Without a manifest (a resource folder of the tests) nothing is checked.
//
//     ResourceManifest& manifest = ResourceManifest::shared();
//     manifest.setListener([](const std::vector<ResourceManifest::Damage>& found) { ... });
//     manifest.load(FileSystem::shared().resourceRoot());
//     manifest.checkAtStart({"main_scene.plist", "main_scene.png"});
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace stage {

class ResourceManifest {
  public:
    static constexpr const char* kFileName = "manifest.txt";
    static constexpr const char* kHeader = "knotwork-resources 1 crc32";

    struct Damage {
        std::string name;  // as the game asks for it, relative to the resource folder
        std::string what;  // "missing", "12 bytes where the build made 26479", ...
    };
    using Listener = std::function<void(const std::vector<Damage>&)>;

    static ResourceManifest& shared();

    // Reads `root`/manifest.txt; false (and nothing is checked) when there is none or
    // it cannot be read. Loading the same root again keeps what was checked already.
    bool load(const std::string& root);
    [[nodiscard]] bool isLoaded() const;
    // What was found before there was a listener goes to it at once.
    void setListener(Listener listener);

    // Every file's size, and the hashes of `hashNow`: what is damaged, reported too.
    std::vector<Damage> checkAtStart(const std::vector<std::string>& hashNow);
    // A file on its first load: its hash, once (nothing for a file the manifest does
    // not list, or a name outside the resource folder).
    void verify(const std::string& name);

    // The manifest's text, parsed: name -> {size, crc}; false for a text that is not one.
    struct Entry {
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
    };
    static bool parse(const std::string& text, std::map<std::string, Entry>* entries);

  private:
    // What is wrong with `name` ("" when nothing), by size alone or by its hash too.
    [[nodiscard]] std::string examine(const std::string& name, const Entry& entry, bool hash) const;
    void report(const std::vector<Damage>& found);

    mutable std::mutex mutex_;
    std::string root_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> hashed_;    // checked whole already
    std::set<std::string> reported_;  // told already
    Listener listener_;
    std::vector<Damage> pending_;  // found while there was no listener
};

}  // namespace stage
