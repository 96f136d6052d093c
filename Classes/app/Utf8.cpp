#include "app/Utf8.hpp"

#include "stage/core/Utf8.hpp"

namespace {

using stage::utf8::kReplacement;

// Calls each(c, bytes) for the characters of `text` in order: a well-formed one with
// its bytes, an ill-formed byte as U+FFFD with no bytes (that byte is skipped alone).
// Stops, and returns false, as soon as `each` returns false.
template <class Each>
bool forEachCharacter(std::string_view text, Each each) {
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = kReplacement;
        const std::size_t n = stage::utf8::decode(text, at, &c);
        if (!each(n > 0 ? c : kReplacement, text.substr(at, n))) return false;
        at += n > 0 ? n : 1;
    }
    return true;
}

}  // namespace

void Utf8::append(std::string& out, char32_t c) {
    stage::utf8::append(out, c);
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
