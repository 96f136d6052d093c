#include "stage/scene/TextLayout.hpp"

#include <algorithm>
#include <vector>

#include "stage/core/Utf8.hpp"
#include "stage/resources/FontMetrics.hpp"

namespace stage {

namespace {

// Characters a line may break before and after: ideographs, kana, hangul.
bool breaksAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF);
}

// Punctuation that must not start a line: it stays with what it closes.
bool closes(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x201D:
        case 0x2019:
        case 0x2026:
        case 0xFF5E:
        case '!':
        case '?':
        case ',':
        case '.':
        case ':':
        case ';':
        case ')':
            return true;
        default:
            return false;
    }
}

// Punctuation that must not end a line: it stays with what it opens.
bool opens(char32_t c) {
    return c == 0xFF08 || c == 0x300A || c == 0x300C || c == 0x300E || c == 0x201C || c == 0x2018 || c == '(';
}

// spaceBefore records that a space stood before the piece, so that wrap can put it back when the
// piece stays on the same line and drop it at a break.
struct Piece {
    std::string text;
    bool spaceBefore = false;
};

// One paragraph (no '\n') cut into the pieces a line may break between.
std::vector<Piece> piecesOf(const std::string& s) {
    std::vector<Piece> pieces;
    bool space = false;
    bool glue = false;  // the last piece must take the next character (an opening mark)
    bool lastBreaks = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        const char32_t c = utf8::next(s, &i);
        const std::string ch = s.substr(start, i - start);
        if (c == ' ' || c == 0x3000) {
            space = true;
            glue = false;
            continue;
        }
        const bool cjk = breaksAround(c);
        const bool newPiece = pieces.empty() || space || (!glue && !closes(c) && (cjk || lastBreaks));
        if (newPiece) {
            pieces.push_back({ch, space && !pieces.empty()});
        } else {
            pieces.back().text += ch;
        }
        glue = opens(c);
        // A full-width mark that closes takes its own space: a line may break after it
        // even where a Latin word follows ("缺失：bomb.png、boom.mp3").
        lastBreaks = cjk || (closes(c) && c >= 0x3000);
        space = false;
    }
    return pieces;
}

}  // namespace

bool TextLayout::needsCjkFace(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();)
        if (breaksAround(utf8::next(utf8, &i))) return true;
    return false;
}

std::string TextLayout::latinPunctuation(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t c = utf8::next(utf8, &i);
        if (c >= 0xFF01 && c <= 0xFF5E) {
            // The full-width forms run parallel to ASCII at a fixed distance, letters and digits
            // included: 0xFF01 - 0xFEE0 = 0x21, which is '!'.
            out += static_cast<char>(c - 0xFEE0);
        } else if (c == 0x3000) {
            out += ' ';
        } else if (c == 0x3001) {
            out += ',';
        } else if (c == 0x3002) {
            out += '.';
        } else if (c == 0x201C || c == 0x201D) {
            out += '"';
        } else if (c == 0x2018 || c == 0x2019) {
            out += '\'';
        } else {
            // Other characters are copied as their original bytes, so multi-byte ones pass through
            // unchanged.
            out += utf8.substr(start, i - start);
        }
    }
    return out;
}

namespace {

// A line as the pieces it holds, [first, last).
struct Line {
    std::size_t first = 0;
    std::size_t last = 0;
};

std::string joined(const std::vector<Piece>& pieces, Line line) {
    std::string text;
    for (std::size_t i = line.first; i < line.last; ++i)
        text += (i > line.first && pieces[i].spaceBefore ? " " : "") + pieces[i].text;
    return text;
}

float widthOf(FontMetrics& metrics, const std::vector<Piece>& pieces, Line line, const std::string& fontPath,
              float size) {
    return metrics.measure(joined(pieces, line), fontPath, size).width;
}

// Pieces laid greedily into lines no wider than `width` (a piece wider than that alone on its line).
std::vector<Line> linesOf(FontMetrics& metrics, const std::vector<Piece>& pieces, const std::string& fontPath,
                          float size, float width) {
    std::vector<Line> lines(1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Line& line = lines.back();
        if (line.first == line.last ||
            widthOf(metrics, pieces, {line.first, i + 1}, fontPath, size) <= width) {
            line.last = i + 1;
        } else {
            lines.push_back({i, i + 1});
        }
    }
    return lines;
}

// A last line of one CJK character (with what punctuation closes it) reads as a
// word cut off from its sentence.
bool lonelyLast(const std::vector<Piece>& pieces, const std::vector<Line>& lines) {
    if (lines.size() < 2) return false;
    int cjk = 0;
    const std::string last = joined(pieces, lines.back());
    for (std::size_t i = 0; i < last.size();) {
        const char32_t c = utf8::next(last, &i);
        if (breaksAround(c)) {
            ++cjk;
        } else if (!closes(c)) {
            return false;
        }
    }
    return cjk == 1;
}

float widest(FontMetrics& metrics, const std::vector<Piece>& pieces, const std::vector<Line>& lines,
             const std::string& fontPath, float size) {
    float w = 0;
    for (const Line& line : lines) w = std::max(w, widthOf(metrics, pieces, line, fontPath, size));
    return w;
}

// Lines where the last one is not a character left alone, when there are such
// lines of the same number within `width`: as even as they go, else with the
// piece before the lonely one brought down to it.
std::vector<Line> rebalanced(FontMetrics& metrics, const std::vector<Piece>& pieces, std::vector<Line> lines,
                             const std::string& fontPath, float size, float width) {
    float w = widest(metrics, pieces, lines, fontPath, size);
    std::vector<Line> best = lines;
    while (w > 1) {
        std::vector<Line> next = linesOf(metrics, pieces, fontPath, size, w - 1);
        const float nextWidth = widest(metrics, pieces, next, fontPath, size);
        // More lines, or a piece that cannot be narrowed: as even as it goes.
        if (next.size() > lines.size() || nextWidth >= w) break;
        if (!lonelyLast(pieces, next)) best = next;
        w = nextWidth;
    }
    if (!lonelyLast(pieces, best)) return best;
    Line& before = lines[lines.size() - 2];
    Line& last = lines.back();
    if (before.last - before.first < 2) return lines;
    const Line pulled{last.first - 1, last.last};
    if (widthOf(metrics, pieces, pulled, fontPath, size) > width) return lines;
    --before.last;
    last = pulled;
    return lines;
}

}  // namespace

std::string TextLayout::wrap(FontMetrics& metrics, const std::string& utf8, const std::string& fontPath,
                             float size, float width) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string paragraph = utf8.substr(start, end == std::string::npos ? end : end - start);
        const std::vector<Piece> pieces = piecesOf(paragraph);
        std::vector<Line> lines = linesOf(metrics, pieces, fontPath, size, width);
        if (lonelyLast(pieces, lines)) lines = rebalanced(metrics, pieces, lines, fontPath, size, width);
        for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + joined(pieces, lines[i]);
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

FittedText TextLayout::fit(FontMetrics& metrics, const std::string& utf8, const std::string& fontPath,
                           float size, Size box, float minSize) {
    FittedText f;
    for (float s = size;; s -= 1) {
        // The last step is cut short to land on minSize: from 16 with a minimum of 14.5 the sizes
        // tried are 16, 15 and 14.5. This also ends the loop, since s <= minSize returns below.
        if (s < minSize) s = minSize;
        f.fontSize = s;
        f.text = wrap(metrics, utf8, fontPath, s, box.width);
        f.extent = metrics.measure(f.text, fontPath, s);
        // Width is checked again after wrapping because a single long piece can still stick out of
        // the box.
        f.fits = f.extent.width <= box.width && f.extent.height <= box.height;
        if (f.fits || s <= minSize) return f;
    }
}

}  // namespace stage
