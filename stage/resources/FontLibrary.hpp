// FontLibrary: turns the font names the game uses into font files.
//
// A name that is a file in the resource folder ("fzktjt.ttf") is used as it is.
// Other names are looked up in the alias table; the built-in aliases send the
// system faces the game names ("Arial", "Zapfino") to the English font. Anything
// else falls back to the default font, with one log line per name.
//
//     FontLibrary::shared().resolve("Zapfino");   // ".../arialroundedbold.ttf"
#pragma once

#include <map>
#include <set>
#include <string>

namespace stage {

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

  private:
    FontLibrary();
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::string> latin_;
    std::set<std::string> warned_;
    std::string default_ = "arialroundedbold.ttf";
};

}  // namespace stage
