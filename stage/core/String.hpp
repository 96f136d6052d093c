// String: a boxed UTF-8 text, so that text can live in an Array, a Set or a
// Dictionary and be handed to call-backs as an Object.
//
//     String* sheet = String::createWithFormat("%s.plist", "game_scene");
//     frameCache.addSpriteFramesWithFile(sheet->getCString());
//     if (name->compare("url") == 0) ...
#pragma once

#include <string>

#include "stage/core/Ref.hpp"

namespace stage {

class String : public Object {
  public:
    static String* create(std::string text = {}) { return makeAutoreleased<String>(std::move(text)); }
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    bool init(std::string text) {
        text_ = std::move(text);
        return true;
    }

    [[nodiscard]] const char* getCString() const { return text_.c_str(); }
    [[nodiscard]] const std::string& getString() const { return text_; }
    [[nodiscard]] std::size_t length() const { return text_.size(); }
    // Byte-wise, like strcmp: negative, zero or positive.
    [[nodiscard]] int compare(const char* other) const { return text_.compare(other ? other : ""); }
    [[nodiscard]] int compare(const std::string& other) const { return text_.compare(other); }
    [[nodiscard]] bool isEqual(const String* other) const { return other && text_ == other->text_; }

  private:
    std::string text_;
};

}  // namespace stage
