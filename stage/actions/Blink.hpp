// Blink: the node blinks `times` times over the duration. Each blink is one slice of
// duration / times: hidden (toggled from the starting visibility) for the first half,
// back as it was for the second. At the end the starting visibility is restored.
//
//     prompt->runAction(Blink::create(15, 10));   // ten slices of 1.5 s
#pragma once

#include "stage/actions/Action.hpp"

namespace stage {

class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Until the next time the node shows or hides.
    [[nodiscard]] double secondsUntilChangeFrom(double elapsed) const override;

  private:
    int times_ = 1;
    bool startVisible_ = true;
};

}  // namespace stage
