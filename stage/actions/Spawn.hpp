// Spawn: runs actions side by side; its duration is the longest of theirs.
//
// All children start with the spawn, and instants inside it fire at its first step.
// A shorter child is given t = 1 in the step that reaches its own end and is left
// alone after that. Like Sequence, a spawn stopped by one of its children (a
// remove-self) still finishes what that step covers before it lets go of them.
//
//     stone->runAction(Spawn::create(MoveBy::create(0.5f, {60, 0}), RotateBy::create(0.5f, 420)));
#pragma once

#include <initializer_list>
#include <vector>

#include "stage/actions/Action.hpp"
#include "stage/core/Ref.hpp"

namespace stage {

class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // At least one action; null entries are skipped with a log line.
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    [[nodiscard]] std::size_t size() const { return actions_.size(); }

  private:
    void stopChildren();

    struct Child {
        Ref<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Child> actions_;
    bool updating_ = false;
    bool stopPending_ = false;
};

}  // namespace stage
