// Texture: an image known by its file name, with its size in pixels (1 pixel = 1
// design unit). The core reads only the size; a renderer loads the pixels when it
// first draws the texture and keeps its own data in `backendData`.
//
// A texture whose file is missing has `isPlaceholder()` set: it keeps a zero size
// and renderers draw it as a visible placeholder.
#pragma once

#include <memory>
#include <string>

#include "stage/core/Object.hpp"
#include "stage/core/Ref.hpp"
#include "stage/math/Size.hpp"

namespace stage {

class Texture : public Object {
  public:
    static Texture* create(std::string name, std::string path, Size pixelSize, bool placeholder);

    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] const std::string& getPath() const { return path_; }
    [[nodiscard]] Size getContentSize() const { return size_; }
    [[nodiscard]] bool isPlaceholder() const { return placeholder_; }

    // Owned by whichever renderer draws this texture.
    std::shared_ptr<void> backendData;

    bool init(std::string name, std::string path, Size size, bool placeholder) {
        name_ = std::move(name);
        path_ = std::move(path);
        size_ = size;
        placeholder_ = placeholder;
        return true;
    }

  private:
    std::string name_;
    std::string path_;
    Size size_;
    bool placeholder_ = false;
};

inline Texture* Texture::create(std::string name, std::string path, Size pixelSize, bool placeholder) {
    return makeAutoreleased<Texture>(std::move(name), std::move(path), pixelSize, placeholder);
}

}  // namespace stage
