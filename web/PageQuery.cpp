/*
 * Turns the query part of the page's address into settings. The text is cut at each '&', each word
 * is split at its first '=', and only then are name and value decoded and checked. A value that is
 * refused leaves its setting as it was and adds a line to problems, so parsing goes on to the end.
 */
#include "web/PageQuery.hpp"

#include <cctype>

namespace knotwork::web {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form encoding: '+' is a space and %XX a byte; a broken escape stays as it is.
std::string decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            // Skips the two digits, so a decoded byte is not read again: "%2B" gives 2 * 16 + 11 =
            // 43, a plus sign that stays a plus.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<int> wholeNumber(const std::string& text) {
    // Six digits at most keep the value to 999999, well inside an int. Signs and spaces are
    // refused below, while "007" reads as 7.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

PageQuery parsePageQuery(const std::string& query, int lastLevel) {
    PageQuery result;
    std::size_t at = !query.empty() && query[0] == '?' ? 1 : 0;
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string word = query.substr(at, end - at);
        // For the last word end is the size, so this passes it and ends the loop. In
        // "?level=3&trace" the words start at 1 and 9, and at then becomes 15, beyond the size of
        // 14.
        at = end + 1;
        if (word.empty()) continue;
        const std::size_t eq = word.find('=');
        const std::string name = decode(word.substr(0, eq));
        // A word without '=' has an empty value: a bare "trace" turns tracing on, but a bare
        // "lang" is reported.
        const std::string value = eq == std::string::npos ? "" : decode(word.substr(eq + 1));
        if (name == "lang") {
            if (value == "en" || value == "zh")
                result.language = value;
            else
                result.problems.push_back("lang=" + value + ": the languages are en and zh");
        } else if (name == "level") {
            const std::optional<int> n = wholeNumber(value);
            // In "level=3&level=x" the 3 stays and the x is reported.
            if (n && *n >= 1 && *n <= lastLevel)
                result.level = *n;
            else
                result.problems.push_back("level=" + value + ": the levels are 1 to " +
                                          std::to_string(lastLevel));
        } else if (name == "trace") {
            if (value == "1" || value.empty())
                result.trace = true;
            else if (value != "0")
                result.problems.push_back("trace=" + value + ": trace takes 1 or 0");
        }
    }
    return result;
}

}  // namespace knotwork::web
