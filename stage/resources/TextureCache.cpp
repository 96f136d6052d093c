/*
 * Textures are created on first request by name and handed out again from the map while they stay
 * there. prefetch builds on addImage and adds a second reference in ahead_, which is what
 * removeUnusedTextures sees when it decides what to drop.
 */
#include "stage/resources/TextureCache.hpp"

#include "stage/core/Log.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/ImageInfo.hpp"
#include "stage/resources/ResourceManifest.hpp"

namespace stage {

Texture* TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    ResourceManifest::shared().verify(name);
    const std::string path = FileSystem::shared().fullPath(name);
    const auto size = readImageSize(path);
    if (!size) warn("texture: cannot load image \"%s\"; drawing a placeholder", name.c_str());
    Texture* texture = Texture::create(name, path, size.value_or(Size{}), !size.has_value());
    // Placeholders are stored too, so a missing image is neither read nor logged again while its
    // entry lasts.
    textures_.emplace(name, texture);
    return texture;
}

Texture* TextureCache::prefetch(const std::string& name) {
    Texture* texture = addImage(name);
    ahead_.emplace(name, texture);
    if (renderer_) renderer_->prefetch(*texture);
    return texture;
}

Texture* TextureCache::find(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->retainCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

}  // namespace stage
