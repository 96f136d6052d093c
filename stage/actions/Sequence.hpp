// Sequence: runs actions one after the other; its duration is the sum of theirs.
//
// The sequence maps its own progress onto its children, so a step that carries past
// the end of one child hands the leftover time to the next one within the same step,
// and every child a step passes over runs, in order: the instants at the end of a
// sequence land in the frame its last interval ends. This holds even when a child
// removes or cleans up the node (which stops the sequence): the rest of what that
// step covers still runs, then the sequence lets go of its children.
//
// A child starts (records its start state) when its turn comes, and a finished child
// is not stopped until the whole sequence stops, so a sequence inside a repeat can
// run its call-backs again on every round.
//
//     bolt->runAction(Sequence::create(thunder, RemoveSelf::create(),
//                                      CallFunc::create(this, &Level::thunderDone)));
//     auto s = Sequence::create({DelayTime::create(0.5f), Show::create(), FadeIn::create(0.5f)});
#pragma once

#include <initializer_list>
#include <vector>

#include "stage/actions/Action.hpp"
#include "stage/core/Ref.hpp"

namespace stage {

class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // At least one action; null entries are skipped with a log line.
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // The child's at that time, at the latest when the next child starts.
    [[nodiscard]] double secondsUntilChangeFrom(double elapsed) const override;

    [[nodiscard]] std::size_t size() const { return actions_.size(); }
    [[nodiscard]] FiniteTimeAction* actionAt(std::size_t i) const { return actions_[i].get(); }

  private:
    void stopChildren();

    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<float> starts_;  // start time of each child, in seconds
    std::size_t current_ = 0;    // the first child that has not finished
    bool currentStarted_ = false;
    bool updating_ = false;
    bool stopPending_ = false;  // stopped from inside update: finish the step first
};

}  // namespace stage
