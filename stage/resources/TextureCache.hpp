// TextureCache: textures by file name. Sizes come from the image files themselves.
// A missing file gives a placeholder texture of size zero and one log line (once).
// The director drops the textures nothing uses at every scene switch, after the new
// scene has entered; a texture fetched ahead for the next screen is kept until the end
// of the next switch (the screen after that has it if it draws it).
#pragma once

#include <string>
#include <unordered_map>

#include "stage/core/Ref.hpp"
#include "stage/resources/Texture.hpp"

namespace stage {

class Renderer;

class TextureCache {
  public:
    // Never null: a missing image gives a placeholder.
    Texture* addImage(const std::string& name);
    // Where prefetch() sends its textures (the director hands it its renderer); null
    // while there is none.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    [[nodiscard]] Renderer* renderer() const { return renderer_; }
    // addImage, and the renderer told that the texture is wanted soon
    // (Renderer::prefetch: decoded ahead where the renderer can). It stays, even
    // unused, until forgetFetchedAhead().
    Texture* prefetch(const std::string& name);
    // The textures fetched ahead so far are kept no longer than any other (the
    // director, as a scene switch begins).
    void forgetFetchedAhead() { ahead_.clear(); }
    [[nodiscard]] Texture* find(const std::string& name) const;
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeAll() {
        ahead_.clear();
        textures_.clear();
    }
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

  private:
    std::unordered_map<std::string, Ref<Texture>> textures_;
    std::unordered_map<std::string, Ref<Texture>> ahead_;  // fetched ahead for the next screen
    Renderer* renderer_ = nullptr;
};

}  // namespace stage
