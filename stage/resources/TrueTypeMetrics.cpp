/*
 * Measures text by reading a few tables of a font file into a ParsedFont, then adding up glyph
 * advances. Bytes come through a ByteSource, either a file or a buffer, and parseFont decodes them
 * with Reader, checks them and sets usable last. measureWith then maps each character to a glyph
 * and the glyph to an advance, or applies the fixed model when there is no usable font.
 * TrueTypeMetrics keeps one parsed result per resolved path, failures included.
 */
#include "stage/resources/TrueTypeMetrics.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "stage/core/Log.hpp"
#include "stage/core/Utf8.hpp"
#include "stage/resources/FileSystem.hpp"

namespace stage {

namespace {

// Font files are outside data: every offset and length in them is checked against
// what was actually read before it is used.

constexpr std::uint32_t tag(const char (&t)[5]) {
    // Each char goes through uint8_t first, so a negative char cannot sign-extend over the other
    // bytes. tag("ttcf") gives 0x74746366.
    return (std::uint32_t(std::uint8_t(t[0])) << 24) | (std::uint32_t(std::uint8_t(t[1])) << 16) |
           (std::uint32_t(std::uint8_t(t[2])) << 8) | std::uint32_t(std::uint8_t(t[3]));
}

// No table this reader needs comes near this size; a bigger one is a broken file.
constexpr std::uint64_t kMaxTableBytes = 64u << 20;
constexpr std::uint32_t kMaxTables = 1024;

// Big-endian reads that yield 0 (and remember it) past the end.
class Reader {
  public:
    // Holds only a view: the bytes must outlive the Reader and stay unchanged while it is in use.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    [[nodiscard]] bool has(std::uint64_t offset, std::uint64_t length) const {
        // Written as a subtraction because offset + length could wrap around and pass; the first
        // test keeps the subtraction from going below zero.
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    [[nodiscard]] std::uint16_t u16(std::uint64_t offset) const {
        if (!has(offset, 2)) return 0;
        return static_cast<std::uint16_t>((byte(offset) << 8) | byte(offset + 1));
    }
    [[nodiscard]] std::int16_t s16(std::uint64_t offset) const {
        // Reinterprets the 16 bits as signed: 0xFF38 becomes -200, as descenders usually need.
        return static_cast<std::int16_t>(u16(offset));
    }
    [[nodiscard]] std::uint32_t u32(std::uint64_t offset) const {
        if (!has(offset, 4)) return 0;
        return (std::uint32_t(byte(offset)) << 24) | (std::uint32_t(byte(offset + 1)) << 16) |
               (std::uint32_t(byte(offset + 2)) << 8) | std::uint32_t(byte(offset + 3));
    }
    [[nodiscard]] std::string_view bytes() const { return bytes_; }

  private:
    [[nodiscard]] std::uint32_t byte(std::uint64_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }
    std::string_view bytes_;
};

// Where the parser gets bytes from: a file read piecewise (a 17 MB collection needs
// only a few hundred kB of it), or a buffer.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // [offset, offset + length) into *out; false when that is not all there.
    virtual bool read(std::uint64_t offset, std::uint64_t length, std::string* out) = 0;
};

class BufferSource final : public ByteSource {
  public:
    explicit BufferSource(const std::string& data) : data_(data) {}
    bool read(std::uint64_t offset, std::uint64_t length, std::string* out) override {
        // Same overflow-proof form as Reader::has.
        if (offset > data_.size() || length > data_.size() - offset) return false;
        out->assign(data_, offset, length);
        return true;
    }

  private:
    // Not a copy, so the caller's string must outlive the source.
    const std::string& data_;
};

class FileSource final : public ByteSource {
  public:
    // Only a plain file within the fonts' bound: every read below is bounded by its size.
    explicit FileSource(const std::string& path) {
        const auto size = FileSystem::plainFileSize(path, FileLimits::kFont);
        // Leaves the stream unopened, so isOpen() reports the failure.
        if (!size) return;
        in_.open(path, std::ios::binary);
        size_ = *size;
    }
    [[nodiscard]] bool isOpen() const { return in_.is_open() && in_.good(); }
    bool read(std::uint64_t offset, std::uint64_t length, std::string* out) override {
        // Checked before the resize, so a corrupt length cannot ask for more memory than the file
        // is long.
        if (offset > size_ || length > size_ - offset) return false;
        out->resize(length);
        // A short read leaves the stream in a failed state, in which the next seek would fail too.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(out->data(), static_cast<std::streamsize>(length));
        return in_.gcount() == static_cast<std::streamsize>(length);
    }

  private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// What is kept of a font after parsing, in font units. The lookups rely on checks made by
// parseFont and chooseCmap, so call them only when usable is true.
struct ParsedFont {
    bool usable = false;
    int unitsPerEm = 0;
    int ascender = 0;
    int descender = 0;
    int lineGap = 0;
    std::uint32_t numGlyphs = 0;  // 0 when the font has no 'maxp'
    std::vector<std::uint16_t> advances;
    std::uint16_t cmapFormat = 0;
    // The chosen subtable; for format 4 it runs to the end of 'cmap', since its
    // 16-bit length field overflows in big fonts.
    std::string cmap;

    [[nodiscard]] std::uint32_t glyphFor(char32_t c) const;
    [[nodiscard]] int advanceOf(std::uint32_t glyph) const;
};

// Returns the glyph index for a character, or 0 when the font does not map it. Both formats are
// binary searches over sorted ranges, and reads past the subtable yield 0, so damaged data ends as
// a missing glyph.
std::uint32_t ParsedFont::glyphFor(char32_t c) const {
    const Reader r(cmap);
    if (cmapFormat == 12) {
        // Groups of (first char, last char, first glyph), sorted by char.
        std::uint64_t lo = 0, hi = r.u32(12);
        while (lo < hi) {
            const std::uint64_t mid = lo + (hi - lo) / 2;
            // Groups are 12 bytes each after a 16-byte header; chooseCmap has checked that all of
            // them fit.
            const std::uint64_t at = 16 + 12 * mid;
            const std::uint32_t first = r.u32(at), last = r.u32(at + 4);
            if (c < first) {
                hi = mid;
            } else if (c > last) {
                lo = mid + 1;
            } else {
                // Example: a group 0x4E00 to 0x4E10 starting at glyph 500 maps 0x4E05 to 505. The
                // sum is 64-bit so that an overflow gives 0 instead of wrapping to a wrong glyph.
                const std::uint64_t glyph = std::uint64_t{r.u32(at + 8)} + (c - first);
                return glyph <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(glyph) : 0;
            }
        }
        return 0;
    }
    // Format 4: segments of the Basic Multilingual Plane, found by their end code.
    if (c > 0xFFFF) return 0;
    // The segment count is stored doubled, which makes it the byte length of each of four parallel
    // arrays. With 3 segments it is 6: end codes start at 14, then 2 bytes of padding, start codes
    // at 22, deltas at 28, range offsets at 34.
    const std::uint32_t segX2 = r.u16(6);
    const std::uint32_t segments = segX2 / 2;
    std::uint32_t lo = 0, hi = segments;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        // Finds the first segment whose end code is at least c.
        if (r.u16(14 + 2 * mid) < c)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == segments) return 0;
    const std::uint32_t start = r.u16(16 + segX2 + 2 * lo);
    // The character falls in the gap before this segment.
    if (start > c) return 0;
    const std::uint32_t delta = r.u16(16 + 2 * segX2 + 2 * lo);
    const std::uint64_t rangeAt = 16 + 3 * std::uint64_t{segX2} + 2 * lo;
    const std::uint32_t rangeOffset = r.u16(rangeAt);
    // The delta is added modulo 65536, which lets it act as a negative number: 0x41 + 0xFFE3 =
    // 0x10024, masked to glyph 0x24.
    if (rangeOffset == 0) return (c + delta) & 0xFFFF;
    // The range offset counts bytes from its own position in the table, hence rangeAt in the sum.
    // A 0 stored there means no glyph and must not have the delta added.
    const std::uint32_t glyph = r.u16(rangeAt + rangeOffset + 2 * std::uint64_t{c - start});
    return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
}

// Needs at least one advance, which parseFont guarantees for a usable font. With 3 advances, glyph
// 7 gets advances[2]; an index beyond numGlyphs is measured as glyph 0.
int ParsedFont::advanceOf(std::uint32_t glyph) const {
    if (numGlyphs != 0 && glyph >= numGlyphs) glyph = 0;
    // Glyphs past the last full metric share its advance (monospaced tails).
    return glyph < advances.size() ? advances[glyph] : advances.back();
}

struct TableRecord {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    bool present = false;
};

bool fail(std::string* error, const char* what) {
    *error = what;
    return false;
}

// The best Unicode subtable: full-repertoire format 12 first, then BMP format 4.
bool chooseCmap(const Reader& cmap, ParsedFont* font) {
    const std::uint32_t count = cmap.u16(2);
    if (!cmap.has(4, 8 * std::uint64_t{count})) return false;
    int bestRank = 99;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t rec = 4 + 8 * std::uint64_t{i};
        const std::uint16_t platform = cmap.u16(rec), encoding = cmap.u16(rec + 2);
        const std::uint64_t at = cmap.u32(rec + 4);
        // A bad record is skipped rather than failing the font, since a later one may still be
        // usable.
        if (!cmap.has(at, 2)) continue;
        const std::uint16_t format = cmap.u16(at);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode || (format != 4 && format != 12)) continue;
        // Lower is better: format 12 ranks 0 or 1 and format 4 ranks 2 or 3, with platform 3 ahead
        // of platform 0 within a format. On a tie the earlier record stays.
        const int rank = (format == 12 ? 0 : 2) + (platform == 3 ? 0 : 1);
        if (rank >= bestRank) continue;
        std::uint64_t length = 0;
        if (format == 12) {
            if (!cmap.has(at, 16)) continue;
            // The 32-bit group count is widened before multiplying, so a huge count fails the
            // bounds check below instead of wrapping.
            length = 16 + 12 * std::uint64_t{cmap.u32(at + 12)};
        } else {
            const std::uint32_t segX2 = cmap.u16(at + 6);
            if (segX2 == 0 || segX2 % 2 != 0) continue;
            // Covers the header, the padding and all four segment arrays; only the glyph array
            // behind them is left to Reader's own checks.
            if (!cmap.has(at, 16 + 4 * std::uint64_t{segX2})) continue;
            length = cmap.bytes().size() - at;
        }
        if (!cmap.has(at, length)) continue;
        // Copied, because the caller's table buffer does not outlive parsing.
        font->cmap.assign(cmap.bytes().substr(at, length));
        font->cmapFormat = format;
        bestRank = rank;
    }
    return bestRank != 99;
}

// Fills *font step by step and returns false with a reason in *error at the first problem,
// possibly leaving some fields set. The one buffer `bytes` is reused for every read, so each
// Reader over it must be finished with before the next read.
bool parseFont(ByteSource& source, ParsedFont* font, std::string* error) {
    std::string bytes;
    if (!source.read(0, 12, &bytes)) return fail(error, "too short for a font");
    std::uint64_t face = 0;
    if (Reader(bytes).u32(0) == tag("ttcf")) {
        // A collection: face 0's table directory is named by the first offset.
        if (Reader(bytes).u32(8) == 0 || !source.read(12, 4, &bytes))
            return fail(error, "empty font collection");
        face = Reader(bytes).u32(0);
        if (!source.read(face, 12, &bytes)) return fail(error, "bad face offset");
    }
    // The buffer now holds the 12-byte header of either the plain file or face 0.
    const std::uint32_t version = Reader(bytes).u32(0);
    if (version != 0x00010000 && version != tag("OTTO") && version != tag("true"))
        return fail(error, "not a TrueType or OpenType font");
    const std::uint32_t tableCount = Reader(bytes).u16(4);
    if (tableCount == 0 || tableCount > kMaxTables) return fail(error, "bad table count");
    if (!source.read(face + 12, 16 * std::uint64_t{tableCount}, &bytes))
        return fail(error, "truncated table directory");

    TableRecord head, hhea, hmtx, cmap, maxp;
    const Reader dir(bytes);
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        const std::uint64_t rec = 16 * std::uint64_t{i};
        const std::uint32_t t = dir.u32(rec);
        TableRecord* slot = t == tag("head")   ? &head
                            : t == tag("hhea") ? &hhea
                            : t == tag("hmtx") ? &hmtx
                            : t == tag("cmap") ? &cmap
                            : t == tag("maxp") ? &maxp
                                               : nullptr;
        // The first record of a tag wins; duplicates are ignored. Offsets count from the start of
        // the file even in a collection, so `face` is not added to them.
        if (slot && !slot->present) *slot = {dir.u32(rec + 8), dir.u32(rec + 12), true};
    }
    // Replaces *out with the whole table, but only if its length is within bounds; the minimum
    // given by each caller covers the fixed fields it reads next.
    auto load = [&](const TableRecord& table, std::uint64_t minLength, std::string* out) {
        return table.present && table.length >= minLength && table.length <= kMaxTableBytes &&
               source.read(table.offset, table.length, out);
    };

    if (!load(head, 54, &bytes)) return fail(error, "missing or short 'head'");
    font->unitsPerEm = Reader(bytes).u16(18);
    // Also keeps zero out of the division in measureWith.
    if (font->unitsPerEm < 16 || font->unitsPerEm > 16384) return fail(error, "bad unitsPerEm");

    if (!load(hhea, 36, &bytes)) return fail(error, "missing or short 'hhea'");
    const Reader hh(bytes);
    font->ascender = hh.s16(4);
    font->descender = hh.s16(6);
    // A negative gap counts as 0, so added lines cannot shrink the total height below the sum of
    // the line heights.
    font->lineGap = std::max<int>(0, hh.s16(8));
    std::uint32_t metricCount = hh.u16(34);
    if (font->ascender - font->descender <= 0) return fail(error, "bad ascender and descender");

    // Optional: without it numGlyphs stays 0, which turns off the glyph range checks.
    if (load(maxp, 6, &bytes)) font->numGlyphs = Reader(bytes).u16(4);

    if (!load(hmtx, 4, &bytes)) return fail(error, "missing or short 'hmtx'");
    // A table shorter than the count claims keeps the metrics that are there.
    metricCount = std::min<std::uint32_t>(metricCount, static_cast<std::uint32_t>(bytes.size() / 4));
    // advanceOf falls back on the last advance, so an empty list must not get through.
    if (metricCount == 0) return fail(error, "no horizontal metrics");
    const Reader hm(bytes);
    font->advances.resize(metricCount);
    // Each metric takes 4 bytes with the advance in the first two; the rest is not needed.
    for (std::uint32_t i = 0; i < metricCount; ++i) font->advances[i] = hm.u16(4 * std::uint64_t{i});

    if (!load(cmap, 4, &bytes)) return fail(error, "missing or short 'cmap'");
    if (!chooseCmap(Reader(bytes), font)) return fail(error, "no usable Unicode 'cmap' subtable");
    font->usable = true;
    return true;
}

// Walks the lines of `utf8`, summing `advance(codePoint)` per line; returns the
// widest line sum, and the line count in *lines.
template <class Advance>
double widestLine(const std::string& utf8, Advance advance, int* lines) {
    // Example: "ab\nc" gives 2 lines and the larger of a + b and c. Empty text is one line, and a
    // trailing newline adds an empty one.
    double width = 0, widest = 0;
    *lines = 1;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = utf8::next(utf8, &i);
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++*lines;
        } else {
            width += advance(c);
        }
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, width);
}

Size measureWith(const ParsedFont* font, const std::string& utf8, float size) {
    // Written this way round so that NaN is turned away along with zero and negative sizes.
    if (!(size > 0)) return {0, 0};
    int lines = 1;
    if (!font || !font->usable) {
        // "Hi" at size 20 measures 2 * 0.55 * 20 = 22 wide and 1.2 * 20 = 24 high.
        const double em = widestLine(
            utf8, [](char32_t c) { return c < 0x80 ? 0.55 : 1.0; }, &lines);
        return {static_cast<float>(em * size), 1.2f * size * static_cast<float>(lines)};
    }
    const double units = widestLine(
        utf8, [font](char32_t c) { return font->advanceOf(font->glyphFor(c)); }, &lines);
    const double scale = static_cast<double>(size) / font->unitsPerEm;
    // The descender is normally negative, so subtracting it adds to the height. With 800, -200,
    // gap 100 and 1000 units per em, two lines at size 20 are (2 * 1000 + 100) * 0.02 = 42 high.
    const double height = static_cast<double>(lines) * (font->ascender - font->descender) +
                          static_cast<double>(lines - 1) * font->lineGap;
    return {static_cast<float>(units * scale), static_cast<float>(height * scale)};
}

}  // namespace

// Gives the header's forward-declared type its content, so ParsedFont stays private to this
// source.
struct TrueTypeMetrics::Font : ParsedFont {};

TrueTypeMetrics::TrueTypeMetrics() = default;
// Defined here because destroying the map's unique_ptr<Font> needs the complete type.
TrueTypeMetrics::~TrueTypeMetrics() = default;

const TrueTypeMetrics::Font& TrueTypeMetrics::load(const std::string& fontPath) {
    // The resolved path is the key, so different names for one file share an entry.
    const std::string path = FileSystem::shared().fullPath(fontPath);
    auto found = fonts_.find(path);
    if (found == fonts_.end()) {
        auto font = std::make_unique<Font>();
        FileSource source(path);
        std::string error = "cannot open the file";
        if (!source.isOpen() || !parseFont(source, font.get(), &error)) {
            font->usable = false;
            warn("font: cannot use \"%s\" (%s); measuring text with the fallback model", path.c_str(),
                 error.c_str());
        }
        // Unusable fonts are stored as well, which keeps the file from being read and the warning
        // from being logged again. The Font lives on the heap, so the returned reference survives
        // a rehash of the map.
        found = fonts_.emplace(path, std::move(font)).first;
    }
    return *found->second;
}

Size TrueTypeMetrics::measure(const std::string& utf8, const std::string& fontPath, float size) {
    return measureWith(&load(fontPath), utf8, size);
}

std::u32string TrueTypeMetrics::missingCharacters(const std::string& utf8, const std::string& fontPath) {
    const Font& font = load(fontPath);
    std::u32string missing;
    // An empty result here means that nothing is known, not that every character is present.
    if (!font.usable) return missing;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = utf8::next(utf8, &i);
        // Control characters, newline among them, are not expected to have a glyph.
        if (c < 0x20 || c == 0x7F) continue;
        const std::uint32_t glyph = font.glyphFor(c);
        const bool drawn = glyph != 0 && (font.numGlyphs == 0 || glyph < font.numGlyphs);
        // Each character is listed once, in order of first appearance.
        if (!drawn && missing.find(c) == std::u32string::npos) missing += c;
    }
    return missing;
}

Size TrueTypeMetrics::measureFontData(const std::string& fontData, const std::string& utf8, float size) {
    ParsedFont font;
    BufferSource source(fontData);
    std::string error;
    // The reason is dropped on purpose: this path does not log.
    if (!parseFont(source, &font, &error)) font.usable = false;
    return measureWith(&font, utf8, size);
}

Size TrueTypeMetrics::measureFallback(const std::string& utf8, float size) {
    return measureWith(nullptr, utf8, size);
}

}  // namespace stage
