/*
 * Converts between UTF-8 bytes and code points, keeping nothing between calls. decode() does the
 * strict checking, next() builds on it to walk text that may be damaged, and append() does the
 * encoding.
 */
#include "stage/core/Utf8.hpp"

namespace stage::utf8 {

// `at` must be below text.size(), as the lead byte is read before any length check. *out is
// written only on success.
std::size_t decode(std::string_view text, std::size_t at, char32_t* out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        *out = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of characters below
    // 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // Bytes E0 80 80 add up to 0, below the three-byte minimum 0x800, so they are refused as
    // overlong; ED A0 80 gives 0xD800, a surrogate.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *out = value;
    return length;
}

// Moves on by at least one byte even on a bad one, so a loop over the text ends.
char32_t next(std::string_view text, std::size_t* at) {
    char32_t c = kReplacement;
    const std::size_t n = decode(text, *at, &c);
    *at += n > 0 ? n : 1;
    return n > 0 ? c : kReplacement;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace stage::utf8
