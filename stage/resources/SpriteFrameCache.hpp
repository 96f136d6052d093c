// SpriteFrameCache: frames by name, filled from sprite sheets (plist + png).
//
// Several sheets may define the same name ("background.png" is in most of them).
// Each name keeps a stack: the sheet added last wins while it is loaded; removing a
// sheet removes only its own entries and uncovers what they shadowed. Adding a sheet
// that is already loaded changes nothing.
//
// The sheet format is described in docs/sprite-sheets.md. A sheet's picture starts
// decoding (Renderer::prefetch) as soon as the sheet is added, so that the sheets one
// screen adds decode side by side where the renderer can; prefetchSheet fetches the
// picture of a sheet the next screen will add (TextureCache::prefetch).
//
//     cache.addSpriteFramesWithFile("game_scene.plist");
//     SpriteFrame* car = cache.spriteFrameByName("car0.png");   // null if unknown
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "stage/core/Ref.hpp"
#include "stage/resources/SpriteFrame.hpp"

namespace stage {

class TextureCache;

class SpriteFrameCache {
  public:
    // Sheets' pictures go through `textures` (and its renderer), which outlives this.
    explicit SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

    // When a sheet's picture starts decoding: at once, beside the other sheets the
    // screen adds, or only when something first draws from it (a sheet loaded for the
    // whole run that the screen about to show does not draw).
    enum class Picture { FetchNow, WhenDrawn };
    // false (and one log line) when the sheet cannot be read; nothing is added then.
    bool addSpriteFramesWithFile(const std::string& plist, Picture picture = Picture::FetchNow);
    void removeSpriteFramesFromFile(const std::string& plist);
    // The sheet's picture fetched ahead, its frames not added; false (and one log
    // line) when the sheet cannot be read.
    bool prefetchSheet(const std::string& plist);
    // The file name of the sheet's picture, as the texture cache knows it ("" when the
    // sheet names none; loading the sheet says why, once).
    [[nodiscard]] static std::string textureOf(const std::string& plist);
    // The pictures of loaded sheets that nothing draws from (no sprite holds one of
    // their frames or the texture, nothing fetched them ahead) let their renderer's
    // pixels go; they are loaded again when next drawn. The director calls it at every
    // scene switch, so that a sheet loaded for the whole run holds memory only while a
    // screen shows it. True when any went.
    bool releaseUndrawnPictures();
    [[nodiscard]] SpriteFrame* spriteFrameByName(const std::string& name) const;
    [[nodiscard]] bool isSheetLoaded(const std::string& plist) const;
    // Which loaded sheet the current entry of `name` comes from ("" if none).
    [[nodiscard]] std::string sheetOf(const std::string& name) const;
    void removeAll();

  private:
    struct Entry {
        std::string sheet;
        Ref<SpriteFrame> frame;
    };
    TextureCache& textures_;
    std::unordered_map<std::string, std::vector<Entry>> frames_;
    std::vector<std::string> sheets_;
};

}  // namespace stage
