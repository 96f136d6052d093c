// How actions run on a node: bookkeeping, counting, stopping, stacking, exact ends,
// leftover time and the instants of a step, played frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "stage/actions/Actions.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// A node whose per-frame update runs a test's probe: it ticks after the actions of
// the same frame, as a level's update does.
class Probe : public Node {
  public:
    // Returned raw and autoreleased, so a test hands it to a parent at once with addChild and
    // keeps the bare pointer only while that parent holds it.
    static Probe* create() { return makeAutoreleased<Probe>(); }
    // May stay empty: update tests it first, because calling an empty std::function throws.
    std::function<void()> onUpdate;
    void update(float) override {
        if (onUpdate) onUpdate();
    }
};

// Names the cases of a table by their `name` field.
struct CaseName {
    // A template, so one functor serves each case struct that has a `name`. GoogleTest accepts
    // only letters, digits and underscores in these names and wants them unique within a suite,
    // hence names like "remove_self".
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

// GoogleTest builds a new fixture for every test, so stage, scene and node never carry actions
// over from one test to the next. The parameterised suites below derive from it to share the same
// set-up.
class Actions : public ::testing::Test {
  protected:
    // Leaves one running scene with exactly one child. Tests that add and remove further nodes
    // rely on this when they expect a child count of 1 at the end.
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        stage.run(scene);
    }
    // One call is one frame. An interval spends its first frame on t = 0, so reaching time T with
    // frames of dt takes T / dt + 1 calls.
    void step(float dt) { stage.step(dt); }
    void steps(int n, float dt) {
        for (int i = 0; i < n; ++i) step(dt);
    }

    testkit::TestStage stage;
    Scene* scene = nullptr;  // owned by the director
    Node* node = nullptr;    // owned by the scene
};

// --- runAction: bookkeeping at once, effect at the next tick ---------------------------

struct InstantCase {
    // Doubles as the test's name and as a switch: the test body compares it with "show" to choose
    // the starting visibility.
    const char* name;
    // Takes the counter by reference because call-back cases capture it. The counter must outlive
    // the action, which holds here since the test steps the action within the counter's own scope.
    std::function<FiniteTimeAction*(int& calls)> make;
    // Asked twice, and has to answer false right after runAction and true after a single step. A
    // predicate that already holds at the start would fail the first check.
    std::function<bool(Node*, int calls)> happened;
};

class InstantActions : public Actions, public ::testing::WithParamInterface<InstantCase> {};

TEST_P(InstantActions, CountAtOnceButTakeEffectOnlyAtTheNextTick) {
    const InstantCase& c = GetParam();
    Ref<Node> keep = node;  // remove-self must not free it under the test
    int calls = 0;
    // The node must start in the opposite state or the effect could not be seen: hidden for
    // "show", visible for the rest. Building a std::string makes this a comparison of text and not
    // of pointers.
    node->setVisible(c.name != std::string("show"));
    node->runAction(c.make(calls));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_FALSE(c.happened(node, calls)) << "ran inside runAction";
    step(1.0f / 60);
    EXPECT_TRUE(c.happened(node, calls));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// In the sequence case both instants have to run within the one step the test plays, so it also
// shows that a sequence does not spend a frame per instant.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstantActions,
    ::testing::Values(InstantCase{"show", [](int&) { return Show::create(); },
                                  [](Node* n, int) { return n->isVisible(); }},
                      InstantCase{"hide", [](int&) { return Hide::create(); },
                                  [](Node* n, int) { return !n->isVisible(); }},
                      InstantCase{"call", [](int& calls) { return CallFunc::create([&calls] { ++calls; }); },
                                  [](Node*, int calls) { return calls == 1; }},
                      InstantCase{"remove_self", [](int&) { return RemoveSelf::create(); },
                                  [](Node* n, int) { return n->getParent() == nullptr; }},
                      InstantCase{"sequence_of_instants",
                                  [](int& calls) {
                                      return Sequence::create(Hide::create(),
                                                              CallFunc::create([&calls] { ++calls; }));
                                  },
                                  [](Node* n, int calls) { return calls == 1 && !n->isVisible(); }}),
    CaseName());

// A 1 s move in quarter-second frames needs five steps, not four: the first one applies t = 0 and
// leaves x at 0, and the next four add 16 each.
TEST_F(Actions, AnIntervalAppliesItsStartAtTheFirstStepAndCountsTimeFromTheNext) {
    node->runAction(MoveBy::create(1, {64, 0}));
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        step(0.25f);
        xs.push_back(node->getPositionX());
    }
    // Exact comparison is fine here, because 0.25 and 64 are powers of two and these products have
    // no rounding error in float.
    EXPECT_EQ(xs, (std::vector<float>{0, 16, 32, 48, 64}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, ZeroDurationIntervalsEndAtTheirFirstStep) {
    node->runAction(MoveBy::create(0, {10, 0}));
    // The whole sequence lasts 0 s, so one step has to pass through the delay, start the scale and
    // land it on 3. Nothing may change before that step.
    node->runAction(Sequence::create(DelayTime::create(0), ScaleTo::create(0, 3)));
    EXPECT_EQ(node->getPositionX(), 0);
    step(1.0f / 60);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getScale(), 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// --- counting -------------------------------------------------------------------------

struct CountCase {
    const char* name;
    std::function<Action*()> make;
    // With the test's 0.25 s frames this is the duration divided by 0.25, as step 0 is t = 0: a 1
    // s move ends at step 4.
    int finishingStep;  // the step (0 = first) whose update no longer sees it; -1 never
};

class ActionCounting : public Actions, public ::testing::WithParamInterface<CountCase> {};

// A probe updating after the actions records the node's count every tick.
TEST_P(ActionCounting, CountsAsOneUntilTheTickItFinishes) {
    const CountCase& c = GetParam();
    // The probe sits on the scene beside the node, so its recording does not add to the node's own
    // action count.
    Probe* probe = Probe::create();
    scene->addChild(probe);
    std::vector<std::size_t> seen;
    probe->onUpdate = [&] { seen.push_back(node->numberOfRunningActions()); };
    // Without this the probe's update would not be called and `seen` would stay empty.
    probe->scheduleUpdate();
    node->runAction(c.make());
    // Twelve steps play times 0 to 2.75 s, which goes past the end of the longest finite case, the
    // 2 s repeat.
    for (int i = 0; i < 12; ++i) step(0.25f);
    // An assertion and not an expectation, because the loop below indexes `seen` up to 11.
    ASSERT_EQ(seen.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        // For finishingStep 4, steps 0 to 3 must show 1 and steps 4 to 11 must show 0. A negative
        // value expects 1 throughout.
        const bool running = c.finishingStep < 0 || i < c.finishingStep;
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], running ? 1u : 0u) << c.name << " at step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionCounting,
    ::testing::Values(
        CountCase{"move_by",
                  [] {
                      return MoveBy::create(1, {10, 0});
                  },
                  4},
        CountCase{"sequence",
                  [] {
                      // The two 0.5 s parts make 1 s, so the step is 4. The count stays 1 because
                      // the parts do not count as actions of their own.
                      return Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, {1, 0}));
                  },
                  4},
        CountCase{"spawn",
                  [] {
                      // A spawn lasts as long as its longest part. The 0.5 s move is over at step
                      // 2, yet the count may drop only when the 1.5 s delay ends, at step 6.
                      return Spawn::create(DelayTime::create(1.5f), MoveBy::create(0.5f, {1, 0}));
                  },
                  6},
        CountCase{"repeat", [] { return Repeat::create(DelayTime::create(0.25f), 8); }, 8},
        CountCase{"repeat_forever",
                  [] {
                      // One round is 0.75 s, so the twelve steps cross three round ends, at steps
                      // 3, 6 and 9, and the count must not dip at those.
                      return RepeatForever::create(
                          Sequence::create(MoveBy::create(0.5f, {1, 0}), DelayTime::create(0.25f)));
                  },
                  -1},
        CountCase{"ease",
                  [] {
                      // The ease reshapes progress but keeps the 0.75 s of the action inside it,
                      // hence step 3.
                      return EaseIn::create(MoveBy::create(0.75f, {1, 0}), 3);
                  },
                  3}),
    CaseName());

TEST_F(Actions, TheFinalCallBackStillFindsItsOwnSequence) {
    // Starts at 99, and the pointer below at null, so that a call-back that never ran cannot pass
    // for one that saw the right values.
    std::size_t countInside = 99;
    Action* foundInside = nullptr;
    Action* seq = Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                       countInside = node->numberOfRunningActions();
                                       foundInside = node->getActionByTag(7);
                                   }));
    // The tag is on the sequence, so the lookup made inside the call-back must yield the sequence
    // and not the CallFunc that is running at that moment.
    seq->setTag(7);
    node->runAction(seq);
    // The first step is t = 0. The second reaches 0.25 s, ends the delay and fires the call-back
    // in the same frame.
    steps(2, 0.25f);
    EXPECT_EQ(countInside, 1u);
    // Compares addresses only. The sequence has finished by now, so nothing should be read through
    // `seq` here.
    EXPECT_EQ(foundInside, seq);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(Actions, TagsDefaultToMinusOneAndAnEaseOwnsItsTag) {
    MoveBy* inner = MoveBy::create(0.5f, {30, 0});
    EXPECT_EQ(inner->getTag(), -1);
    Action* ease = EaseOut::create(inner, 3);
    // Set on the wrapper alone; the inner move keeps -1. The lookup below must return the ease,
    // which is the action the node was given.
    ease->setTag(1);
    node->runAction(ease);
    // A second, untagged action that outlives the ease, so that the final count tells removal of
    // the finished one from removal of both.
    node->runAction(DelayTime::create(5));
    EXPECT_EQ(node->getActionByTag(1), ease);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    // Three steps reach 0.5 s, exactly the length of the eased move.
    steps(3, 0.25f);
    EXPECT_EQ(node->getActionByTag(1), nullptr) << "gone in the tick it finished";
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// --- stopping ---------------------------------------------------------------------------

TEST_F(Actions, StopAllActionsEmptiesTheNodeAtOnce) {
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    node->runAction(Sequence::create(DelayTime::create(0.5f), Hide::create()));
    // This is only 0.25 s into the actions, so the sequence is still in its delay and its Hide is
    // due a quarter of a second later.
    steps(2, 0.25f);
    node->stopAllActions();
    // Read with no step in between: stopping takes effect inside the call, while starting an
    // action has to wait for the next tick to show.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    const Vec2 at = node->getPosition();
    // Two more seconds, longer than what was left of the move and the delay. An action that
    // survived the stop would shift the node or hide it.
    steps(8, 0.25f);
    EXPECT_EQ(node->getPosition(), at);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, StopAllActionsFromACallBackOnAnotherNode) {
    Node* bolt = Node::create();
    scene->addChild(bolt);
    node->runAction(RepeatForever::create(MoveBy::create(1, {40, 0})));
    // The stop comes from another node's action while that node is being stepped, so the actions
    // of `node` are changed in the middle of a frame's walk over nodes.
    bolt->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { node->stopAllActions(); })));
    steps(3, 0.25f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // The test takes whatever x was reached and asks only that it stays. Whether `node` had
    // already moved in the frame of the stop depends on the order in which nodes tick, which is
    // not pinned here.
    const float x = node->getPositionX();
    steps(4, 0.25f);
    EXPECT_EQ(node->getPositionX(), x);
}

TEST_F(Actions, StopAllActionsOnTheSteppingNodeLetsTheStepFinish) {
    int after = 0;
    node->runAction(MoveBy::create(2, {100, 0}));
    // The second step reaches 0.25 s, ends the delay and calls stopAllActions on the very node
    // being stepped. The step still runs the next instant, so `after` becomes 1, and the last move
    // is reached with no time left over, so y stays 0.
    node->runAction(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([this] { node->stopAllActions(); }),
                          CallFunc::create([&] { ++after; }), MoveBy::create(1, {0, 50})}));
    steps(2, 0.25f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(after, 1) << "an instant the step passed over was skipped";
    // A full second more, enough for the 50-unit move to show in y if the sequence had gone on
    // past the frame it was stopped in.
    steps(4, 0.25f);
    EXPECT_EQ(node->getPositionY(), 0);
}

// A call-back stops actions that the node started before it; the node's next action
// must keep pace with a twin node that runs only that action.
struct EarlierStopCase {
    const char* name;
    int earlier;         // actions started before the stopping one
    // Separates two ways for the list to change during the walk: the earlier actions leave it
    // alone, or the stopping sequence leaves it as well in the same step.
    bool stopperGoesOn;  // the stopping sequence still runs after its call-back
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a parameter would be printed as raw bytes.
void PrintTo(const EarlierStopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopEarlier : public Actions, public ::testing::WithParamInterface<EarlierStopCase> {};

// Both nodes run the same move from the same frame. If a removal made the walk over the node's
// actions skip an entry, this node would fall behind its twin by one frame, which is 120 / 60 = 2
// units.
TEST_P(StopEarlier, TheNextActionSkipsNoTick) {
    const EarlierStopCase& c = GetParam();
    Node* twin = Node::create();
    scene->addChild(twin);
    std::vector<Action*> spins;
    for (int i = 0; i < c.earlier; ++i)
        spins.push_back(node->runAction(RepeatForever::create(RotateBy::create(1, 90))));
    // Stops the earlier actions one at a time by pointer, not with stopAllActions, because the
    // move started after them has to live on.
    auto* stopAll = CallFunc::create([&] {
        for (Action* a : spins) node->stopAction(a);
    });
    // Only the chosen branch is evaluated, so `stopAll` goes into a single sequence. The longer
    // form adds a 1 s delay that keeps the stopper running after its call-back.
    node->runAction(c.stopperGoesOn
                        ? Sequence::create({DelayTime::create(0.25f), stopAll, DelayTime::create(1)})
                        : Sequence::create(DelayTime::create(0.25f), stopAll));
    // Started last on purpose: it comes after the entries that disappear, which is where a shifted
    // index would do its damage.
    node->runAction(MoveBy::create(1, {120, 0}));
    twin->runAction(MoveBy::create(1, {120, 0}));
    // One frame for t = 0, sixty for the move and a few to spare, so the check after the loop sees
    // the landed position.
    for (int frame = 1; frame <= 70; ++frame) {
        step(1.0f / 60);
        // Exact equality works because both moves go through the same float arithmetic in the same
        // frames. The assertion stops at the first frame that differs, which names the tick that
        // was lost.
        ASSERT_EQ(node->getPositionX(), twin->getPositionX()) << c.name << ", frame " << frame;
    }
    EXPECT_EQ(node->getPositionX(), 120);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopEarlier,
                         ::testing::Values(EarlierStopCase{"one_earlier_stopper_ends", 1, false},
                                           EarlierStopCase{"one_earlier_stopper_goes_on", 1, true},
                                           EarlierStopCase{"two_earlier_stopper_ends", 2, false},
                                           EarlierStopCase{"two_earlier_stopper_goes_on", 2, true}),
                         CaseName());

TEST_F(Actions, AnActionAddedDuringAStepStartsAtTheNextTick) {
    node->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([this] {
                                         // Runs in the second step, at 0.25 s. The new move must
                                         // not be ticked in that same frame, or it would be one
                                         // frame ahead of a move started from outside.
                                         node->runAction(MoveBy::create(0.5f, {8, 0}));
                                     })));
    steps(2, 0.25f);
    // The sequence has finished in the step that added the move, so the 1 counts the new move
    // alone.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(node->getPositionX(), 0);
    step(0.25f);  // its first step: t = 0
    EXPECT_EQ(node->getPositionX(), 0);
    step(0.25f);
    // Its second step puts it 0.25 s into 0.5 s, half of the 8 units.
    EXPECT_EQ(node->getPositionX(), 4);
}

// --- relative actions stack ---------------------------------------------------------------

struct StackCase {
    const char* name;
    std::function<void(Node*)> start;
    // May be null for cases with no outside change. Step i is played at i * 0.25 s into the
    // actions started by `start`.
    std::function<void(Node*, int step)> duringStep;  // after each step
    Vec2 position;
    float rotation;
};

class StackingActions : public Actions, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackingActions, KeepOutsideChangesAndAddUp) {
    const StackCase& c = GetParam();
    c.start(node);
    // Ten steps reach 2.25 s, longer than each case runs, so the values below are final. A
    // tolerance is used because the results are sums of many small float changes.
    for (int i = 0; i < 10; ++i) {
        step(0.25f);
        if (c.duringStep) c.duringStep(node, i);
    }
    EXPECT_NEAR(node->getPositionX(), c.position.x, 1e-3) << c.name;
    EXPECT_NEAR(node->getPositionY(), c.position.y, 1e-3) << c.name;
    EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, StackingActions,
                         ::testing::Values(StackCase{"outside_x_change_kept",
                                                     [](Node* n) {
                                                         n->runAction(MoveBy::create(1, {100, 0}));
                                                     },
                                                     [](Node* n, int i) {
                                                         // Step 2 is the halfway point, x = 50. The jump of
                                                         // 1000 must survive, giving 1100; a move that wrote
                                                         // start plus progress would pull the node back to
                                                         // 100.
                                                         if (i == 2)
                                                             n->setPositionX(n->getPositionX() + 1000);
                                                     },
                                                     {1100, 0},
                                                     0},
                                           StackCase{"two_move_bys_add_up",
                                                     [](Node* n) {
                                                         n->runAction(MoveBy::create(1, {100, 0}));
                                                         // Both run at once and each adds only its own share:
                                                         // 100 - 30 = 70 in x, and -40 in y from the shorter
                                                         // one.
                                                         n->runAction(MoveBy::create(0.5f, {-30, -40}));
                                                     },
                                                     nullptr,
                                                     {70, -40},
                                                     0},
                                           StackCase{"a_new_push_every_frame",
                                                     [](Node* n) {
                                                         n->runAction(MoveBy::create(0.5f, {40, 0}));
                                                     },
                                                     [](Node* n, int i) {
                                                         // One push at the start and one more after each of
                                                         // steps 0, 1 and 2 make four overlapping moves: 4 *
                                                         // 40 = 160. The last first ticks at step 3 and ends
                                                         // at step 5.
                                                         if (i < 3)
                                                             n->runAction(MoveBy::create(0.5f, {40, 0}));
                                                     },
                                                     {160, 0},
                                                     0},
                                           StackCase{"move_by_and_its_reverse",
                                                     [](Node* n) {
                                                         // The reverse is an action of its own, run after `m`
                                                         // in the same sequence, and takes back 25 and 10 to
                                                         // end at the origin.
                                                         MoveBy* m = MoveBy::create(1, {25, 10});
                                                         n->runAction(Sequence::create(m, m->reverse()));
                                                     },
                                                     nullptr,
                                                     {0, 0},
                                                     0},
                                           StackCase{"rotate_bys_add_up_with_outside_turns",
                                                     [](Node* n) {
                                                         n->runAction(RotateBy::create(1, 420));
                                                         n->runAction(RotateBy::create(0.5f, -60));
                                                     },
                                                     [](Node* n, int i) {
                                                         // The result is 420 - 60 + 5 = 365. Relative turns
                                                         // therefore do not wrap at 360.
                                                         if (i == 1) n->setRotation(n->getRotation() + 5);
                                                     },
                                                     {0, 0},
                                                     365},
                                           StackCase{"jump_by_keeps_outside_changes",
                                                     [](Node* n) {
                                                         n->runAction(JumpBy::create(1, {380, 0}, 160, 1));
                                                     },
                                                     [](Node* n, int i) {
                                                         // Applied at the top of the hop, halfway through.
                                                         // The hop itself comes back to the height it left,
                                                         // so what remains at the end is the -50 from
                                                         // outside.
                                                         if (i == 2) n->setPositionY(n->getPositionY() - 50);
                                                     },
                                                     {380, -50},
                                                     0}),
                         CaseName());

// --- "to" actions and eases land exactly ---------------------------------------------------

struct LandingCase {
    const char* name;
    std::function<void(Node*)> prepare;
    // Returns an ActionInterval and not a plain Action because the test needs getDuration to know
    // how many frames to play.
    std::function<ActionInterval*()> make;
    // Compares with == and no tolerance: the action has to set its target at the end, not arrive
    // near it by interpolation.
    std::function<bool(Node*)> landed;
};

class Landing : public Actions, public ::testing::WithParamInterface<LandingCase> {};

// 1/60 s frames never add up to these durations exactly.
TEST_P(Landing, SetsTheTargetValueItself) {
    const LandingCase& c = GetParam();
    if (c.prepare) c.prepare(node);
    ActionInterval* action = c.make();
    node->runAction(action);
    // The cast may cut off a frame and the first frame counts no time, hence the + 2. For 0.5 s
    // that is 30 + 2 = 32 frames.
    const int frames = static_cast<int>(action->getDuration() * 60) + 2;
    // Leaves the loop as soon as the node is idle. An action that runs late hits the frame limit
    // and is caught by the count below.
    for (int i = 0; i < frames && node->numberOfRunningActions() > 0; ++i) step(1.0f / 60);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_TRUE(c.landed(node)) << c.name;
}

// The same constant goes into the action and into the check, which is what lets the comparison be
// exact.
const Vec2 kFloor{412.37f, 187.11f};

// The rotate case turns from 350 forward through 360, as 30 degrees is the shorter way, yet must
// end on 20 and not on 370. The ease cases check that the curve leaves the last value untouched,
// also for the back eases, which overshoot on their way.
INSTANTIATE_TEST_SUITE_P(
    Cases, Landing,
    ::testing::Values(LandingCase{"move_to", nullptr, [] { return MoveTo::create(0.8f, kFloor); },
                                  [](Node* n) { return n->getPosition() == kFloor; }},
                      LandingCase{"scale_to_small", nullptr, [] { return ScaleTo::create(0.35f, 0.16f); },
                                  [](Node* n) { return n->getScaleX() == 0.16f && n->getScaleY() == 0.16f; }},
                      LandingCase{"scale_to_one_from_two", [](Node* n) { n->setScale(2); },
                                  [] { return ScaleTo::create(0.3f, 1); },
                                  [](Node* n) { return n->getScaleX() == 1 && n->getScaleY() == 1; }},
                      LandingCase{"scale_to_x_and_y", nullptr,
                                  [] { return ScaleTo::create(0.7f, 1.3f, 0.7f); },
                                  [](Node* n) { return n->getScaleX() == 1.3f && n->getScaleY() == 0.7f; }},
                      LandingCase{"rotate_to_across_zero", [](Node* n) { n->setRotation(350); },
                                  [] { return RotateTo::create(0.3f, 20); },
                                  [](Node* n) { return n->getRotation() == 20; }},
                      LandingCase{"ease_in_move_to", nullptr,
                                  [] { return EaseIn::create(MoveTo::create(0.8f, kFloor), 3); },
                                  [](Node* n) { return n->getPosition() == kFloor; }},
                      LandingCase{"ease_out_move_to", nullptr,
                                  [] { return EaseOut::create(MoveTo::create(0.5f, kFloor), 6); },
                                  [](Node* n) { return n->getPosition() == kFloor; }},
                      LandingCase{"ease_back_in_move_to", nullptr,
                                  [] { return EaseBackIn::create(MoveTo::create(0.2f, kFloor)); },
                                  [](Node* n) { return n->getPosition() == kFloor; }},
                      LandingCase{"ease_back_out_move_to", nullptr,
                                  [] { return EaseBackOut::create(MoveTo::create(0.8f, kFloor)); },
                                  [](Node* n) { return n->getPosition() == kFloor; }},
                      LandingCase{"fade_in", [](Node* n) { n->setOpacity(40); },
                                  [] { return FadeIn::create(1); },
                                  [](Node* n) { return n->getOpacity() == 255; }},
                      LandingCase{"fade_out", nullptr, [] { return FadeOut::create(0.5f); },
                                  [](Node* n) { return n->getOpacity() == 0; }}),
    CaseName());

// --- actions end in the frame a timer of the same length fires ----------------------------

struct TimerRaceCase {
    const char* name;
    std::function<FiniteTimeAction*(int& calls)> make;
    // Has to equal the total length of what `make` builds, since it is also the delay given to the
    // timer.
    float seconds;
    std::function<bool(Node*, int calls)> finished;  // what the player sees at the end
};

void PrintTo(const TimerRaceCase& c, std::ostream* os) {
    *os << c.name;
}

class EndsWithItsTimer : public Actions, public ::testing::WithParamInterface<TimerRaceCase> {};

// 1/60 s frames summed in float fall short of these lengths; the scheduler's timers
// still fire in the frame the time gets there, and an action of the same length
// must end in that frame, landed, not one frame later.
TEST_P(EndsWithItsTimer, EndsInTheFrameTheTimerFires) {
    const TimerRaceCase& c = GetParam();
    int calls = 0;
    node->runAction(c.make(calls));
    int frame = 0;
    // -1 stands for "not seen yet" here and in endFrame, so a timer that never fires cannot match
    // the expected frame.
    int timerFrame = -1;
    int endFrame = -1;
    bool finishedWhenTheTimerFired = false;
    // The call-back captures the test's locals by reference. It checks the count itself, so the
    // action must already have ended and landed when the timer runs, not merely at some later
    // point of that frame.
    node->scheduleOnce(
        [&](float) {
            timerFrame = frame;
            finishedWhenTheTimerFired = node->numberOfRunningActions() == 0 && c.finished(node, calls);
        },
        "race", c.seconds);
    // 0.8 s gives 48 + 1 = 49, and 3 s gives 181. Rounding is needed because the float product may
    // lie slightly below the whole number, which a cast would cut to 47.
    const int expected = static_cast<int>(std::lround(c.seconds * 60)) + 1;  // the first frame starts both
    // Reuses the outer `frame` and does not declare a new one, because the timer's call-back reads
    // it. The five extra frames let a late end be reported with its frame number.
    for (frame = 1; frame <= expected + 5; ++frame) {
        step(1.0f / 60);
        if (endFrame < 0 && node->numberOfRunningActions() == 0) endFrame = frame;
    }
    EXPECT_EQ(timerFrame, expected) << c.name;
    EXPECT_EQ(endFrame, timerFrame) << c.name;
    EXPECT_TRUE(finishedWhenTheTimerFired) << c.name;
}

const Vec2 kGoal{412.37f, 187.11f};

// Composite cases share out the same 0.8 s: two moves of 0.4 s, or four rounds of 0.2 s. The
// repeat has to have made exactly 4 calls when the timer fires, so the end of the last round must
// not slip to the following frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndsWithItsTimer,
    ::testing::Values(
        TimerRaceCase{"move_to", [](int&) { return MoveTo::create(0.8f, kGoal); }, 0.8f,
                      [](Node* n, int) { return n->getPosition() == kGoal; }},
        TimerRaceCase{"ease_in_move_to", [](int&) { return EaseIn::create(MoveTo::create(0.8f, kGoal), 3); },
                      0.8f, [](Node* n, int) { return n->getPosition() == kGoal; }},
        TimerRaceCase{
            "two_halves_in_a_sequence",
            [](int&) {
                return Sequence::create(MoveTo::create(0.4f, {100, 0}), MoveTo::create(0.4f, kGoal));
            },
            0.8f, [](Node* n, int) { return n->getPosition() == kGoal; }},
        TimerRaceCase{"call_back_after_a_delay",
                      [](int& calls) {
                          return Sequence::create(DelayTime::create(0.8f),
                                                  CallFunc::create([&calls] { ++calls; }));
                      },
                      0.8f, [](Node*, int calls) { return calls == 1; }},
        TimerRaceCase{"four_rounds_of_a_repeat",
                      [](int& calls) {
                          return Repeat::create(Sequence::create(ScaleTo::create(0.2f, 1.1f),
                                                                 CallFunc::create([&calls] { ++calls; })),
                                                4);
                      },
                      0.8f, [](Node* n, int calls) { return calls == 4 && n->getScaleX() == 1.1f; }},
        TimerRaceCase{"fade_out_over_three_seconds", [](int&) { return FadeOut::create(3.0f); }, 3.0f,
                      [](Node* n, int) { return n->getOpacity() == 0; }}),
    CaseName());

// Round after round: a clock that drifts falls a frame behind a few rounds in.
TEST_F(Actions, RepeatForeverEndsEachRoundWithARepeatingTimer) {
    int rounds = 0;
    std::vector<int> roundAtTimer;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.8f), CallFunc::create([&] { ++rounds; }))));
    // Same period as one round. Each beat notes how many rounds were complete, so a round that
    // ends one frame late shows up as a number one too low.
    node->schedule([&](float) { roundAtTimer.push_back(rounds); }, "beat", 0.8f);
    // Thirty periods of 0.8 s, plus 1/60 s for the first frame, which starts both clocks without
    // counting time.
    stage.runFor(0.8f * 30 + 1.0f / 60);
    std::vector<int> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back(i);
    EXPECT_EQ(roundAtTimer, expected);
}

struct TurnCase {
    // `halfway` is the rotation in the middle of the turn and may lie outside 0 to 360. `to` is
    // compared exactly at the end.
    float from, to, halfway;
};

class RotateToShortestWay : public Actions, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateToShortestWay, TurnsLessThanHalfACircle) {
    const TurnCase& c = GetParam();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1, c.to));
    // Three steps are 0.5 s into the 1 s turn, and the two after them complete it.
    steps(3, 0.25f);
    EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3) << c.from << " -> " << c.to;
    steps(2, 0.25f);
    EXPECT_EQ(node->getRotation(), c.to);
}

// From 350 to 20 the way is +30, so halfway is 365. From 0 to 270 it is -90, so halfway is -45.
// From 1800, five whole turns, to 5 it is +5, so halfway is 1802.5, and the end is 5 and not 1805.
INSTANTIATE_TEST_SUITE_P(Cases, RotateToShortestWay,
                         ::testing::Values(TurnCase{350, 20, 365}, TurnCase{10, 350, 0},
                                           TurnCase{0, 270, -45}, TurnCase{1800, 5, 1802.5f},
                                           TurnCase{-5, 5, 0}, TurnCase{20, 0, 10}));

// --- values along the way ---------------------------------------------------------------

struct MidwayCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<Action*()> make;
    float at;  // seconds into the action, whole 1/8 s frames
    std::function<bool(Node*)> check;
};

class Midway : public Actions, public ::testing::WithParamInterface<MidwayCase> {};

TEST_P(Midway, ShowsTheDefinedValue) {
    const MidwayCase& c = GetParam();
    if (c.prepare) c.prepare(node);
    node->runAction(c.make());
    // Plays t = 0 first, so that `at` counts from the start of the action. With `at` = 0 the check
    // sees the starting value alone.
    step(0.125f);
    stage.runFor(c.at, 0.125f);
    EXPECT_TRUE(c.check(node)) << c.name << ": opacity " << int(node->getOpacity()) << ", position ("
                               << node->getPositionX() << ", " << node->getPositionY() << ")";
}

// A fade in starts from 0 whatever the opacity was, so 200 must be gone at once. Halfway it shows
// 255 * 0.5 = 127.5, rounded to 128, and a fade out after a quarter shows 255 * 0.75 = 191.25,
// rounded to 191.
INSTANTIATE_TEST_SUITE_P(
    Cases, Midway,
    ::testing::Values(MidwayCase{"fade_in_starts_from_nothing", [](Node* n) { n->setOpacity(200); },
                                 [] { return FadeIn::create(1); }, 0,
                                 [](Node* n) { return n->getOpacity() == 0; }},
                      MidwayCase{"fade_in_halfway", nullptr, [] { return FadeIn::create(1); }, 0.5f,
                                 [](Node* n) { return n->getOpacity() == 128; }},
                      MidwayCase{"fade_out_quarter", nullptr, [] { return FadeOut::create(1); }, 0.25f,
                                 [](Node* n) { return n->getOpacity() == 191; }},
                      MidwayCase{"jump_top_of_the_hop", nullptr,
                                 [] {
                                     // One hop has its top in the middle: half of 380 is 190 in x,
                                     // and y is the full height of 160.
                                     return JumpBy::create(1, {380, 0}, 160, 1);
                                 },
                                 0.5f,
                                 [](Node* n) {
                                     return std::abs(n->getPositionX() - 190) < 1e-3f &&
                                            std::abs(n->getPositionY() - 160) < 1e-3f;
                                 }},
                      MidwayCase{"two_hops_land_halfway", nullptr,
                                 [] {
                                     // Two hops in 1 s touch down at 0.5 s, so the height of 50
                                     // adds nothing there and only half of the way shows: 50 in x
                                     // and 20 in y.
                                     return JumpBy::create(1, {100, 40}, 50, 2);
                                 },
                                 0.5f,
                                 [](Node* n) {
                                     return std::abs(n->getPositionX() - 50) < 1e-3f &&
                                            std::abs(n->getPositionY() - 20) < 1e-3f;
                                 }},
                      MidwayCase{"second_hop_top", nullptr,
                                 [] {
                                     // The second hop spans 0.5 s to 1 s, so its top is at 0.75 s,
                                     // and with no rise along the way y equals the height.
                                     return JumpBy::create(1, {100, 0}, 50, 2);
                                 },
                                 0.75f, [](Node* n) { return std::abs(n->getPositionY() - 50) < 1e-3f; }}),
    CaseName());

// Two blinks over 1 s: each slice starts toggled and ends as it began.
TEST_F(Actions, BlinkTogglesEachSliceAndRestoresTheStartingVisibility) {
    // Both passes use the same node, so the second relies on the first having ended, which the
    // count at the end of each pass confirms.
    for (const bool startVisible : {true, false}) {
        node->setVisible(startVisible);
        node->runAction(Blink::create(1, 2));
        std::string seen;
        // The steps play times 0 to 1.125 s. Each slice is 0.5 s, toggled for its first 0.25 s:
        // two samples 't', two 's', the same again, then 's' at the end and 's' in the idle step
        // after it.
        for (int i = 0; i < 10; ++i) {
            step(0.125f);
            // Recorded relative to the starting state, so one expected string serves both passes.
            seen += node->isVisible() == startVisible ? 's' : 't';  // as it started, or toggled
        }
        EXPECT_EQ(seen, "ttssttssss") << (startVisible ? "visible" : "hidden") << " at the start";
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

// --- leftover time flows on --------------------------------------------------------------

TEST_F(Actions, ASequenceHandsLeftoverTimeToTheNextActionInTheSameStep) {
    node->runAction(Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})));
    step(0.3f);  // t = 0
    step(0.3f);
    // 0.3 s of the 0.5 s move is 60 percent of 100.
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    step(0.3f);  // 0.6 s: the first move is over and the second has run 0.1 s
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // The second move has had the leftover 0.1 s of its 0.5 s, a fifth of 100. If the leftover
    // were dropped, y would still be 0 here.
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
}

TEST_F(Actions, RepeatForeverRestartsWithTheLeftoverTime) {
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
    step(0.3f);
    for (int i = 1; i <= 10; ++i) {
        step(0.3f);
        // The move makes 20 units per second, so x must be 6 after one step and 12 after two. The
        // second step ends a round at 10 and has 0.1 s left, worth 2 more; losing that at each
        // round end would show as a growing lag.
        EXPECT_NEAR(node->getPositionX(), 20 * 0.3f * static_cast<float>(i), 1e-3)
            << "after " << i << " steps";
    }
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(Actions, ALongStepRunsEveryInstantItPassesOver) {
    std::vector<int> calls;
    int round = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { calls.push_back(++round); }))));
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { calls.push_back(-1); })), 2));
    // Gets t = 0 out of the way, so that the whole of the next step counts as time for both
    // actions.
    step(1.0f / 60);
    step(1.0f);
    // One second holds four rounds of 0.25 s, each with its own call, while the Repeat stops at
    // its two. The order shows that the first action uses up the entire step before the second is
    // ticked, with no interleaving.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4, -1, -1}));
}

struct TotalCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    // The expected total, worked out by hand for each case and checked against getDuration as well
    // as against the moment the call-back fires.
    float seconds;
};

class SequenceTotals : public Actions, public ::testing::WithParamInterface<TotalCase> {};

// A call-back after the action fires in the frame its total is reached.
TEST_P(SequenceTotals, TheCallBackAfterItFiresOnTime) {
    const TotalCase& c = GetParam();
    FiniteTimeAction* body = c.make();
    EXPECT_NEAR(body->getDuration(), c.seconds, 1e-4) << c.name;
    Director& d = Director::shared();
    std::vector<double> fired;
    // The body is followed by the recorder in one sequence, so the time noted is that of the frame
    // in which the body's total was used up.
    node->runAction(Sequence::create(body, CallFunc::create([&] { fired.push_back(d.gameTime()); })));
    const float dt = 1.0f / 60;
    step(dt);
    // Read after the first step, because that step only applies t = 0 and the body's time runs
    // from here.
    const double start = d.gameTime();
    // The half second beyond the total makes a late call-back or a second one visible.
    stage.runFor(c.seconds + 0.5f, dt);
    ASSERT_EQ(fired.size(), 1u) << c.name;
    // The call may not come before the total is reached, and the next check allows less than one
    // frame of delay after it. The 1e-3 absorbs float rounding.
    EXPECT_GE(fired[0] - start, c.seconds - 1e-3) << c.name;
    EXPECT_LT(fired[0] - start, c.seconds + dt + 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceTotals,
    ::testing::Values(
        TotalCase{"show_takes_no_time",
                  [] {
                      // Instants add nothing: 0.5 + 0 + 0.5 + 4 * (0.2 + 0.2) + 0 + 0.3 = 2.9.
                      return Sequence::create({DelayTime::create(0.5f), Show::create(), FadeIn::create(0.5f),
                                               Repeat::create(Sequence::create(ScaleTo::create(0.2f, 1.02f),
                                                                               ScaleTo::create(0.2f, 0.98f)),
                                                              4),
                                               Hide::create(), FadeOut::create(0.3f)});
                  },
                  2.9f},
        TotalCase{"title_card_pulses",
                  [] {
                      // Four rounds of 0.8 + 0.8 make 6.4.
                      return Repeat::create(
                          Sequence::create(ScaleTo::create(0.8f, 1.1f), ScaleTo::create(0.8f, 1.0f)), 4);
                  },
                  6.4f},
        TotalCase{"spawn_lasts_its_longest",
                  [] {
                      // The parts run side by side, so the total is the largest of 1, 5 and 5, not
                      // their sum.
                      return Spawn::create(DelayTime::create(1), MoveBy::create(5, {600, 0}),
                                           RotateBy::create(5, 1440));
                  },
                  5.0f},
        TotalCase{"delay_then_spawn",
                  [] {
                      // The delay of 0.6 is followed by the longer part of the spawn, 2.1, not by
                      // the 1 s move.
                      return Sequence::create(
                          DelayTime::create(0.6f),
                          Spawn::create(MoveBy::create(1, {-30, 0}), DelayTime::create(2.1f)));
                  },
                  2.7f},
        TotalCase{"tile_shuffle_after_a_pause",
                  [] {
                      return Sequence::create(DelayTime::create(0.3f), ShuffleTiles::create(2, {30, 15}, 16));
                  },
                  2.3f}),
    CaseName());

// --- removing the target from inside its own actions ------------------------------------------

TEST_F(Actions, InstantsAfterARemoveSelfInTheSameStepStillRun) {
    bool thundering = true;
    Node* bolt = Node::create();
    scene->addChild(bolt);
    // The node leaves the scene in the second step, with two instants still to run in that step.
    // Show then acts on the removed node, so the node has to stay alive until the step is over.
    bolt->runAction(Sequence::create({DelayTime::create(0.25f), RemoveSelf::create(),
                                      CallFunc::create([&] { thundering = false; }), Show::create()}));
    steps(2, 0.25f);
    EXPECT_FALSE(thundering);
    // The one child left is the fixture's own node.
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "the bolt is still on the scene";
}

TEST_F(Actions, AFinalCallBackMayRemoveItsNodeAndItsParent) {
    Node* card = Node::create();
    Node* label = Node::create();
    card->addChild(label);
    scene->addChild(card);
    // CallFuncN hands over the node that runs the action. `card` is captured as a bare pointer,
    // which is valid because the scene still holds the card when this runs. The label goes first,
    // since it can be reached through `self` only while something keeps it. The empty call-back
    // behind it makes the sequence advance once more after both nodes are off the scene.
    label->runAction(Sequence::create(FadeIn::create(0.25f), CallFuncN::create([card](Node* self) {
                                          self->removeFromParent();
                                          card->removeFromParent();
                                      }),
                                      CallFunc::create([] {})));
    // Gives the card a running action too, so it is removed while its own actions are live and not
    // just those of its child.
    card->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    steps(4, 0.25f);  // freed during these frames; ASan reports any late use
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
