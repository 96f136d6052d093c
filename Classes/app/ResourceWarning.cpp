/*
 * Turns damage reported by the resource manifest into one log line per file and a single message
 * box in the player's language. begin() loads the manifest and has to come first, since install()
 * checks against it. install() registers show() before it starts the check, so that reports from
 * the check already have a listener. The wording is built separately in messageFor(), which
 * touches neither the director nor the platform.
 */
#include "app/ResourceWarning.hpp"

#include "app/GameApp.hpp"
#include "app/GameConfig.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"

namespace {

// More names than this make the box too long to read; the log has them all.
constexpr std::size_t kNamesShown = 4;

void show(const std::vector<stage::ResourceManifest::Damage>& found) {
    for (const auto& d : found)
        stage::warn("resources: \"%s\" is damaged (%s); reinstall the game to repair it", d.name.c_str(),
                    d.what.c_str());
    // With no GameConfig the box is in English.
    const GameConfig* config = GameConfig::shareConfig();
    const ResourceWarning::Message m =
        ResourceWarning::messageFor(found, config && config->getIsLanguageChinese());
    stage::Director::shared().platform().messageBox(m.text, m.title);
}

}  // namespace

ResourceWarning::Message ResourceWarning::messageFor(
    const std::vector<stage::ResourceManifest::Damage>& found, bool chinese) {
    // Six damaged files a to f read "a, b, c, d and 2 more"; exactly four are listed with no tail.
    std::string names;
    for (std::size_t i = 0; i < found.size() && i < kNamesShown; ++i) {
        if (i > 0) names += chinese ? "、" : ", ";
        names += found[i].name;
    }
    if (found.size() > kNamesShown) {
        const std::string more = std::to_string(found.size() - kNamesShown);
        names += chinese ? "等（另有" + more + "个）" : " and " + more + " more";
    }
    if (chinese)
        return {"游戏的文件已损坏或缺失：" + names + "。请重新安装游戏；在那之前，有些画面或声音可能不对。",
                "文件损坏"};
    return {"Some of the game's files are damaged or missing: " + names +
                ". Reinstall the game to repair them; until then some pictures or sounds may be wrong.",
            "Damaged files"};
}

void ResourceWarning::begin() {
    stage::ResourceManifest::shared().load(stage::FileSystem::shared().resourceRoot());
}

void ResourceWarning::install() {
    stage::ResourceManifest& manifest = stage::ResourceManifest::shared();
    manifest.setListener(show);
    // What the first screen shows: its sheets and their pictures, and the faces.
    std::vector<std::string> first = {"fzktjt.ttf", "arialroundedbold.ttf"};
    // A sheet is drawn from its picture, so both go on the list; a sheet for which no picture name
    // is found adds only itself.
    for (const std::string& sheet : GameApp::firstFrameSheets()) {
        first.push_back(sheet);
        const std::string texture = stage::SpriteFrameCache::textureOf(sheet);
        if (!texture.empty()) first.push_back(texture);
    }
    manifest.checkAtStart(first);
}
