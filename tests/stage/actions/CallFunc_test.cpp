// Call-back actions: their arguments, virtual dispatch through a base-class member,
// and how long they keep their object alive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/actions/Actions.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// The game's base scene layer builds its end-of-level call-backs from base members
// that levels override.
class BaseLevel : public Node {
  public:
    // Each call-back appends one line, so a test can compare order, arguments and the chosen
    // override in one go.
    std::vector<std::string> calls;
    // The override in ThunderLevel writes a different prefix, so the recorded line tells which
    // body ran.
    virtual void gameOver(Node* node, void* data) {
        calls.push_back("base gameOver");
        (void)node;
        (void)data;
    }
    // Takes its data as const char* where gameOver takes void*, so CallFuncND has to accept
    // members with either kind of pointer. The null check is needed because a std::string can't be
    // built from a null pointer.
    void gameWin(Node* node, const char* text) {
        calls.push_back(std::string("gameWin ") + (text ? text : "null") + (node ? " with node" : ""));
    }
    void stoneOnFloor() { calls.push_back("stoneOnFloor"); }
    void removeMessage(Node* node) { calls.push_back(node ? "removeMessage with node" : "removeMessage"); }
    void playEffect(Object* name) { calls.push_back(name ? "playEffect object" : "playEffect null"); }
};

// Overrides gameOver alone. The other call-backs are reached through the base class on the same
// object.
class ThunderLevel : public BaseLevel {
  public:
    static ThunderLevel* create() { return makeAutoreleased<ThunderLevel>(); }
    // The data is read as text without a check, so a caller must pass null or a zero-terminated
    // string.
    void gameOver(Node* node, void* data) override {
        calls.push_back(std::string("level gameOver ") + (data ? static_cast<const char*>(data) : "null") +
                        (node ? " with node" : ""));
    }
};

// The scene owns the level and the level owns the car. Actions run on the car but call the level,
// so the node a call-back receives is a different object from the one it is called on.
class CallBacks : public ::testing::Test {
  protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        level = ThunderLevel::create();
        car = Node::create();
        scene->addChild(level);
        level->addChild(car);
        stage.run(scene);
    }
    // One step is enough for actions without a duration, even for a whole sequence of them.
    void runAndStep(Action* action) {
        car->runAction(action);
        stage.step(1.0f / 60);
    }

    testkit::TestStage stage;
    ThunderLevel* level = nullptr;  // owned by the scene
    Node* car = nullptr;            // owned by the level
};

TEST_F(CallBacks, EachVariantGetsItsArguments) {
    // Six instant actions in one sequence finish within a single step, in list order. The null
    // variants show that a missing argument still leads to a call.
    runAndStep(Sequence::create({CallFunc::create(level, &BaseLevel::stoneOnFloor),
                                 CallFuncN::create(level, &BaseLevel::removeMessage),
                                 CallFuncND::create(level, &BaseLevel::gameWin, "perfect"),
                                 CallFuncND::create(level, &BaseLevel::gameWin, nullptr),
                                 CallFuncO::create(level, &BaseLevel::playEffect, Node::create()),
                                 CallFuncO::create(level, &BaseLevel::playEffect, nullptr)}));
    EXPECT_EQ(level->calls, (std::vector<std::string>{"stoneOnFloor", "removeMessage with node",
                                                      "gameWin perfect with node", "gameWin null with node",
                                                      "playEffect object", "playEffect null"}));
}

TEST_F(CallBacks, ABaseClassMemberDispatchesVirtually) {
    // A writable array, because gameOver takes void* and a string literal doesn't convert to that.
    // Being static, it outlives the actions that point to it.
    static char text[] = "crash";
    // A pointer to a virtual member is resolved by the object's real type when it is called, so
    // naming BaseLevel still reaches ThunderLevel's override.
    runAndStep(CallFuncND::create(level, &BaseLevel::gameOver, nullptr));
    runAndStep(CallFuncND::create(level, &BaseLevel::gameOver, text));
    EXPECT_EQ(level->calls,
              (std::vector<std::string>{"level gameOver null with node", "level gameOver crash with node"}));
}

TEST_F(CallBacks, FunctionVariantsGetTheNodeAndTheirArguments) {
    Node* seenN = nullptr;
    Node* seenND = nullptr;
    void* seenData = nullptr;
    Object* seenObject = nullptr;
    int plain = 0;
    int data = 0;
    Node* boxed = Node::create();
    // The lambdas write to locals by reference, which works because the actions run inside this
    // call, while those locals still exist.
    runAndStep(
        Spawn::create({CallFunc::create([&] { ++plain; }), CallFuncN::create([&](Node* n) { seenN = n; }),
                       CallFuncND::create(
                           [&](Node* n, void* d) {
                               seenND = n;
                               seenData = d;
                           },
                           &data),
                       CallFuncO::create([&](Object* o) { seenObject = o; }, boxed)}));
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seenN, car);
    EXPECT_EQ(seenND, car);
    EXPECT_EQ(seenData, &data);
    EXPECT_EQ(seenObject, boxed);
}

// A call-back lets go of what it holds when it stops, even while the action itself
// is still held somewhere.
struct HoldCase {
    const char* name;
    bool stopEarly;  // stopped before it ran
};

// Adds the parameter to the existing fixture, so the same scene, level and car are set up for both
// cases.
class CallBackHolds : public CallBacks, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(CallBackHolds, LetsGoOfItsObjectsWhenItStops) {
    const HoldCase& c = GetParam();
    Ref<Node> argument = Node::create();
    stage.step(1.0f / 60);  // drain the pool: only Refs count from here
    // The counts are taken after the drain. A reference still pending in the pool would be
    // released by a later step and shift the comparison.
    const auto levelRefs = level->retainCount();
    const auto argumentRefs = argument->retainCount();
    // Held here too, as code that keeps an action to run it again would.
    Ref<Action> kept =
        Sequence::create(DelayTime::create(0.5f), CallFuncO::create(level, &BaseLevel::playEffect, argument));
    car->runAction(kept);
    stage.step(1.0f / 60);
    // The 0.5 s delay is still running, so the call-back hasn't been called, yet it already holds
    // one reference to its target and one to its argument.
    EXPECT_EQ(level->retainCount(), levelRefs + 1);
    EXPECT_EQ(argument->retainCount(), argumentRefs + 1);
    // Both ways out are covered: stopped during the delay with no call made, or run past 0.5 s
    // with one call.
    if (c.stopEarly)
        car->stopAllActions();
    else
        stage.runFor(1);
    EXPECT_EQ(level->retainCount(), levelRefs) << c.name;
    EXPECT_EQ(argument->retainCount(), argumentRefs) << c.name;
    EXPECT_EQ(level->calls.size(), c.stopEarly ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CallBackHolds,
                         ::testing::Values(HoldCase{"finished", false}, HoldCase{"stopped", true}),
                         [](const ::testing::TestParamInfo<HoldCase>& p) {
                             return std::string(p.param.name);
                         });

// A child's endless call-back holding its own parent is no cycle once the scene goes.
TEST_F(CallBacks, AnEndlessCallBackOnAChildLetsGoOfItsParentAtCleanUp) {
    // The level owns the car, the car runs the action and the action holds the level. That ring
    // stays closed until clean-up stops the action.
    car->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create(level, &BaseLevel::stoneOnFloor))));
    stage.runFor(1);
    // A lower bound, since the first step only starts the clock and the fourth call, due at 1 s,
    // may fall outside the run.
    EXPECT_GE(level->calls.size(), 3u);
    // Keeps the level alive after its removal, so that its count can still be read.
    Ref<ThunderLevel> watch = level;
    const auto held = watch->retainCount();
    level->removeFromParent();
    EXPECT_EQ(watch->retainCount(), held - 2) << "the scene's and the call-back's references are gone";
}

// Repeated rounds call again: finishing a round does not let go of the object.
TEST_F(CallBacks, RepeatedCallBacksCallEveryRound) {
    // Three rounds of 0.25 s end at 0.75 s. The rest of the second shows that no fourth call
    // follows.
    car->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create(level, &BaseLevel::stoneOnFloor)), 3));
    stage.runFor(1);
    EXPECT_EQ(level->calls.size(), 3u);
}

}  // namespace
