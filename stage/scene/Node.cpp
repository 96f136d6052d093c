/*
 * Maintains the scene tree: each node's matrix, its children, whether it is on the stage and the
 * order of drawing. Transform setters only mark the cached matrix dirty; nodeToParentTransform()
 * rebuilds it on the next read. addChild() links a child and, if this node is already running,
 * brings it on stage, while removeChild() makes it leave, cleans it up if asked and then unlinks
 * it. Actions and timers are handed to the director's action manager and scheduler. visit() sorts
 * the children and draws the subtree, passing world matrix and opacity down.
 */
#include "stage/scene/Node.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stage/actions/Action.hpp"
#include "stage/actions/ActionManager.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scheduler.hpp"
#include "stage/scene/TileGrid.hpp"

namespace stage {

namespace {
unsigned g_arrivalCounter = 0;
}

Node::Node() = default;

Node* Node::create() {
    return makeAutoreleased<Node>();
}

Node::~Node() {
    // A node freed while still known to the scheduler or the action manager (it was
    // never cleaned up) leaves them here; both tolerate this during their own loops.
    if (Director::hasInstance()) {
        Director& director = Director::shared();
        director.scheduler().unscheduleAllFor(this);
        if (inActionList_) director.actionManager().forget(this);
    }
    // Children can outlive this node if something else holds a reference, so their raw parent
    // pointer must not be left dangling.
    for (auto& child : children_) child->parent_ = nullptr;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformDirty_ = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    transformDirty_ = true;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    transformDirty_ = true;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    transformDirty_ = true;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    transformDirty_ = true;
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // translate(position) · rotate(-rotation) · scale · translate(-anchorInPoints).
    // Layers, scenes and menus keep their origin at their position: the anchor
    // offset is added back so that only rotation and scale use it.
    const Vec2 ap = getAnchorPointInPoints();
    // With the anchor ignored, size 100x50, anchor (0.5, 0.5) and position (10, 10), ap is (50,
    // 25) and pos becomes (60, 35). At scale 1 the origin lands on (10, 10); at scale 2 it moves
    // to (-40, -15), so the node grows about its centre.
    Vec2 pos = position_;
    if (ignoreAnchor_) pos += ap;
    // The sign flip makes positive degrees clockwise with y pointing up: at 90, c is 0 and s is
    // -1, so the node's x axis points down.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies on the left, so a point passes through the nearest parent first and
    // the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    const Size s = getContentSize();
    return nodeToParentTransform().applyToRect({0, 0, s.width, s.height});
}

// --- tree -------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->z_ : 0, child ? child->tag_ : kDefaultTag);
}
void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->tag_ : kDefaultTag);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    if (child->parent_) {
        // Adding a node that has a parent is a programming error; keep the tree sane.
        return;
    }
    child->tag_ = tag;
    insertChild(child, z);
    // A child joining a running parent has missed the calls that went through the tree, so it gets
    // both here, in their usual order.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->z_ = z;
    child->arrival_ = ++g_arrivalCounter;
    child->parent_ = this;
    children_.emplace_back(child);
    childrenSorted_ = false;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    Ref<Node> keep(child);  // survives its own leaving step
    // The child leaves and cleans up while parent_ is still set, so its overrides can still reach
    // the parent. They may also change children_, which is why the position is looked up only
    // afterwards.
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ref<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ref<Node>> old;
    // Emptying children_ first keeps the loop valid if a callback adds or removes children;
    // additions go into the new list and are not removed here.
    old.swap(children_);
    for (auto& child : old) {
        if (running_ && child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // The fresh number puts the child behind its equal-z siblings, even when z itself did not
    // change.
    child->arrival_ = ++g_arrivalCounter;
    childrenSorted_ = false;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

void Node::sortChildren() {
    if (childrenSorted_) return;
    // Insertion sort: stable, in place, no allocation; child lists are short.
    for (std::size_t i = 1; i < children_.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            const Node* a = children_[j - 1].get();
            const Node* b = children_[j].get();
            // Arrival is compared as well because reorderChild() leaves the child in its old slot.
            // With equal z and arrivals 8, 6, 7 the list becomes 6, 7, 8, which stability alone
            // would not give.
            if (a->z_ < b->z_ || (a->z_ == b->z_ && a->arrival_ < b->arrival_)) break;
            std::swap(children_[j - 1], children_[j]);
        }
    }
    childrenSorted_ = true;
}

void Node::setGrid(TileGrid* grid) {
    grid_ = grid;
}

// --- life on the stage ---------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // The copy keeps the children alive and the loop valid while callbacks edit the tree. Since
    // running_ is already true, a child added by a callback enters through addChild(), and the
    // checks below skip those that were removed or have already entered.
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& child : snapshot) child->cleanup();
}

// --- actions ---------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::shared().actionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    if (actions_.empty()) return;
    if (Director::hasInstance()) {
        Director::shared().actionManager().removeAllActionsFromTarget(this);
        return;
    }
    // After a purge (a scene freed late): nothing steps any more, the actions only stop.
    std::vector<Ref<Action>> old;
    // Swapped out first, so that a stop() which touches this node's action list cannot disturb the
    // loop.
    old.swap(actions_);
    for (auto& action : old) action->stop();
}

void Node::stopAction(Action* action) {
    Director::shared().actionManager().removeAction(action, this);
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& action : actions_)
        if (action && action->getTag() == tag && !action->isDone()) return action.get();
    return nullptr;
}

std::size_t Node::numberOfRunningActions() const {
    std::size_t n = 0;
    for (const auto& action : actions_)
        if (action && !action->isDone()) ++n;
    return n;
}

// --- timers ------------------------------------------------------------------------

void Node::scheduleUpdate() {
    Director::shared().scheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    Director::shared().scheduler().unscheduleUpdate(this);
}
void Node::unscheduleAllSelectors() {
    // Without a director nothing is scheduled; asking would make a new one.
    if (Director::hasInstance()) Director::shared().scheduler().unscheduleAllFor(this);
}

void Node::scheduleTimer(const SelectorKey& key, std::function<void(float)> fn, float delay, bool once) {
    Director::shared().scheduler().schedule(this, key, std::move(fn), delay, once);
}
void Node::unscheduleTimer(const SelectorKey& key) {
    Director::shared().scheduler().unschedule(key);
}
bool Node::isTimerScheduled(const SelectorKey& key) const {
    return Director::shared().scheduler().isScheduled(key);
}

// --- drawing -----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parent, std::uint8_t parentOpacity) {
    if (!visible_) return;
    const AffineTransform world = parent * nodeToParentTransform();
    // Computed in int, then divided, so the product cannot overflow: 200 under a parent opacity of
    // 128 gives 25600 / 255, truncated to 100.
    const std::uint8_t opacity = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    // Without cascading, children get the opacity that came from above, untouched by this node's
    // own; a half-faded node can thus hold fully opaque children.
    const std::uint8_t childOpacity = cascadeOpacity_ ? opacity : parentOpacity;
    sortChildren();
    // One index serves both loops: sorted children with negative z are drawn behind this node's
    // content, and the second loop continues with the rest in front.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(renderer, world, childOpacity);
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, childOpacity);
}

}  // namespace stage
