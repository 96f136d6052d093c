// Geometry and tree behaviour of nodes: transforms, boxes, conversions, z order.
#include <gtest/gtest.h>

#include <cmath>

#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Node.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// One row of the box table. The expected rectangle is in the parent's space, given as lower left
// corner and then size. The rows fill the fields by position, so the field order here must match
// them.
struct BoxCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class NodeBox : public ::testing::TestWithParam<BoxCase> {
  protected:
    // Held by the fixture so that it exists before the body makes its node and is destroyed only
    // after the body's references are gone.
    testkit::TestStage stage;
};

// A 100 x 50 node at (200, 100).
TEST_P(NodeBox, FollowsAnchorScaleAndRotation) {
    const BoxCase& c = GetParam();
    Ref<Node> n = Node::create();
    n->setContentSize({100, 50});
    n->setPosition({200, 100});
    n->setAnchorPoint(c.anchor);
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    n->setRotation(c.rotation);
    // The anchor point stays on the node's position and the scaled size spreads around it. For
    // "centred, doubled" the width is 100 * 2 = 200 and the left edge 200 - 0.5 * 200 = 100; the
    // height is 100 and the bottom edge 100 - 0.5 * 100 = 50.
    const Rect box = n->boundingBox();
    EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3) << c.name;
    EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3) << c.name;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.name;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.name;
}

// At 45 degrees both sides of the box are (100 + 50) * cos 45 = 106.066, so the left edge is 200 -
// 53.033 = 146.967. An anchor of 1.2 lies above the node's top edge, which puts the bottom at 100
// - 1.2 * 50 = 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeBox,
    ::testing::Values(
        BoxCase{"plain node anchor", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
        BoxCase{"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        BoxCase{"bottom-anchored", {0.5f, 0}, 1, 1, 0, {150, 100, 100, 50}},
        BoxCase{"bottom-anchored, shrunk to 0.2", {0.5f, 0}, 0.2f, 0.2f, 0, {190, 100, 20, 10}},
        BoxCase{"centred, doubled", {0.5f, 0.5f}, 2, 2, 0, {100, 50, 200, 100}},
        BoxCase{"x and y scaled apart", {0.5f, 0.5f}, 1.04f, 1.0276f, 0, {148, 74.31f, 104, 51.38f}},
        // A quarter turn clockwise about the centre swaps the sides.
        BoxCase{"rotated 90 clockwise", {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
        BoxCase{"rotated 45", {0.5f, 0.5f}, 1, 1, 45, {146.967f, 46.967f, 106.066f, 106.066f}},
        BoxCase{"anchor outside the node", {0.5f, 1.2f}, 1, 1, 0, {150, 40, 100, 50}}),
    [](const ::testing::TestParamInfo<BoxCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "rotated 45"
        // becomes "rotated_45". Two names that differ only in punctuation would collide. The cast
        // below matters because isalnum is undefined for negative char values.
        std::string s = param.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST(NodeTransform, RotationIsClockwise) {
    testkit::TestStage stage;
    Ref<Node> n = Node::create();
    n->setContentSize({10, 10});
    n->setAnchorPoint({0, 0});
    n->setRotation(90);
    // The node's local x axis turns to point down.
    const Vec2 p = n->nodeToParentTransform().apply({10, 0});
    // Compared with a tolerance, because the cosine of a quarter turn in floating point is not
    // exactly zero.
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

// A round trip holds the two conversions to each other, not to known world coordinates. The
// parent's turn and scale and the child's anchor and offset all take part, so a term left out of
// one direction alone would show.
TEST(NodeTransform, ConvertToNodeSpaceInvertsTheWorldTransform) {
    testkit::TestStage stage;
    Ref<Node> parent = Node::create();
    parent->setPosition({300, 200});
    parent->setRotation(30);
    parent->setScale(2);
    Ref<Node> child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0});
    child->setPosition({10, 5});
    parent->addChild(child);
    const Vec2 local{12, 7};
    const Vec2 world = child->convertToWorldSpace(local);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);
}

TEST(NodeTransform, LayersPlaceTheirOriginAtTheirPositionButScaleAboutTheAnchor) {
    testkit::TestStage stage;
    Ref<Layer> layer = Layer::create();
    // The centre used further down, (670, 320), is half of this size, so another size stops the
    // test here instead of failing in the arithmetic.
    ASSERT_EQ(layer->getContentSize(), Size(1340, 640));
    layer->setPosition({0, 0});
    // A plain node anchored at its centre would have its origin at (-670, -320) here. A layer
    // leaves the anchor out of its placement and uses it for scaling alone.
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(0, 0));
    layer->setScale(0.5f);
    // Scaled about its centre (670, 320): the origin moves half way towards it.
    const Vec2 origin = layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(origin.x, 335, 1e-3);
    EXPECT_NEAR(origin.y, 160, 1e-3);
}

TEST(NodeTransform, ChildPositionIsInTheParentsBottomLeftSpace) {
    testkit::TestStage stage;
    Ref<Node> signpost = Node::create();
    signpost->setContentSize({80, 160});
    signpost->setAnchorPoint({0.5f, 0.5f});
    signpost->setPosition({1051, 203});
    Ref<Node> number = Node::create();
    number->setPosition({30, 85});
    signpost->addChild(number);
    // The signpost's lower left corner is half its size away from its position, at (1011, 123).
    // The child's (30, 85) counts from that corner and not from the anchor, which gives (1041,
    // 208).
    EXPECT_EQ(number->convertToWorldSpace({0, 0}), Vec2(1051 - 40 + 30, 203 - 80 + 85));
}

TEST(NodeTree, DefaultsThatGameRulesDependOn) {
    testkit::TestStage stage;
    Ref<Node> n = Node::create();
    EXPECT_EQ(n->getTag(), -1);
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(n->getUserObject(), nullptr);
    Ref<Sprite> s = Sprite::create();
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST(NodeTree, DrawOrderIsZThenArrivalAndReorderGoesLast) {
    testkit::TestStage stage;
    Ref<Node> root = Node::create();
    Ref<Node> a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    // The arguments after the child are its z order and its tag. The tags number the children by
    // arrival, so the order can be read as a list of tags.
    root->addChild(a, 2, 1);
    root->addChild(b, 0, 2);
    root->addChild(c, 2, 3);
    root->addChild(d, 1, 4);
    // Sorts before reading, so the list shows the draw order whether or not the children were
    // already sorted.
    auto order = [&] {
        root->sortChildren();
        std::vector<int> tags;
        for (const auto& ch : root->getChildren()) tags.push_back(ch->getTag());
        return tags;
    };
    // b has z 0 and d has z 1. a and c share z 2 and keep their order of arrival.
    EXPECT_EQ(order(), (std::vector<int>{2, 4, 1, 3}));
    // b now shares z 2 with a and c. It was added before c but goes behind both, because
    // reordering counts as a new arrival.
    root->reorderChild(b, 2);
    EXPECT_EQ(order(), (std::vector<int>{4, 1, 3, 2}));
}

TEST(NodeTree, ChildByTagRemoveByTagAndParent) {
    testkit::TestStage stage;
    Ref<Node> root = Node::create();
    // This reference keeps the node alive after its removal, so that its parent can still be read
    // at the end.
    Ref<Node> a = Node::create();
    root->addChild(a, 0, 20);
    EXPECT_EQ(root->getChildByTag(20), a.get());
    EXPECT_EQ(a->getParent(), root.get());
    EXPECT_EQ(root->getChildByTag(21), nullptr);
    root->removeChildByTag(20);
    EXPECT_EQ(root->getChildByTag(20), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
}

// Records the order of entering and leaving steps.
class Probe : public Node {
  public:
    // Only the address of the log is kept, so the log must outlive the node. Both fields are set
    // before the node can join a tree, since the steps below use the log without checking it.
    static Probe* make(std::vector<std::string>* log, std::string name) {
        Probe* p = makeAutoreleased<Probe>();
        p->log_ = log;
        p->name_ = std::move(name);
        return p;
    }
    // The line is written after the base step, so anything that step does to the children is
    // logged first.
    void onEnter() override {
        Node::onEnter();
        log_->push_back(name_ + ".enter");
    }
    // Leaving is logged before the base step, so the line marks the start of leaving and not its
    // end.
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ".cleanup");
        Node::cleanup();
    }

  private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST(NodeLifecycle, AddingToARunningParentEntersAtOnceAndRemovalLeavesThenCleansUp) {
    std::vector<std::string> log;  // outlives the stage: leaving steps write to it
    testkit::TestStage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    // Holds the probe past its removal from the scene; the running check after that reads a live
    // object.
    Ref<Probe> p = Probe::make(&log, "dialog");
    scene->addChild(p);
    EXPECT_TRUE(p->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"dialog.enter"}));
    scene->removeChild(p);
    EXPECT_FALSE(p->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"dialog.enter", "dialog.exit", "dialog.cleanup"}));
}

TEST(NodeLifecycle, ChildrenEnterInsideTheParentsEnteringStep) {
    std::vector<std::string> log;  // outlives the stage: leaving steps write to it
    testkit::TestStage stage;
    Ref<Probe> parent = Probe::make(&log, "level");
    // Neither node is on the stage yet, so adding one to the other logs nothing. Both enter when
    // the scene runs.
    parent->addChild(Probe::make(&log, "panel"));
    Scene* scene = Scene::create();
    scene->addChild(parent);
    stage.run(scene);
    // The base entering step runs the children, before the override's own work.
    EXPECT_EQ(log, (std::vector<std::string>{"panel.enter", "level.enter"}));
}

TEST(NodeLifecycle, MissingImagesGiveAZeroSizedPlaceholderAndOneLogLine) {
    testkit::TestStage stage;
    // Two sprites ask for the same file on purpose: the count below must stay at one, so a
    // repeated miss is not logged again.
    Ref<Sprite> a = Sprite::create("no-such-image.png");
    Ref<Sprite> b = Sprite::create("no-such-image.png");
    Ref<Sprite> c = Sprite::createWithSpriteFrameName("no-such-frame.png");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    EXPECT_EQ(c->getContentSize(), Size(0, 0));
    int lines = 0;
    // Each log line adds 0 or 1, however often the name occurs in it. The missing frame has
    // another name and is not counted.
    for (const auto& l : stage.logLines()) lines += l.find("no-such-image.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Drawn as a visible marker, never skipped silently.
    Scene* scene = Scene::create();
    scene->addChild(a);
    stage.run(scene);
    bool marker = false;
    // The marker is any solid fill with full red and full blue; green is left unchecked. The
    // sprite has no size of its own, so the call must come from the placeholder's drawing.
    for (const auto& call : stage.renderer().calls())
        marker |=
            call.kind == RecordingRenderer::Call::Kind::Solid && call.color.r == 255 && call.color.b == 255;
    EXPECT_TRUE(marker);
}

}  // namespace
