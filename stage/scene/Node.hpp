// Node: an element of the scene graph.
//
// Position is the anchor point's place in the parent's space; rotation (degrees,
// clockwise) and scale act about the anchor. Children are drawn in ascending z,
// ties in the order they were added (a reordered child goes after its equal-z
// siblings). A node on the stage ("running") ticks its actions and timers; one off
// the stage keeps them paused until it enters.
//
//     auto stone = Sprite::create("stone.png");
//     stone->setPosition(center + Vec2(69, -112));
//     layer->addChild(stone, 0, kStoneTag);
//     stone->runAction(MoveBy::create(0.5f, {60, 0}));
//
// Choices where the game's design leaves room:
// - default tag -1 (never 0 or 1); default anchor (0, 0) for plain nodes;
// - layers, scenes and menus place their origin at their position whatever the anchor
//   (ignoreAnchorPointForPosition), but still rotate and scale about the anchor;
// - the bounding box is the axis-aligned box, in parent space, of (0, 0, contentSize)
//   under the node's transform; visibility, opacity and flipping do not change it.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "stage/core/Object.hpp"
#include "stage/core/Ref.hpp"
#include "stage/core/SelectorKey.hpp"
#include "stage/math/AffineTransform.hpp"
#include "stage/math/Color.hpp"
#include "stage/math/Rect.hpp"
#include "stage/math/Size.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {

class Action;
class Renderer;
class TileGrid;

inline constexpr int kDefaultTag = -1;

class Node : public Object {
  public:
    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // --- transform ---------------------------------------------------------
    [[nodiscard]] virtual Vec2 getPosition() const { return position_; }
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(Vec2 a);
    [[nodiscard]] Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void ignoreAnchorPointForPosition(bool ignore);

    [[nodiscard]] float getScale() const { return scaleX_; }
    void setScale(float s);
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    void setScaleX(float s);
    void setScaleY(float s);

    [[nodiscard]] float getRotation() const { return rotation_; }
    void setRotation(float degrees);

    [[nodiscard]] virtual Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);

    // Parent space <- node space.
    [[nodiscard]] const AffineTransform& nodeToParentTransform() const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    [[nodiscard]] Rect boundingBox() const;

    // --- appearance ----------------------------------------------------------
    [[nodiscard]] bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    [[nodiscard]] std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    [[nodiscard]] Color3B getColor() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    // When set, this node's opacity multiplies into its children's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // --- tree ----------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int z);
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] const std::vector<Ref<Node>>& getChildren() const { return children_; }
    [[nodiscard]] std::size_t getChildrenCount() const { return children_.size(); }
    [[nodiscard]] Node* getParent() const { return parent_; }
    [[nodiscard]] int getZOrder() const { return z_; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] Object* getUserObject() const { return userObject_.get(); }
    void setUserObject(Object* o) { userObject_ = o; }
    // Children in draw order (z, then order of arrival).
    void sortChildren();

    // --- life on the stage -----------------------------------------------------
    [[nodiscard]] bool isRunning() const { return running_; }
    // Entering the stage: the node becomes running, then its children enter.
    // Overrides call the base first.
    virtual void onEnter();
    // Called on the whole tree once an entering transition has finished.
    virtual void onEnterTransitionDidFinish();
    // Leaving the stage: children leave, then the node stops running. Overrides
    // call the base last.
    virtual void onExit();
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // --- actions ---------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    // This node's own registered, unfinished actions (a sequence counts once).
    [[nodiscard]] std::size_t numberOfRunningActions() const;

    // --- timers ----------------------------------------------------------------
    virtual void update(float dt) {}
    void scheduleUpdate();
    void unscheduleUpdate();
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0) {
        scheduleTimer(SelectorKey::member(this, selector), bindSelector(selector), interval, false);
    }
    // One call after `delay` seconds of game time. While it is pending, scheduling the
    // same selector again changes nothing (not restarted, postponed or advanced).
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        scheduleTimer(SelectorKey::member(this, selector), bindSelector(selector), delay, true);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unscheduleTimer(SelectorKey::member(this, selector));
    }
    template <class T>
    [[nodiscard]] bool isScheduled(void (T::*selector)(float)) const {
        return isTimerScheduled(SelectorKey::member(this, selector));
    }
    // Function timers identified by a name (a string literal: the view is kept).
    void schedule(std::function<void(float)> fn, std::string_view name, float interval = 0) {
        scheduleTimer(SelectorKey::named(this, name), std::move(fn), interval, false);
    }
    void scheduleOnce(std::function<void(float)> fn, std::string_view name, float delay) {
        scheduleTimer(SelectorKey::named(this, name), std::move(fn), delay, true);
    }
    void unschedule(std::string_view name) { unscheduleTimer(SelectorKey::named(this, name)); }
    // Every timer of this node, and its per-frame update.
    void unscheduleAllSelectors();

    // --- drawing -----------------------------------------------------------------
    // Draws this node and its children. `parent` is the parent's world transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parent, std::uint8_t parentOpacity);
    // Draws this node's own content with its world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {}

    // Tile-shuffle state, set by the grid action while it runs (null otherwise).
    [[nodiscard]] TileGrid* getGrid() const { return grid_.get(); }
    void setGrid(TileGrid* grid);

    Node();

  protected:
    void markTransformDirty() { transformDirty_ = true; }
    void setContentSizeRaw(Size s) {
        contentSize_ = s;
        transformDirty_ = true;
    }

  private:
    friend class ActionManager;

    template <class T>
    std::function<void(float)> bindSelector(void (T::*selector)(float)) {
        T* self = static_cast<T*>(this);
        return [self, selector](float dt) { (self->*selector)(dt); };
    }
    void scheduleTimer(const SelectorKey& key, std::function<void(float)> fn, float delay, bool once);
    void unscheduleTimer(const SelectorKey& key);
    [[nodiscard]] bool isTimerScheduled(const SelectorKey& key) const;
    void insertChild(Node* child, int z);

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    Ref<Object> userObject_;
    Ref<TileGrid> grid_;
    std::vector<Ref<Action>> actions_;  // owned here, stepped by the ActionManager

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int z_ = 0;
    int tag_ = kDefaultTag;
    unsigned arrival_ = 0;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false;
    bool childrenSorted_ = true;
    bool inActionList_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
};

}  // namespace stage
