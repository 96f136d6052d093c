#include "app/Utf8.hpp"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at text[at]; returns its length in bytes, or 0 when the
// bytes there are not a well-formed sequence (then one byte is to be skipped).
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
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *out = value;
    return length;
}

// Calls each(c, bytes) for the characters of `text` in order: a well-formed one with
// its bytes, an ill-formed byte as U+FFFD with no bytes (that byte is skipped alone).
// Stops, and returns false, as soon as `each` returns false.
template <class Each>
bool forEachCharacter(std::string_view text, Each each) {
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = kReplacement;
        const std::size_t n = decode(text, at, &c);
        if (!each(n > 0 ? c : kReplacement, text.substr(at, n))) return false;
        at += n > 0 ? n : 1;
    }
    return true;
}

}  // namespace

void Utf8::append(std::string& out, char32_t c) {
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

bool Utf8::isValid(std::string_view text) {
    return forEachCharacter(text, [](char32_t, std::string_view bytes) { return !bytes.empty(); });
}

std::string Utf8::sanitized(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCharacter(text, [&out](char32_t c, std::string_view bytes) {
        if (bytes.empty())
            Utf8::append(out, c);
        else
            out.append(bytes);
        return true;
    });
    return out;
}

std::u16string Utf8::toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    forEachCharacter(text, [&out](char32_t c, std::string_view) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
        return true;
    });
    return out;
}

std::string_view Utf8::prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // Back off over continuation bytes so that the cut falls between characters.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}
