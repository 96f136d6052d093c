// Utf8: reading and writing UTF-8 one character at a time, for everything in the
// framework and the game that walks text (font coverage, line breaking, measuring,
// repairing text from outside).
//
//     for (std::size_t at = 0; at < text.size();) {
//         const std::size_t start = at;
//         const char32_t c = utf8::next(text, &at);   // bytes text[start, at)
//     }
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stage::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The character at text[at] in *out, and its length in bytes; 0 when the bytes there
// are not well-formed UTF-8 (truncated, overlong, a surrogate, past U+10FFFF).
std::size_t decode(std::string_view text, std::size_t at, char32_t* out);
// The character at *at, moving *at past it; an ill-formed byte reads as U+FFFD and is
// passed over alone.
char32_t next(std::string_view text, std::size_t* at);
// Appends `c` (at most U+10FFFF) as UTF-8.
void append(std::string& out, char32_t c);

}  // namespace stage::utf8
