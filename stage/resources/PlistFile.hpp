// PlistFile: property lists read from the resources by name (FileSystem). A missing
// or malformed file gives an empty dictionary and one log line naming the file (and
// the position of the fault).
//
//     auto sheet = readPlistFile("game_scene.plist");      // empty dict on failure
//     Dictionary* table = readDictionaryFile("english_Language.plist");
#pragma once

#include <string>

#include "stage/core/Dictionary.hpp"
#include "stage/core/PlistValue.hpp"

namespace stage {

PlistValue readPlistFile(const std::string& name);
// The same without the log line: `problem` says what was wrong ("" when nothing).
PlistValue readPlistFile(const std::string& name, std::string* problem);
// The file as nested objects (Dictionary::createWithEntries); a file whose top is not
// a dictionary gives an empty one and a log line.
Dictionary* readDictionaryFile(const std::string& name);

}  // namespace stage
