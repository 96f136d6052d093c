// Utf8: checks and repairs of UTF-8 text that arrives from outside the game (the
// platform shell's lists, command fields), so that what the game stores, shows or
// sends on is always well-formed.
//
//     std::string safe = Utf8::sanitized(textFromShell);     // bad bytes -> U+FFFD
//     std::u16string wide = Utf8::toUtf16(command);           // for a Java string
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class Utf8 {
  public:
    // Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
    // surrogates, nothing above U+10FFFF.
    [[nodiscard]] static bool isValid(std::string_view text);
    // Every ill-formed sequence becomes one U+REPLACEMENT CHARACTER.
    [[nodiscard]] static std::string sanitized(std::string_view text);
    // UTF-16 (characters above U+FFFF as surrogate pairs), ill-formed bytes replaced.
    [[nodiscard]] static std::u16string toUtf16(std::string_view text);
    // Appends the code point `c` (at most U+10FFFF) as UTF-8.
    static void append(std::string& out, char32_t c);
    // At most maxBytes bytes, never cutting a character in two.
    [[nodiscard]] static std::string_view prefix(std::string_view text, std::size_t maxBytes);
};
