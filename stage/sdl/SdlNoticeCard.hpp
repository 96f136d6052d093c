// SdlNoticeCard: a small card the host shows over the game for a few seconds, in the
// look of the game's dialogs, that takes no touches: a word to the player that the
// game itself has no place for (on the desktop's first start, that H shows the keys).
//
//     host.notice().show("Press H to see the keys", 8);
#pragma once

#include <string>

#include "stage/platform/Renderer.hpp"
#include "stage/scene/TextRun.hpp"

namespace stage {

class SdlNoticeCard {
  public:
    void show(const std::string& text, double seconds);
    void hide() { left_ = 0; }
    [[nodiscard]] bool isShown() const { return left_ > 0; }
    [[nodiscard]] const std::string& text() const { return text_; }
    void tick(double dt);
    void draw(Renderer& renderer, Size window);

  private:
    std::string text_;
    double left_ = 0;
    TextRun run_;
    bool dirty_ = false;
};

}  // namespace stage
