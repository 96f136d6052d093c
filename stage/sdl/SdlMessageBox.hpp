// SdlMessageBox: the platform's message box on the desktop, drawn over the game and
// never blocking it: a title, a text and an OK button ("确定" in Chinese). Boxes
// shown while one is open wait their turn. Clicking OK (or pressing Enter) closes
// the front box; while a box is open, touches that begin anywhere belong to it.
//
//     box.show("未解锁", "此关卡还没有解锁");
//     if (box.touchBegan(id, at, winSize)) return;   // the box took it
#pragma once

#include <deque>
#include <set>
#include <string>

#include "stage/math/Rect.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/scene/TextRun.hpp"

namespace stage {

class SdlMessageBox {
  public:
    explicit SdlMessageBox(Language language) : language_(language) {}

    void show(const std::string& title, const std::string& text);
    [[nodiscard]] bool isShown() const { return !queue_.empty(); }
    [[nodiscard]] std::size_t count() const { return queue_.size(); }
    [[nodiscard]] const std::string& title() const;
    [[nodiscard]] const std::string& text() const;
    // Closes the front box; true if there was one.
    bool close();
    // Enter: closes the front box; true if there was one.
    bool confirm() { return close(); }

    // Touch routing in design points; true when the box takes the touch. A touch that
    // began on the box stays with it, even after the box has closed.
    bool touchBegan(int id, Vec2 at, Size window);
    bool touchMoved(int id, Vec2 at, Size window);
    bool touchEnded(int id, Vec2 at, Size window);
    bool touchCancelled(int id);

    void draw(Renderer& renderer, Size window);
    [[nodiscard]] Rect panelRect(Size window) const;
    [[nodiscard]] Rect okButtonRect(Size window) const;

  private:
    struct Box {
        std::string title;
        std::string text;
    };
    void layout(Size window);

    Language language_;
    std::deque<Box> queue_;
    std::set<int> touches_;
    bool pressed_ = false;
    // Runs of the front box, rebuilt when it or the window changes.
    TextRun titleRun_, textRun_, okRun_;
    Size laidOutFor_;
    bool dirty_ = true;
};

}  // namespace stage
