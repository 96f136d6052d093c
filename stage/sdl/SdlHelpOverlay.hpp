// SdlHelpOverlay: the program's key table (SdlKeyTable) shown over the game in
// English and Chinese while the help key has it switched on.
#pragma once

#include <vector>

#include "stage/platform/Renderer.hpp"
#include "stage/scene/TextRun.hpp"
#include "stage/sdl/SdlKeyTable.hpp"

namespace stage {

class SdlHelpOverlay {
  public:
    explicit SdlHelpOverlay(const SdlKeyTable& keys) : keys_(keys) {}
    void toggle() { shown_ = !shown_; }
    void setShown(bool on) { shown_ = on; }
    [[nodiscard]] bool isShown() const { return shown_; }
    void draw(Renderer& renderer, Size window);

  private:
    void layout(Size window);

    const SdlKeyTable& keys_;
    bool shown_ = false;
    Size laidOutFor_;
    std::vector<TextRun> runs_;  // title, then keys / English / Chinese per row
};

}  // namespace stage
