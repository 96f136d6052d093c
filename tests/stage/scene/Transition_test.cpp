// The jump-zoom transition: the incoming scene lives during it, touches wait for the
// end, and the scene takes the stage without entering twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/input/TouchDispatcher.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/TransitionJumpZoom.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// Records its life on the stage and runs a 1 s one-shot timer from entering.
class JournalScene : public Scene {
  public:
    // The journal must be set before the scene enters, because each step writes to it unchecked,
    // and it must outlive the scene.
    static JournalScene* create(std::vector<std::string>* journal, std::string name) {
        JournalScene* s = makeAutoreleased<JournalScene>();
        s->journal_ = journal;
        s->name_ = std::move(name);
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
        // Started on entering and not when the transition finishes, so the "timer" line shows
        // whether the scene's own clock runs while the transition is still on the stage.
        scheduleOnce([this](float) { note("timer"); }, "show", 1.0f);
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("did finish");
    }
    // Written before the base step, as in the clean-up below, so the line marks the start of
    // leaving.
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Scene::cleanup();
    }

  private:
    void note(const char* what) { journal_->push_back(name_ + " " + what); }
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

class JumpZoom : public ::testing::Test {
  protected:
    std::vector<std::string> journal;  // outlives the scenes, which write to it until the purge
    testkit::TestStage stage;          // before `director`: it makes a fresh one
    Director& director = Director::shared();
};

TEST_F(JumpZoom, TheIncomingSceneLivesDuringItAndTakesTheStageAtTheEnd) {
    JournalScene* out = JournalScene::create(&journal, "out");
    stage.run(out);
    JournalScene* in = JournalScene::create(&journal, "in");
    // Keeps the incoming scene alive for the checks, whoever else holds or drops it during the
    // switch.
    Ref<Scene> keepIn = in;
    Scene* transition = TransitionJumpZoom::create(2.5f, in);
    director.replaceScene(transition);
    // Drops what the outgoing scene wrote on entering. The replacement has not happened yet: it
    // waits for the next frame, so the journal now begins with the switch itself.
    journal.clear();

    stage.step(0.25f);  // the switch; the transition's clock starts
    EXPECT_EQ(director.getRunningScene(), transition);
    EXPECT_TRUE(in->isRunning());
    EXPECT_FALSE(director.touchDispatcher().isEnabled());
    EXPECT_EQ(journal, (std::vector<std::string>{"out exit", "out cleanup", "in enter"}));
    // The first step only starts the clock, so these nine reach 2.25 s and the next one 2.5 s. A
    // quarter second is exact in binary, so the sum meets the duration without rounding.
    for (int i = 1; i < 10; ++i) {
        stage.step(0.25f);
        EXPECT_EQ(director.getRunningScene(), transition) << "at " << 0.25f * static_cast<float>(i) << " s";
        EXPECT_FALSE(director.touchDispatcher().isEnabled());
    }
    stage.step(0.25f);  // 2.5 s
    EXPECT_EQ(director.getRunningScene(), in);
    EXPECT_TRUE(director.touchDispatcher().isEnabled());
    // The timer is due at 1 s and comes before "did finish" at 2.5 s, so the scene was running
    // behind the transition.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"out exit", "out cleanup", "in enter", "in timer", "in did finish"}));
    // Exact comparisons: the zoom and the jump must leave no remainder on the scene.
    EXPECT_EQ(in->getScale(), 1);
    EXPECT_EQ(in->getPosition(), Vec2());

    stage.runFor(1);
    EXPECT_EQ(journal.size(), 5u) << "no second enter or exit";
    EXPECT_TRUE(in->isRunning());
}

TEST_F(JumpZoom, TheIncomingSceneJumpsInAtHalfSizeAndGrowsBack) {
    stage.run(Scene::create());
    Scene* old = director.getRunningScene();
    Ref<Scene> in = Scene::create();
    // With a duration of 2 s, each quarter-second step moves the progress p by 0.125. The first
    // step starts at 0, four more make 0.5, two more 0.75 and the last 0.875.
    director.replaceScene(TransitionJumpZoom::create(2, in));
    stage.step(0.25f);  // p = 0
    EXPECT_EQ(in->getScale(), 0.5f);
    EXPECT_GT(in->getPositionX(), 0) << "waits off to the right";
    stage.runFor(1, 0.25f);  // p = 0.5: the old scene is out, small and gone left
    EXPECT_EQ(old->getScale(), 0.5f);
    EXPECT_LT(old->getPositionX(), 0);
    stage.runFor(0.5f, 0.25f);  // p = 0.75: landed, still small
    EXPECT_NEAR(in->getPositionX(), 0, 1e-2);
    EXPECT_EQ(in->getScale(), 0.5f);
    stage.step(0.25f);  // p = 0.875: growing
    EXPECT_GT(in->getScale(), 0.5f);
    EXPECT_LT(in->getScale(), 1);
}

TEST_F(JumpZoom, RunsAtLaunchWithNoOutgoingScene) {
    JournalScene* in = JournalScene::create(&journal, "in");
    director.runWithScene(TransitionJumpZoom::create(2.5f, in));
    // This makes ten frames, but the first only starts the clock, so 2.25 s have passed and the
    // transition still holds the stage. The eleventh frame ends it.
    stage.runFor(2.5f, 0.25f);
    EXPECT_NE(director.getRunningScene(), in);
    stage.step(0.25f);
    EXPECT_EQ(director.getRunningScene(), in);
    EXPECT_EQ(journal, (std::vector<std::string>{"in enter", "in timer", "in did finish"}));
}

TEST_F(JumpZoom, ReplacedBeforeItsEndTheIncomingSceneLeavesToo) {
    JournalScene* in = JournalScene::create(&journal, "in");
    stage.run(TransitionJumpZoom::create(2.5f, in));
    // Shorter than the incoming scene's 1 s timer, which is why no "timer" line is expected below.
    stage.runFor(0.5f);
    stage.run(JournalScene::create(&journal, "next"));
    // The incoming scene leaves and is cleaned up although it never got "did finish". The next
    // scene comes without a transition and gets that call straight after entering.
    EXPECT_EQ(journal, (std::vector<std::string>{"in enter", "in exit", "in cleanup", "next enter",
                                                 "next did finish"}));
    // Touches were off during the transition. Cutting it short must turn them on again, or the
    // next scene would get none.
    EXPECT_TRUE(director.touchDispatcher().isEnabled());
}

}  // namespace
