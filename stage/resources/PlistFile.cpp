/*
 * Turns a named resource into a PlistValue by checking it against the manifest, reading its text
 * and parsing that. The logging overload wraps the quiet one and the Dictionary reader builds on
 * the logging one, so both warn from the same problem text.
 */
#include "stage/resources/PlistFile.hpp"

#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/ResourceManifest.hpp"

namespace stage {

PlistValue readPlistFile(const std::string& name) {
    std::string problem;
    PlistValue value = readPlistFile(name, &problem);
    if (!problem.empty()) warn("plist: \"%s\" %s", name.c_str(), problem.c_str());
    return value;
}

PlistValue readPlistFile(const std::string& name, std::string* problem) {
    problem->clear();
    // Comes before the read so that damaged bytes which still parse are reported to the manifest's
    // listener. The outcome is not consulted: reading goes on either way.
    ResourceManifest::shared().verify(name);
    std::string why;
    const auto text = FileSystem::readPlainFile(FileSystem::shared().fullPath(name), FileLimits::kText, &why);
    if (!text) {
        *problem = "cannot be read (" + why + ")";
        return PlistValue(PlistValue::Dict{});
    }
    std::string error;
    auto value = parsePlist(*text, &error);
    if (!value) {
        *problem = "is malformed: " + error;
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
