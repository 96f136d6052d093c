#include "stage/resources/FontLibrary.hpp"

#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"

namespace stage {

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    aliases_["Arial"] = "arialroundedbold.ttf";
    aliases_["Zapfino"] = "arialroundedbold.ttf";
    latin_["fzktjt.ttf"] = default_;
}

std::string FontLibrary::resolveLatinFace(const std::string& name) {
    const auto it = latin_.find(name);
    const FileSystem& fs = FileSystem::shared();
    return it != latin_.end() && fs.exists(it->second) ? fs.fullPath(it->second) : std::string();
}

std::string FontLibrary::resolve(const std::string& name) {
    const FileSystem& fs = FileSystem::shared();
    if (!name.empty() && fs.exists(name)) return fs.fullPath(name);
    if (auto it = aliases_.find(name); it != aliases_.end() && fs.exists(it->second))
        return fs.fullPath(it->second);
    if (warned_.insert(name).second)
        log("font: no font \"%s\"; using \"%s\"", name.c_str(), default_.c_str());
    return fs.exists(default_) ? fs.fullPath(default_) : std::string();
}

}  // namespace stage
