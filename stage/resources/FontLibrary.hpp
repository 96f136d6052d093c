// FontLibrary: turns the font names the game uses into font files.
//
// A name that is a file in the resource folder ("fzktjt.ttf") is used as it is.
// Other names are looked up in the alias table; the built-in aliases send the
// system faces the game names ("Arial", "Zapfino") to the English font. Anything
// else falls back to the default font, with one log line per name.
//
// A face shipped as a subset of its characters ("fzktjt.ttf" holds only what the
// game's texts use) has a fallback: the full face, which draws a text with a
// character the subset lacks. Without one, such characters show as the face's
// missing-glyph box, with one log line naming them.
//
//     FontLibrary::shared().resolve("Zapfino");   // ".../arialroundedbold.ttf"
//     FontLibrary::shared().setFallbackFace("fzktjt.ttf", "/usr/share/fonts/.../Full.ttf");
//     run.fontPath = FontLibrary::shared().faceCovering(run.fontPath, run.text, metrics);
#pragma once

#include <map>
#include <set>
#include <string>

namespace stage {

class FontMetrics;

class FontLibrary {
  public:
    static FontLibrary& shared();

    void addAlias(const std::string& name, const std::string& file) { aliases_[name] = file; }
    void setDefaultFont(const std::string& file) { default_ = file; }
    [[nodiscard]] const std::string& defaultFont() const { return default_; }
    // A CJK face's Latin companion: a label in that face whose text has no CJK
    // character is set in the companion instead (digits and Latin look alike on
    // every screen). Built in: "fzktjt.ttf" goes with the default font.
    void setLatinFace(const std::string& cjkName, const std::string& latinName) {
        latin_[cjkName] = latinName;
    }
    // The companion's full path, or "" when the name has none (or its file is missing).
    [[nodiscard]] std::string resolveLatinFace(const std::string& name);
    // The font file's full path, or "" when not even the default font exists.
    [[nodiscard]] std::string resolve(const std::string& name);

    // `name` is a subset face and `file` (an asset name or an absolute path; "" for
    // none) the face that draws what it lacks. Built in: "fzktjt.ttf" with none; the
    // host names the full face where it has one.
    void setFallbackFace(const std::string& name, const std::string& file) { fallbacks_[name] = file; }
    // The face to draw `text` with when `path` (a resolved font file) was chosen:
    // `path` itself when it has every character or is no subset face; else its
    // fallback, when that file exists and has more of the missing characters.
    // Characters the returned face still lacks are logged, each once.
    [[nodiscard]] std::string faceCovering(const std::string& path, const std::string& text,
                                           FontMetrics& metrics);

  private:
    FontLibrary();
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::string> latin_;
    std::map<std::string, std::string> fallbacks_;
    std::set<std::string> warned_;
    std::set<char32_t> missingWarned_;
    std::string default_ = "arialroundedbold.ttf";
};

}  // namespace stage
