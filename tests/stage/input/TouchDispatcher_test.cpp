// Touch dispatch through the director's dispatcher, with recording layers on a
// running scene: who is asked first, who claims, who swallows, what multi-touch
// handlers see, and what changes while an event is being delivered.
#include "stage/input/TouchDispatcher.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RunningSceneTest.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"

namespace {

using namespace stage;

using Log = std::vector<std::string>;

// Joins the ids in list order, without sorting: fingers 2, 1 and 3 give "2,1,3". Tests rely on
// this to check the order of arrival.
std::string ids(const TouchList& touches) {
    std::string s;
    for (const Touch* t : touches) s += (s.empty() ? "" : ",") + std::to_string(t->getId());
    return s;
}

// A layer that writes every touch call into a shared log ("name phase ids").
class Probe : public Layer {
  public:
    // claims matters to single-touch probes only, since the multi-touch calls return nothing. That
    // is why it has a default.
    static Probe* create(std::string name, Log* log, bool claims = true) {
        return makeAutoreleased<Probe>(std::move(name), log, claims);
    }
    bool init(std::string name, Log* log, bool claims) {
        name_ = std::move(name);
        log_ = log;
        claims_ = claims;
        return Layer::init();
    }
    ~Probe() override {
        if (destroyed) *destroyed = true;
    }

    // record returns true in every case, so claims_ alone decides the answer. Calling it inside
    // the expression makes sure that a refused touch is logged too.
    bool touchBegan(Touch* t) override { return record("began", {t}, onBegan, t) && claims_; }
    void touchMoved(Touch* t) override { record("moved", {t}, onMoved, t); }
    void touchEnded(Touch* t) override { record("ended", {t}, onEnded, t); }
    void touchCancelled(Touch* t) override { record("cancelled", {t}, nullptr, t); }
    void touchesBegan(const TouchList& ts) override { record("began", ts, nullptr, nullptr); }
    void touchesMoved(const TouchList& ts) override {
        record("moved", ts, nullptr, nullptr);
        // Copies the list so that a test can look at it after the call; the Touch objects in it
        // are the dispatcher's own.
        lastMoved = ts;
    }
    void touchesEnded(const TouchList& ts) override { record("ended", ts, nullptr, nullptr); }
    void touchesCancelled(const TouchList& ts) override { record("cancelled", ts, nullptr, nullptr); }

    // Run by the single-touch calls only. The multi-touch calls and both cancels pass no hook.
    std::function<void(Touch*)> onBegan, onMoved, onEnded;
    TouchList lastMoved;
    bool* destroyed = nullptr;

  private:
    // Logs first and calls the hook second, so an entry stands before the hook changes any
    // registration. The hook is a member of this probe, so if it removes the probe, the dispatcher
    // must keep the object alive until the hook has returned. t may be null only where no hook is
    // passed.
    bool record(const char* phase, const TouchList& ts, const std::function<void(Touch*)>& hook, Touch* t) {
        log_->push_back(name_ + " " + phase + " " + ids(ts));
        if (hook) hook(t);
        return true;
    }

    std::string name_;
    Log* log_ = nullptr;
    bool claims_ = true;
};

class TouchDispatch : public RunningSceneTest {
  protected:
    static TouchDispatcher& touches() { return Director::shared().touchDispatcher(); }

    // claims is what the probe answers to a began; swallows is what the dispatcher is told at
    // registration. They are separate because a handler that swallows but does not claim must let
    // the touch through.
    Probe* single(const std::string& name, int priority, bool swallows, bool claims = true) {
        Probe* p = Probe::create(name, &log_, claims);
        scene_->addChild(p);
        p->registerSingleTouch(priority, swallows);
        return p;
    }
    Probe* multi(const std::string& name, int priority) {
        Probe* p = Probe::create(name, &log_);
        scene_->addChild(p);
        p->registerMultiTouch(priority);
        return p;
    }
    // One finger from press to lift: down at (10,10), moved to (20,10) and lifted there. Nothing
    // stays down afterwards, so a test can tap again.
    void tap(int id) {
        touches().began({{id, {10, 10}}});
        touches().moved({{id, {20, 10}}});
        touches().ended({{id, {20, 10}}});
    }

    Log log_;
};

// --- order, claiming, swallowing: one tap (began, moved, ended) -------------------------

struct Registration {
    // One handler to register. For a multi-touch entry swallows and claims are ignored, because
    // multi takes only a name and a priority.
    const char* name;
    bool multiTouch;
    int priority;
    bool swallows;
    bool claims;
};

struct OrderCase {
    const char* title;
    std::vector<Registration> registrations;  // in order of registration
    Log expected;
};

// GoogleTest finds this overload by the argument's type and prints the title instead of the raw
// bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.title;
}

// TouchDispatch already derives from a GoogleTest test class, so only the parameter interface is
// added; TestWithParam would bring in a second test base.
class DispatchOrder : public TouchDispatch, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DispatchOrder, OneTap) {
    // Registers in the order listed, which decides who is asked first among single-touch handlers
    // of equal priority.
    for (const Registration& r : GetParam().registrations) {
        if (r.multiTouch)
            multi(r.name, r.priority);
        else
            single(r.name, r.priority, r.swallows, r.claims);
    }
    tap(1);
    EXPECT_EQ(log_, GetParam().expected);
}

// The log shows the rules at work. With "multi" at -1000 and the single-touch "level" at 10,
// "level" still comes first, because priorities are compared only within one kind. With "a" and
// "b" both at 0, the later "b" is asked first. A handler that does not claim has a began line and
// nothing more, and one that claims and swallows leaves no line for the handlers behind it.
const OrderCase kOrderCases[] = {
    {"LowerPriorityAsksFirst",
     {{"level", false, 0, false, false},
      {"dialog", false, -129, false, false},
      {"menu", false, -128, false, false}},
     {"dialog began 1", "menu began 1", "level began 1"}},
    {"LaterRegisteredFirstAtEqualPriority_StoreOverDialog",
     {{"dialog", false, -129, true, true}, {"store", false, -129, true, true}},
     {"store began 1", "store moved 1", "store ended 1"}},
    {"SingleTouchBeforeMultiTouchWhateverThePriority",
     {{"multi", true, -1000, false, true}, {"level", false, 10, false, true}},
     {"level began 1", "multi began 1", "level moved 1", "multi moved 1", "level ended 1", "multi ended 1"}},
    {"ClaimWithoutSwallowLeavesTheTouchToOthers",
     {{"a", false, 0, false, true}, {"b", false, 0, false, true}},
     {"b began 1", "a began 1", "b moved 1", "a moved 1", "b ended 1", "a ended 1"}},
    {"UnclaimedTouchGetsNoMoveOrEnd", {{"level", false, 0, false, false}}, {"level began 1"}},
    {"SwallowedTouchNeverReachesMultiTouch",
     {{"level", true, 0, false, true}, {"menu", false, -128, true, true}},
     {"menu began 1", "menu moved 1", "menu ended 1"}},
    {"SwallowingHandlerThatDoesNotClaimPassesTheTouchOn",
     {{"level", false, 0, false, true}, {"menu", false, -128, true, false}},
     {"menu began 1", "level began 1", "level moved 1", "level ended 1"}},
    {"MultiTouchInAscendingPriority",
     {{"late", true, 5, false, true}, {"early", true, -5, false, true}},
     {"early began 1", "late began 1", "early moved 1", "late moved 1", "early ended 1", "late ended 1"}},
};

// The titles become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DispatchOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& c) { return std::string(c.param.title); });

// --- multi-touch ----------------------------------------------------------------------

TEST_F(TouchDispatch, EveryMoveUpdatesEveryHeldFingerAndListsThemAll) {
    Probe* level = multi("level", 0);
    touches().began({{1, {100, 100}}});
    touches().began({{2, {300, 100}}});
    const TouchList down = touches().touchesDown();
    ASSERT_EQ(down.size(), 2u);
    // Both pointers are kept to prove that later events update these same objects and do not
    // replace them.
    Touch* one = down[0];
    Touch* two = down[1];
    EXPECT_EQ(one->getPreviousLocation(), Vec2(100, 100));
    EXPECT_EQ(one->getStartLocation(), Vec2(100, 100));

    // One move event and the delta expected of both fingers after it, including the one that did
    // not move.
    struct Step {
        int id;
        Vec2 to;
        Vec2 deltaOne, deltaTwo;
    };
    // A pinch: each finger moves in its own event, the other one stands still.
    const Step steps[] = {
        {1, {110, 100}, {10, 0}, {0, 0}},
        {2, {280, 100}, {0, 0}, {-20, 0}},
        {2, {270, 110}, {0, 0}, {-10, 10}},
        {1, {130, 90}, {20, -10}, {0, 0}},
    };
    // Deltas are measured from the previous event, not from the start. Finger 1 goes from
    // (110,100) to (130,90) in the last step, which gives (20,-10). A finger at rest must fall
    // back to zero: finger 1 has (10,0) after the first step and (0,0) after the second, although
    // only finger 2 was reported there.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        touches().moved({{s.id, s.to}});
        EXPECT_EQ(level->lastMoved, (TouchList{one, two}));  // the same objects, in order of arrival
        EXPECT_EQ(one->getDelta(), s.deltaOne);
        EXPECT_EQ(two->getDelta(), s.deltaTwo);
    }
    EXPECT_EQ(one->getStartLocation(), Vec2(100, 100));
    EXPECT_EQ(two->getStartLocation(), Vec2(300, 100));

    touches().ended({{1, {130, 90}}});
    touches().moved({{2, {260, 110}}});
    // The lifted finger leaves the list at once, so the next move carries only the other one.
    EXPECT_EQ(level->lastMoved, TouchList{two});
    // Cancelling tells the handlers about the finger they still hold and also empties the list of
    // fingers that are down.
    touches().cancelAll();
    EXPECT_EQ(log_.back(), "level cancelled 2");
    EXPECT_TRUE(touches().touchesDown().empty());
}

// A menu-like handler: it takes (and swallows) only the fingers on its button.
class ButtonStrip : public Layer {
  public:
    // Finger 1 at x 100 is refused and goes on to the level; finger 3 at x 1200 is claimed and, as
    // the strip is registered to swallow, goes no further.
    bool touchBegan(Touch* t) override { return t->getLocation().x > 1000; }
};

TEST_F(TouchDispatch, SwallowedFingerStaysOutOfTheMultiTouchSetsInEveryPhase) {
    multi("level", 0);
    auto* strip = makeAutoreleased<ButtonStrip>();
    scene_->addChild(strip);
    strip->registerSingleTouch(-128, true);

    // Both fingers arrive in one event, so the dispatcher has to split it: the level's list must
    // hold finger 1 alone.
    touches().began({{1, {100, 100}}, {3, {1200, 100}}});
    touches().moved({{3, {1210, 100}}});  // only the swallowed finger moved: no event for the level
    touches().moved({{1, {110, 100}}});
    touches().ended({{3, {1210, 100}}});
    touches().ended({{1, {110, 100}}});
    EXPECT_EQ(log_, (Log{"level began 1", "level moved 1", "level ended 1"}));
}

// --- changes while an event is delivered -----------------------------------------------

TEST_F(TouchDispatch, HandlerRegisteredDuringAnEventWaitsForTheNextTouch) {
    Probe* level = single("level", 0, false);
    bool opened = false;
    level->onBegan = [&](Touch*) {
        // Keeps a later began from registering a second dialog and watcher.
        if (opened) return;
        opened = true;  // the level opens a dialog, which registers at once
        // Registers while the began of finger 1 is still being delivered. With priority -129 the
        // dialog would come before the level, but this touch was already on its way, so the dialog
        // first takes part with finger 2.
        single("dialog", -129, true);
        multi("watcher", 0);
    };
    touches().began({{1, {10, 10}}});
    touches().moved({{1, {20, 10}}});
    touches().began({{2, {30, 10}}});
    touches().moved({{1, {25, 10}}});
    touches().moved({{2, {35, 10}}});
    // Both lifts come in one event, and the single-touch handlers are told finger by finger: the
    // level about 1, then the dialog about 2.
    touches().ended({{1, {25, 10}}, {2, {35, 10}}});
    // The watcher came while finger 1 was down, and finger 2 went to the dialog.
    EXPECT_EQ(log_, (Log{"level began 1", "level moved 1", "dialog began 2", "level moved 1",
                         "dialog moved 2", "level ended 1", "dialog ended 2"}));
}

TEST_F(TouchDispatch, MultiTouchHandlerAddedMidTouchSeesOnlyLaterFingers) {
    // No handler exists when finger 1 goes down, so its touch is tracked without anyone having
    // seen it begin.
    touches().began({{1, {10, 10}}});
    Probe* late = multi("late", 0);
    touches().moved({{1, {20, 10}}});
    touches().began({{2, {30, 10}}});
    touches().moved({{1, {25, 10}}});
    touches().moved({{2, {35, 10}}});
    // Finger 1 is still down, but it began before the handler came. It is left out of the list,
    // and its own moves cause no call.
    EXPECT_EQ(late->lastMoved.size(), 1u);
    touches().ended({{1, {25, 10}}, {2, {35, 10}}});
    EXPECT_EQ(log_, (Log{"late began 2", "late moved 2", "late ended 2"}));
}

TEST_F(TouchDispatch, HandlerRemovedMidTouchGetsNoMoreEvents) {
    Probe* a = single("a", 0, false);
    Probe* b = single("b", 0, false);  // registered later: asked first
    // Runs before the dispatcher gets to a, so a misses this very move although it had claimed the
    // touch.
    b->onMoved = [&](Touch*) { a->unregisterTouch(); };
    Probe* c = single("c", 5, false);
    // c leaves and comes back within the same touch: the touch is not its any more.
    c->onMoved = [&](Touch*) {
        c->unregisterTouch();
        // The new registration does not inherit the claim of the old one, which is why the
        // expected log has "c moved 1" but no "c ended 1".
        c->registerSingleTouch(5, false);
    };
    tap(1);
    EXPECT_EQ(log_, (Log{"b began 1", "a began 1", "c began 1", "b moved 1", "c moved 1", "b ended 1"}));
}

TEST_F(TouchDispatch, HandlerRemovedByAnEarlierOneIsNotAsked) {
    Probe* level = single("level", 0, false);
    Probe* multiLevel = multi("multi", 0);
    // Does not claim, so the touch would go on to both other handlers. Only their removal explains
    // the single line in the log.
    Probe* dialog = single("dialog", -129, false, false);
    dialog->onBegan = [&](Touch*) {
        level->unregisterTouch();
        multiLevel->unregisterTouch();
    };
    tap(1);
    EXPECT_EQ(log_, Log{"dialog began 1"});
}

TEST_F(TouchDispatch, HandlerThatDestroysItselfStaysAliveUntilItReturns) {
    bool destroyed = false;
    // Claims and swallows, so the level registered later hears nothing of finger 1. Finger 2
    // reaches it because the button is gone by then.
    Probe* button = single("button", -128, true);
    button->destroyed = &destroyed;
    director().step(1.0f / 60);  // only the scene holds it now
    // Removes the button on the last event of the touch. The dispatcher's own hold must cover the
    // rest of this handler and end before the tap returns.
    button->onEnded = [&](Touch*) {
        button->removeFromParent();
        EXPECT_FALSE(destroyed);
        button->setTag(5);  // still usable inside its own handler
    };
    Probe* level = single("level", 0, false);
    tap(1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(touches().isRegistered(static_cast<SingleTouchDelegate*>(button)));
    tap(2);
    EXPECT_EQ(log_, (Log{"button began 1", "button moved 1", "button ended 1", "level began 2",
                         "level moved 2", "level ended 2"}));
    (void)level;
}

TEST_F(TouchDispatch, FinishedTouchStaysValidUntilTheEndOfTheFrame) {
    Probe* level = single("level", 0, false);
    Touch* kept = nullptr;
    // Keeps the raw pointer beyond the delivery. It may be read until the step at the end of the
    // test finishes the frame, and it is not used after that.
    level->onEnded = [&](Touch* t) { kept = t; };
    tap(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getId(), 1);
    EXPECT_EQ(kept->getLocation(), Vec2(20, 10));
    director().step(1.0f / 60);
}

// --- a began for a finger that is still down ---------------------------------------------

// The platform lost a finger's end: the stale touch ends (cancelled) for everyone
// who held it, then the new one begins as any fresh touch.
TEST_F(TouchDispatch, BeganForAFingerStillDownCancelsTheStaleTouchFirst) {
    Probe* level = single("level", 0, false);
    Probe* multiTouch = multi("multi", 0);
    touches().began({{1, {10, 10}}, {2, {200, 10}}});
    touches().moved({{1, {20, 10}}});
    log_.clear();

    // Only finger 1 is stale, so the multi-touch cancel lists 1 and not 2. The new touches then
    // reach the single-touch handler one by one, while the multi-touch handler gets both in a
    // single call, "1,3".
    touches().began({{1, {300, 50}}, {3, {400, 50}}});
    EXPECT_EQ(log_, (Log{"level cancelled 1", "multi cancelled 1", "level began 1", "level began 3",
                         "multi began 1,3"}));
    log_.clear();
    ASSERT_EQ(touches().touchesDown().size(), 3u);
    // The new touch for finger 1 joins at the end and does not take the old place: the list 1,2
    // loses its first entry and gains 1 and 3.
    EXPECT_EQ(ids(touches().touchesDown()), "2,1,3");

    touches().moved({{1, {310, 50}}});
    EXPECT_EQ(log_, (Log{"level moved 1", "multi moved 2,1,3"}));
    // Index 1 is finger 1 in the order 2,1,3. Its previous location is where the new touch began,
    // (300,50), and not (20,10), where the stale one was last seen.
    EXPECT_EQ(multiTouch->lastMoved[1]->getLocation(), Vec2(310, 50));
    EXPECT_EQ(multiTouch->lastMoved[1]->getPreviousLocation(), Vec2(300, 50))
        << "no trace of the stale touch";
    log_.clear();
    touches().ended({{1, {310, 50}}, {2, {200, 10}}, {3, {400, 50}}});
    EXPECT_EQ(log_, (Log{"level ended 1", "level ended 2", "level ended 3", "multi ended 2,1,3"}));
    EXPECT_TRUE(touches().touchesDown().empty());
    (void)level;
}

// --- disabled dispatch (scene transitions) ---------------------------------------------

TEST_F(TouchDispatch, NothingIsDeliveredWhileDisabled) {
    single("level", 0, false);
    multi("multi", 0);
    touches().began({{1, {10, 10}}});  // claimed before the transition
    log_.clear();

    touches().setEnabled(false);
    // Finger 2 goes down while dispatch is off and finger 3 both comes and goes. Neither may be
    // reported, not even later.
    touches().began({{2, {30, 10}}});
    touches().moved({{1, {15, 10}}, {2, {35, 10}}});
    touches().began({{3, {50, 10}}});
    touches().ended({{3, {50, 10}}});
    EXPECT_TRUE(log_.empty());

    touches().setEnabled(true);
    // Finger 2 began unseen and stays unseen; finger 1 goes on where it is.
    touches().moved({{1, {18, 10}}, {2, {38, 10}}});
    // Finger 2 lifts without anyone being told, since no handler saw it begin. Finger 1, claimed
    // before dispatch was switched off, gets its normal end.
    touches().ended({{1, {18, 10}}, {2, {38, 10}}});
    EXPECT_EQ(log_, (Log{"level moved 1", "multi moved 1", "level ended 1", "multi ended 1"}));
    EXPECT_EQ(touches().touchesDown().size(), 0u);
}

// A dialog opening over a level: the level's held fingers are cancelled for it, once,
// and their later moves and lifts reach only the handlers that were not chosen.
TEST_F(TouchDispatch, ReleasedHandlersGetOneCancelAndNothingMoreForTheFingersTheyHeld) {
    // Neither single-touch handler swallows, so level, panel and pinch all hold both fingers
    // before the release.
    Probe* level = single("level", 0, false);
    Probe* panel = single("panel", -128, false);
    Probe* pinch = multi("pinch", 0);
    touches().began({{1, {10, 10}}, {2, {30, 10}}});
    log_.clear();

    // The predicate picks the handlers to release. The single-touch level gets one cancel for each
    // finger, while pinch gets one call that lists both.
    touches().releaseHeld([&](Object* o) { return o == level || o == pinch; });
    EXPECT_EQ(log_, (Log{"level cancelled 1", "level cancelled 2", "pinch cancelled 1,2"}));
    EXPECT_EQ(touches().touchesDown().size(), 2u) << "the fingers are still down";

    log_.clear();
    touches().moved({{1, {15, 10}}});
    touches().ended({{1, {15, 10}}, {2, {30, 10}}});
    EXPECT_EQ(log_, (Log{"panel moved 1", "panel ended 1", "panel ended 2"}));
    (void)panel;
}

}  // namespace
