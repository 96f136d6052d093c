#include "stage/resources/PlistFile.hpp"

#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"

namespace stage {

PlistValue readPlistFile(const std::string& name) {
    const auto text = FileSystem::shared().readFile(name);
    if (!text) {
        warn("plist: cannot read \"%s\"", name.c_str());
        return PlistValue(PlistValue::Dict{});
    }
    std::string error;
    auto value = parsePlist(*text, &error);
    if (!value) {
        warn("plist: \"%s\" is malformed: %s", name.c_str(), error.c_str());
        return PlistValue(PlistValue::Dict{});
    }
    return std::move(*value);
}

Dictionary* readDictionaryFile(const std::string& name) {
    // readPlistFile has already logged a missing or malformed file.
    const PlistValue root = readPlistFile(name);
    if (!root.isDict()) {
        warn("plist: \"%s\" does not hold a dictionary at its top", name.c_str());
        return Dictionary::create();
    }
    return Dictionary::createWithEntries(root.asDict());
}

}  // namespace stage
