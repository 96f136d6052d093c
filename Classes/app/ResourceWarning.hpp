// ResourceWarning: tells the player, in their language, when a file of the game is
// damaged or missing (the build's manifest says what each should be): one message
// box naming the files and saying to reinstall, and one log line for each file. Play
// goes on: what cannot be drawn is drawn as a placeholder.
//
//     ResourceWarning::begin();     // first thing at launch: reads the manifest
//     ...
//     ResourceWarning::install();   // once the language is known: tells what was found
#pragma once

#include <string>
#include <vector>

#include "stage/resources/ResourceManifest.hpp"

namespace ResourceWarning {

// Reads the manifest of the resource folder in use (FileSystem's root).
void begin();
// Checks every file's size and hashes what the first screen shows, and from now on
// tells each damaged file as it is found.
void install();
// The message for these files, in Chinese or English: {text, title}.
struct Message {
    std::string text;
    std::string title;
};
[[nodiscard]] Message messageFor(const std::vector<stage::ResourceManifest::Damage>& found, bool chinese);

}  // namespace ResourceWarning
