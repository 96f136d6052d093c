/*
 * Resolves font names to full paths in two stages. resolve and resolveLatinFace pick a file for a
 * name; faceCovering then takes such a path together with the text and may swap in a fuller face.
 * The alias, companion and fallback tables hold file names that are checked against FileSystem at
 * each lookup, so a file that appears or vanishes changes the next answer. The two warned sets
 * live as long as the library and keep the log short.
 */
#include "stage/resources/FontLibrary.hpp"

#include "stage/core/Log.hpp"
#include "stage/core/Utf8.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontMetrics.hpp"

namespace stage {

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    aliases_["Arial"] = "arialroundedbold.ttf";
    aliases_["Zapfino"] = "arialroundedbold.ttf";
    // default_ already has its value here, since member initializers run before the constructor
    // body.
    latin_["fzktjt.ttf"] = default_;
    fallbacks_["fzktjt.ttf"] = "";
}

std::string FontLibrary::resolveLatinFace(const std::string& name) {
    const auto it = latin_.find(name);
    const FileSystem& fs = FileSystem::shared();
    return it != latin_.end() && fs.exists(it->second) ? fs.fullPath(it->second) : std::string();
}

std::string FontLibrary::resolve(const std::string& name) {
    const FileSystem& fs = FileSystem::shared();
    // A real file wins over an alias of the same name. An alias whose own file is missing falls
    // through to the default font, with the warning.
    if (!name.empty() && fs.exists(name)) return fs.fullPath(name);
    if (auto it = aliases_.find(name); it != aliases_.end() && fs.exists(it->second))
        return fs.fullPath(it->second);
    if (warned_.insert(name).second)
        warn("font: no font \"%s\"; using \"%s\"", name.c_str(), default_.c_str());
    return fs.exists(default_) ? fs.fullPath(default_) : std::string();
}

std::string FontLibrary::faceCovering(const std::string& path, const std::string& text,
                                      FontMetrics& metrics) {
    if (path.empty() || text.empty()) return path;
    const FileSystem& fs = FileSystem::shared();
    // Few faces are subsets (one today), so a walk beats keeping a second map by path.
    const std::string* fallback = nullptr;
    for (const auto& [name, file] : fallbacks_) {
        // The table is keyed by asset name but `path` is already resolved, so each key is resolved
        // the same way before comparing.
        if (fs.fullPath(name) == path) {
            fallback = &file;
            break;
        }
    }
    // No entry means the face is not a subset, and its gaps are not logged. An entry naming no
    // file goes on, so that its gaps are.
    if (!fallback) return path;
    const std::u32string missing = metrics.missingCharacters(text, path);
    if (missing.empty()) return path;

    std::string chosen = path;
    std::u32string unmet = missing;
    std::string why = " (no fallback face)";
    if (!fallback->empty() && !fs.exists(*fallback)) {
        why = " (its fallback \"" + *fallback + "\" is missing)";
    } else if (!fallback->empty()) {
        why = " (nor in its fallback)";
        const std::u32string left = metrics.missingCharacters(text, fs.fullPath(*fallback));
        // The fallback must lack strictly fewer characters. With 3 missing here, a fallback
        // lacking 1 is chosen and only that one is reported; one lacking all 3 changes nothing.
        if (left.size() < missing.size()) {
            chosen = fs.fullPath(*fallback);
            unmet = left;
            why.clear();
        }
    }
    std::string named;
    for (const char32_t c : unmet) {
        if (!missingWarned_.insert(c).second) continue;
        if (!named.empty()) named += ' ';
        utf8::append(named, c);
    }
    if (!named.empty())
        warn("font: no glyph for \"%s\" in \"%s\"%s; drawn as the face's missing-glyph box", named.c_str(),
             chosen.c_str(), why.c_str());
    return chosen;
}

}  // namespace stage
