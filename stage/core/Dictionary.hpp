// Dictionary: objects by string key, each held with one reference. Keys keep the
// order in which they were first set (a plist's document order).
//
// createWithEntries() turns a property list's dictionary into nested objects:
//   <dict> -> Dictionary, <array> -> Array, <string> -> String, <true/> <false/> -> Bool,
//   <integer> -> Integer (a value outside the int range stays a String with its digits),
//   <real> -> Double.
// readDictionaryFile() (stage/resources/PlistFile.hpp) does so with a file.
//
//     Dictionary* table = readDictionaryFile("english_Language.plist");
//     auto* level = dynamic_cast<Dictionary*>(table->objectForKey("Level_DifferentLayer"));
//     auto* prompt = level ? dynamic_cast<String*>(level->objectForKey("prompt")) : nullptr;
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "stage/core/PlistValue.hpp"
#include "stage/core/Ref.hpp"

namespace stage {

class Dictionary : public Object {
  public:
    using Entry = std::pair<std::string, Ref<Object>>;

    static Dictionary* create() { return makeAutoreleased<Dictionary>(); }
    static Dictionary* createWithEntries(const PlistValue::Dict& entries);
    bool init() { return true; }

    // Replaces (and releases) what the key held; a key keeps its first position.
    // Setting the object the key already holds changes nothing; null removes the key.
    void setObject(Object* object, const std::string& key);
    // Null when the key is absent.
    [[nodiscard]] Object* objectForKey(const std::string& key) const;
    // The entry as a T, or null when it is absent or of another type.
    template <class T>
    [[nodiscard]] T* objectForKeyAs(const std::string& key) const {
        return dynamic_cast<T*>(objectForKey(key));
    }
    // False when the key was absent.
    bool removeObjectForKey(const std::string& key);
    void removeAllObjects();

    [[nodiscard]] std::vector<std::string> allKeys() const;
    [[nodiscard]] std::size_t count() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }

    // Entries in key order: for (const auto& [key, value] : *dict).
    [[nodiscard]] std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    [[nodiscard]] std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace stage
