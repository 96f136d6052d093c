#include "stage/resources/SpriteFrameCache.hpp"

#include <algorithm>

#include "stage/core/Log.hpp"
#include "stage/core/PlistValue.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/PlistFile.hpp"
#include "stage/resources/TextureCache.hpp"

namespace stage {

namespace {

std::string directoryOf(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSheetLoaded(plist)) return true;
    const PlistValue sheet = readPlistFile(plist);
    const PlistValue* frames = sheet.find("frames");
    const PlistValue* textureName = sheet.find("texture");
    if (!frames || !frames->isDict() || !textureName || !textureName->isString()) {
        warn("sprite sheet \"%s\": no frames or texture; nothing loaded", plist.c_str());
        return false;
    }
    Texture* texture = textures_.addImage(directoryOf(plist) + textureName->asString());
    // The frames hold it from now on; decoding starts at once, beside the other sheets
    // the screen adds.
    if (Renderer* renderer = textures_.renderer()) renderer->prefetch(*texture);
    for (const auto& [name, f] : frames->asDict()) {
        const Rect rect(static_cast<float>(f.find("x") ? f.find("x")->asNumber() : 0),
                        static_cast<float>(f.find("y") ? f.find("y")->asNumber() : 0),
                        static_cast<float>(f.find("w") ? f.find("w")->asNumber() : 0),
                        static_cast<float>(f.find("h") ? f.find("h")->asNumber() : 0));
        frames_[name].push_back(
            {plist, SpriteFrame::createWithTexture(texture, texture->isPlaceholder() ? Rect{} : rect)});
    }
    sheets_.push_back(plist);
    return true;
}

std::string SpriteFrameCache::textureOf(const std::string& plist) {
    const PlistValue sheet = readPlistFile(plist);
    const PlistValue* textureName = sheet.find("texture");
    if (!textureName || !textureName->isString()) {
        warn("sprite sheet \"%s\": no texture named", plist.c_str());
        return {};
    }
    return directoryOf(plist) + textureName->asString();
}

bool SpriteFrameCache::prefetchSheet(const std::string& plist) {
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
        it = stack.empty() ? frames_.erase(it) : std::next(it);
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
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
