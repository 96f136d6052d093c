/*
 * Keeps the fingers that are down and routes their events to handlers through claims recorded when
 * each finger begins. began() creates the touches and fills every handler's list; moved() and
 * finish() then deliver only to handlers whose list holds the touch, and ended(), cancelled() and
 * cancelAll() all go through finish(). Each event raises a depth counter while handlers run, so
 * registration changes made from a call-back are parked until flush() runs at depth zero. The down
 * list owns the touches, while the handlers' lists hold bare pointers that must be purged before a
 * touch leaves.
 */
#include "stage/input/TouchDispatcher.hpp"

#include <algorithm>

namespace stage {

namespace {

bool contains(const TouchList& list, const Touch* touch) {
    return std::find(list.begin(), list.end(), touch) != list.end();
}

void removeTouch(TouchList& list, const Touch* touch) {
    list.erase(std::remove(list.begin(), list.end(), touch), list.end());
}

// Keeps a handler that is also an Object alive while it is called: a button's
// call-back may remove the menu or dialog that is handling the touch.
template <class H>
Ref<Object> keepAlive(H* handler) {
    // The cast gives null for a handler that is not an Object, so such a handler is called without
    // being retained.
    return Ref<Object>(dynamic_cast<Object*>(handler));
}

}  // namespace

struct TouchDispatcher::Impl {
    struct Single {
        SingleTouchDelegate* handler;
        int priority;
        bool swallows;
        // Taken from the shared counter at registration, not at insertion, so a handler that
        // waited in the pending list still sorts by when it was added.
        unsigned order;
        // Set in place of erasing, because the delivery loops index into the vector while handlers
        // run. Every loop must test it before calling the handler.
        bool removed = false;
        // Bare pointers into touches owned by `down`; finish() removes them before it lets the
        // touch go.
        TouchList claimed;
    };
    struct Multi {
        MultiTouchDelegate* handler;
        int priority;
        unsigned order;
        bool removed = false;
        TouchList touches;  // the touches it saw begin and that are still down
    };

    // While an event is delivered (depth > 0) these vectors keep their size and
    // order: additions wait in the pending lists, removals only set `removed`.
    std::vector<Single> singles;  // ascending priority, later-registered first
    std::vector<Multi> multis;    // ascending priority, in order of registration
    std::vector<Single> pendingSingles;
    std::vector<Multi> pendingMultis;
    std::vector<Ref<Touch>> down;  // in order of arrival
    unsigned order = 0;
    // A counter and not a flag, since a handler may itself start an event, for example through
    // cancelAll(). Only the outermost event brings it back to zero and lets flush() act.
    int depth = 0;

    Touch* find(int id) const {
        for (const auto& t : down)
            if (t->getId() == id) return t.get();
        return nullptr;
    }
    // Inserts before the first entry that has a higher priority, or the same priority and an
    // earlier registration. With priorities 0, 0, 5 in place, a new 0 goes to the very front and a
    // new 5 lands third, ahead of the old 5.
    void insertSingle(Single s) {
        auto at = std::find_if(singles.begin(), singles.end(), [&](const Single& o) {
            return o.priority > s.priority || (o.priority == s.priority && o.order < s.order);
        });
        singles.insert(at, std::move(s));
    }
    // Only a strictly higher priority stops the search, so equals stay in order of registration: a
    // new 0 among 0, 0, 5 goes third.
    void insertMulti(Multi m) {
        auto at = std::find_if(multis.begin(), multis.end(),
                               [&](const Multi& o) { return o.priority > m.priority; });
        multis.insert(at, std::move(m));
    }
    // Applies the parked changes once no event is running: marked entries are erased first, then
    // pending ones are inserted in sorted position. Calling it at a greater depth does nothing, so
    // each event and each removal can end with it unconditionally.
    void flush() {
        if (depth > 0) return;
        singles.erase(
            std::remove_if(singles.begin(), singles.end(), [](const Single& s) { return s.removed; }),
            singles.end());
        multis.erase(std::remove_if(multis.begin(), multis.end(), [](const Multi& m) { return m.removed; }),
                     multis.end());
        std::vector<Single> newSingles;
        std::vector<Multi> newMultis;
        newSingles.swap(pendingSingles);
        newMultis.swap(pendingMultis);
        for (auto& s : newSingles) insertSingle(std::move(s));
        for (auto& m : newMultis) insertMulti(std::move(m));
    }

    // Began is absent because it creates claims by the handler's answer, whereas these phases
    // follow claims that already exist.
    enum class Phase { Moved, Ended, Cancelled };

    // The claimants of `touch`, in handler order.
    void deliverSingle(Touch* touch, Phase phase) {
        // Callers have raised the depth, so the vector cannot grow or shrink here and the
        // reference below stays valid across the call.
        for (std::size_t i = 0; i < singles.size(); ++i) {
            Single& s = singles[i];
            if (s.removed || !contains(s.claimed, touch)) continue;
            // The claim is dropped before the final call, so a handler that starts another event
            // from inside it is not told twice that the same touch finished.
            if (phase != Phase::Moved) removeTouch(s.claimed, touch);
            SingleTouchDelegate* h = s.handler;
            const Ref<Object> keep = keepAlive(h);
            switch (phase) {
                case Phase::Moved:
                    h->touchMoved(touch);
                    break;
                case Phase::Ended:
                    h->touchEnded(touch);
                    break;
                case Phase::Cancelled:
                    h->touchCancelled(touch);
                    break;
            }
        }
    }

    void deliverMulti(MultiTouchDelegate* h, const TouchList& touches, Phase phase) {
        const Ref<Object> keep = keepAlive(h);
        switch (phase) {
            case Phase::Moved:
                h->touchesMoved(touches);
                break;
            case Phase::Ended:
                h->touchesEnded(touches);
                break;
            case Phase::Cancelled:
                h->touchesCancelled(touches);
                break;
        }
    }
};

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addSingle(SingleTouchDelegate* handler, int priority, bool swallows) {
    if (!handler || isRegistered(handler)) return;
    // The order number is used up even when the entry has to wait, which keeps several additions
    // made during one event in their proper sequence.
    Impl::Single s{handler, priority, swallows, ++impl_->order, false, {}};
    if (impl_->depth > 0)
        impl_->pendingSingles.push_back(std::move(s));
    else
        impl_->insertSingle(std::move(s));
}

void TouchDispatcher::addMulti(MultiTouchDelegate* handler, int priority) {
    if (!handler || isRegistered(handler)) return;
    Impl::Multi m{handler, priority, ++impl_->order, false, {}};
    if (impl_->depth > 0)
        impl_->pendingMultis.push_back(std::move(m));
    else
        impl_->insertMulti(std::move(m));
}

void TouchDispatcher::removeSingle(SingleTouchDelegate* handler) {
    auto& p = impl_->pendingSingles;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const Impl::Single& s) { return s.handler == handler; }),
            p.end());
    // The claims are cleared at once, even in mid-event, so the handler gets nothing more for its
    // touches. Outside an event, flush() then erases the entry immediately.
    for (auto& s : impl_->singles)
        if (s.handler == handler) {
            s.removed = true;
            s.claimed.clear();
        }
    impl_->flush();
}

void TouchDispatcher::removeMulti(MultiTouchDelegate* handler) {
    auto& p = impl_->pendingMultis;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const Impl::Multi& m) { return m.handler == handler; }),
            p.end());
    for (auto& m : impl_->multis)
        if (m.handler == handler) {
            m.removed = true;
            m.touches.clear();
        }
    impl_->flush();
}

// Drops handlers and their claims but leaves `down` alone, so fingers on the screen are still
// tracked and handlers added later do not receive them.
void TouchDispatcher::removeAll() {
    for (auto& s : impl_->singles) {
        s.removed = true;
        s.claimed.clear();
    }
    for (auto& m : impl_->multis) {
        m.removed = true;
        m.touches.clear();
    }
    impl_->pendingSingles.clear();
    impl_->pendingMultis.clear();
    impl_->flush();
}

// A marked entry counts as gone and a pending one as present. A handler can therefore be removed
// and added again within one event, while adding it twice is still refused.
bool TouchDispatcher::isRegistered(const SingleTouchDelegate* handler) const {
    const auto& i = *impl_;
    return std::any_of(i.singles.begin(), i.singles.end(),
                       [&](const Impl::Single& s) { return s.handler == handler && !s.removed; }) ||
           std::any_of(i.pendingSingles.begin(), i.pendingSingles.end(),
                       [&](const Impl::Single& s) { return s.handler == handler; });
}

bool TouchDispatcher::isRegistered(const MultiTouchDelegate* handler) const {
    const auto& i = *impl_;
    return std::any_of(i.multis.begin(), i.multis.end(),
                       [&](const Impl::Multi& m) { return m.handler == handler && !m.removed; }) ||
           std::any_of(i.pendingMultis.begin(), i.pendingMultis.end(),
                       [&](const Impl::Multi& m) { return m.handler == handler; });
}

void TouchDispatcher::began(const std::vector<Point>& points) {
    Impl& d = *impl_;
    // A began for a finger still down means its end was lost (the platform dropped
    // it): the stale touch is cancelled for its claimants before the new one begins,
    // so no handler keeps holding a finger that has gone.
    std::vector<Point> stale;
    // The stale touch is reported at its last known place, not at the new finger's, so its cancel
    // carries no jump.
    for (const Point& p : points)
        if (const Touch* t = d.find(p.id)) stale.push_back({p.id, t->getLocation()});
    // This runs before the depth is raised here, so in an outermost event its flush() applies
    // registration changes made by the cancel call-backs before the new touches are offered.
    if (!stale.empty()) finish(stale, true);
    ++d.depth;
    TouchList fresh;
    for (const Point& p : points) {
        if (d.find(p.id)) continue;  // named twice in this event: keep the first
        d.down.push_back(Ref<Touch>::adopt(new Touch(p.id, p.location)));
        fresh.push_back(d.down.back().get());
    }
    if (enabled_) {
        TouchList open;  // began in this event and not swallowed
        for (Touch* touch : fresh) {
            bool swallowed = false;
            // The walk ends at the first claimant that swallows. Claimants that do not swallow
            // each record the touch and let it go on to later handlers and to the multi-touch
            // ones.
            for (std::size_t i = 0; i < d.singles.size() && !swallowed; ++i) {
                if (d.singles[i].removed) continue;
                SingleTouchDelegate* h = d.singles[i].handler;
                const Ref<Object> keep = keepAlive(h);
                if (!h->touchBegan(touch)) continue;
                Impl::Single& s = d.singles[i];
                if (s.removed) continue;  // it unregistered while claiming: no events for it
                s.claimed.push_back(touch);
                swallowed = s.swallows;
            }
            if (!swallowed) open.push_back(touch);
        }
        if (!open.empty()) {
            for (std::size_t i = 0; i < d.multis.size(); ++i) {
                Impl::Multi& m = d.multis[i];
                if (m.removed) continue;
                // Recorded before the call, so that if the handler unregisters from inside it,
                // removeMulti() clears these touches as well.
                m.touches.insert(m.touches.end(), open.begin(), open.end());
                MultiTouchDelegate* h = m.handler;
                const Ref<Object> keep = keepAlive(h);
                h->touchesBegan(open);
            }
        }
    }
    --d.depth;
    d.flush();
}

void TouchDispatcher::moved(const std::vector<Point>& points) {
    Impl& d = *impl_;
    ++d.depth;
    TouchList movedNow;
    // All touches are updated before any handler runs, so a handler that looks at another finger
    // sees its position for this event, not the previous one.
    for (const auto& t : d.down) {
        auto p =
            std::find_if(points.begin(), points.end(), [&](const Point& q) { return q.id == t->getId(); });
        if (p == points.end()) {
            // Moving a touch to where it already is makes previous equal location. A finger that
            // went from x 100 to 120 has a delta of 20, and 0 after the next event that leaves it
            // out.
            t->moveTo(t->getLocation());
        } else {
            t->moveTo(p->location);
            movedNow.push_back(t.get());
        }
    }
    if (enabled_ && !movedNow.empty()) {
        for (Touch* touch : movedNow) d.deliverSingle(touch, Impl::Phase::Moved);
        for (std::size_t i = 0; i < d.multis.size(); ++i) {
            const Impl::Multi& m = d.multis[i];
            if (m.removed) continue;
            const bool concerned = std::any_of(movedNow.begin(), movedNow.end(),
                                               [&](const Touch* t) { return contains(m.touches, t); });
            if (!concerned) continue;
            const TouchList held = m.touches;  // the handler may unregister while it reads
            d.deliverMulti(m.handler, held, Impl::Phase::Moved);
        }
    }
    --d.depth;
    d.flush();
}

void TouchDispatcher::ended(const std::vector<Point>& points) {
    finish(points, false);
}
void TouchDispatcher::cancelled(const std::vector<Point>& points) {
    finish(points, true);
}

void TouchDispatcher::finish(const std::vector<Point>& points, bool cancel) {
    Impl& d = *impl_;
    ++d.depth;
    // These references keep the touches alive through the call-backs and after their removal from
    // `down`.
    std::vector<Ref<Touch>> leaving;
    for (const Point& p : points) {
        Touch* t = d.find(p.id);
        // Skips fingers that are not down and ids named twice, so each touch finishes once.
        if (!t ||
            std::any_of(leaving.begin(), leaving.end(), [&](const Ref<Touch>& l) { return l.get() == t; }))
            continue;
        // An unchanged location leaves previous alone, so the last delta survives: after a move
        // from 100 to 120, ending at 120 still shows 20, while ending at 130 shows 10.
        if (t->getLocation() != p.location) t->moveTo(p.location);
        leaving.emplace_back(t);
    }
    if (enabled_) {
        const auto phase = cancel ? Impl::Phase::Cancelled : Impl::Phase::Ended;
        for (const auto& t : leaving) d.deliverSingle(t.get(), phase);
        for (std::size_t i = 0; i < d.multis.size(); ++i) {
            Impl::Multi& m = d.multis[i];
            if (m.removed) continue;
            TouchList mine;
            for (Touch* t : m.touches)
                if (std::any_of(leaving.begin(), leaving.end(),
                                [&](const Ref<Touch>& l) { return l.get() == t; }))
                    mine.push_back(t);
            if (mine.empty()) continue;
            // Taken out first, so a later moved or finished set from a nested event no longer
            // includes them.
            for (Touch* t : mine) removeTouch(m.touches, t);
            d.deliverMulti(m.handler, mine, phase);
        }
    }
    // Touches leave `down` only after all deliveries, so touchesDown() called from an end or
    // cancel handler still lists them.
    for (const auto& t : leaving) {
        d.down.erase(std::remove_if(d.down.begin(), d.down.end(),
                                    [&](const Ref<Touch>& x) { return x.get() == t.get(); }),
                     d.down.end());
        // This purge also covers what delivery did not reach: while disabled the loops above are
        // skipped, and the lists would otherwise keep pointers to touches that are gone.
        for (auto& s : d.singles) removeTouch(s.claimed, t.get());
        for (auto& m : d.multis) removeTouch(m.touches, t.get());
        // Handlers may still compare a stored pointer with new touches this frame.
        t->retain();
        t->autorelease();
    }
    --d.depth;
    d.flush();
}

void TouchDispatcher::cancelAll() {
    // The points are copied out first because finish() erases from `down` as it works.
    std::vector<Point> points;
    for (const auto& t : impl_->down) points.push_back({t->getId(), t->getLocation()});
    if (!points.empty()) cancelled(points);
}

void TouchDispatcher::releaseHeld(const std::function<bool(Object*)>& which) {
    Impl& d = *impl_;
    ++d.depth;
    // Claims are taken away before the call, so a handler that touches the dispatcher
    // from its cancel sees itself holding nothing.
    for (std::size_t i = 0; i < d.singles.size(); ++i) {
        Impl::Single& s = d.singles[i];
        if (s.removed || s.claimed.empty()) continue;
        Object* object = dynamic_cast<Object*>(s.handler);
        if (!object || !which(object)) continue;
        // References and not bare pointers, since the handler may finish these touches from inside
        // its first cancel while the rest are still to be reported.
        std::vector<Ref<Touch>> held(s.claimed.begin(), s.claimed.end());
        s.claimed.clear();
        SingleTouchDelegate* h = s.handler;
        const Ref<Object> keep(object);
        for (const auto& t : held) h->touchCancelled(t.get());
    }
    for (std::size_t i = 0; i < d.multis.size(); ++i) {
        Impl::Multi& m = d.multis[i];
        if (m.removed || m.touches.empty()) continue;
        Object* object = dynamic_cast<Object*>(m.handler);
        if (!object || !which(object)) continue;
        const TouchList held = m.touches;
        m.touches.clear();
        d.deliverMulti(m.handler, held, Impl::Phase::Cancelled);
    }
    --d.depth;
    d.flush();
}

TouchList TouchDispatcher::touchesDown() const {
    TouchList list;
    for (const auto& t : impl_->down) list.push_back(t.get());
    return list;
}

}  // namespace stage
