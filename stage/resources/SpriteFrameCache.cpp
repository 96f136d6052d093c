/*
 * Keeps sprite frames by name, each name holding a stack of entries tagged with the sheet they
 * came from. Adding a sheet reads its property list, gets its texture from the texture cache and
 * pushes one entry per frame; lookups take the top of the stack, so the sheet added last wins.
 * Removing a sheet takes its entries out wherever they lie, which uncovers an older sheet's frame
 * of the same name. The list of loaded sheets keeps a sheet from being pushed twice.
 */
#include "stage/resources/SpriteFrameCache.hpp"

#include <algorithm>

#include "stage/core/Log.hpp"
#include "stage/core/PlistValue.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/PlistFile.hpp"
#include "stage/resources/SheetReader.hpp"
#include "stage/resources/TextureCache.hpp"

namespace stage {

namespace {

// The slash is kept so that a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// a bare name gives "".
std::string directoryOf(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Picture picture) {
    if (isSheetLoaded(plist)) return true;
    std::string problem;
    const PlistValue contents = readPlistFile(plist, &problem);
    const std::optional<SheetReader::Sheet> sheet =
        problem.empty() ? SheetReader::read(contents, &problem) : std::nullopt;
    // The test comes before anything is changed, so a sheet that fails leaves the cache as it was
    // and can be tried again.
    if (!sheet) {
        // One line for the sheet, whatever is wrong with it; its frames draw as placeholders.
        warn("sprite sheet \"%s\": %s; nothing loaded", plist.c_str(), problem.c_str());
        return false;
    }
    Texture* texture = textures_.addImage(directoryOf(plist) + sheet->texture);
    // The frames hold it from now on; decoding starts at once, beside the other sheets
    // the screen adds.
    if (Renderer* renderer = textures_.renderer(); renderer && picture == Picture::FetchNow)
        renderer->prefetch(*texture);
    for (const auto& [name, rect] : sheet->frames)
        frames_[name].push_back(
            {plist, SpriteFrame::createWithTexture(texture, texture->isPlaceholder() ? Rect{} : rect)});
    sheets_.push_back(plist);
    return true;
}

std::string SpriteFrameCache::textureOf(const std::string& plist) {
    // Quietly: loading the sheet says what is wrong with it.
    std::string problem;
    const std::optional<SheetReader::Sheet> sheet =
        SheetReader::read(readPlistFile(plist, &problem), &problem);
    return sheet ? directoryOf(plist) + sheet->texture : std::string();
}

bool SpriteFrameCache::prefetchSheet(const std::string& plist) {
    // Reads and parses the property list just for the picture's name; no frames are added and the
    // sheet does not count as loaded.
    const std::string texture = textureOf(plist);
    if (texture.empty()) return false;
    textures_.prefetch(texture);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = std::find(sheets_.begin(), sheets_.end(), plist);
    if (sheet == sheets_.end()) return;
    sheets_.erase(sheet);
    for (auto it = frames_.begin(); it != frames_.end();) {
        auto& stack = it->second;
        stack.erase(
            std::remove_if(stack.begin(), stack.end(), [&](const Entry& e) { return e.sheet == plist; }),
            stack.end());
        // A name with no entries left is dropped, and erase() supplies the next iterator because
        // the current one is no longer valid.
        it = stack.empty() ? frames_.erase(it) : std::next(it);
    }
}

bool SpriteFrameCache::releaseUndrawnPictures() {
    // References to each texture that the cache's own frames account for; a frame held
    // by anything else (a sprite, an action, the pool) makes its texture drawn.
    std::unordered_map<Texture*, std::int32_t> held;
    for (const auto& [name, stack] : frames_)
        for (const Entry& e : stack) {
            Texture* texture = e.frame->getTexture();
            auto& count = held[texture];
            if (count < 0) continue;
            // Each frame held by the cache alone adds one expected reference to its texture. A
            // frame with another holder sets -1, which the test above keeps for the rest of the
            // walk.
            count = e.frame->retainCount() == 1 ? count + 1 : -1;
        }
    bool released = false;
    for (const auto& [texture, count] : held) {
        if (count < 0 || !texture->backendData) continue;
        const std::int32_t cached = textures_.find(texture->getName()) == texture ? 1 : 0;
        // Three unshared frames and the texture cache's own reference make 4. A retain count of 5
        // means something else holds the texture directly, so its picture stays.
        if (texture->retainCount() != count + cached) continue;
        // Drops the backend's data alone: the Texture object and the frames pointing to it remain
        // in place.
        texture->backendData.reset();
        released = true;
    }
    return released;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed from the cache's entry; a caller that keeps it past the sheet's
    // removal must retain it.
    return it == frames_.end() || it->second.empty() ? nullptr : it->second.back().frame.get();
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return std::find(sheets_.begin(), sheets_.end(), plist) != sheets_.end();
}

std::string SpriteFrameCache::sheetOf(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() || it->second.empty() ? std::string() : it->second.back().sheet;
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace stage
