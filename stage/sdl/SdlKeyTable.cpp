/*
 * Answers key lookups and builds the help text from the same rows, in the order the program gave
 * them.
 */
#include "stage/sdl/SdlKeyTable.hpp"

#include <algorithm>

namespace stage {

// The first row listing the key wins if two share it; a row without keys never matches.
std::optional<KeyAction> SdlKeyTable::actionFor(SDL_Keycode key) const {
    for (const KeyBinding& b : rows_)
        if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) return b.action;
    return std::nullopt;
}

std::string SdlKeyTable::helpText() const {
    std::size_t keyWidth = 0, englishWidth = 0;
    for (const KeyBinding& b : rows_) {
        keyWidth = std::max(keyWidth, std::string(b.keyNames).size());
        englishWidth = std::max(englishWidth, std::string(b.english).size());
    }
    std::string out;
    for (const KeyBinding& b : rows_) {
        std::string keys = b.keyNames, english = b.english;
        // Widths count bytes. With a longest key name of 5, "Esc" is padded to 7; the Chinese
        // column comes last and needs no padding.
        keys.resize(keyWidth + 2, ' ');
        english.resize(englishWidth + 2, ' ');
        out += "  " + keys + english + b.chinese + "\n";
    }
    return out;
}

}  // namespace stage
