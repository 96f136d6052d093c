// SdlHelpOverlay: the key table (SdlKeyTable) shown over the game in English and
// Chinese while the H key has it switched on.
#pragma once

#include <vector>

#include "stage/platform/Renderer.hpp"
#include "stage/scene/TextRun.hpp"

namespace stage {

class SdlHelpOverlay {
  public:
    void toggle() { shown_ = !shown_; }
    void setShown(bool on) { shown_ = on; }
    [[nodiscard]] bool isShown() const { return shown_; }
    void draw(Renderer& renderer, Size window);

  private:
    void layout(Size window);

    bool shown_ = false;
    Size laidOutFor_;
    std::vector<TextRun> runs_;  // title, then keys / English / Chinese per row
};

}  // namespace stage
