/*
 * Routes finger events through two priority-sorted lists and keeps one Touch per finger from began
 * until ended or cancelled. began records new touches, lets single handlers claim them and passes
 * the unswallowed ones to multi handlers; moved and finish then follow those claims. While an
 * event runs, removals only set a flag and additions wait in pending lists, so indexes stay valid
 * in the delivery loops. flush applies both once the outermost event is over, or at once between
 * events.
 */
#include "stage/TouchDispatcher.hpp"

#include <algorithm>

namespace stage {

namespace {

// Casts across from the delegate interface; a handler that is not an Object gives null, and then
// nothing is retained.
template <class H>
Object* asObject(H* handler) {
    return dynamic_cast<Object*>(handler);
}

}  // namespace

struct TouchDispatcher::Impl {
    struct Single {
        SingleTouchDelegate* handler;
        int priority;
        bool swallows;
        unsigned order;
        // Set instead of erasing the entry, because a delivery loop may be standing on it.
        bool removed = false;
        // Touches this handler accepted in touchBegan; raw pointers, kept alive by down.
        std::vector<Touch*> claimed;
    };
    struct Multi {
        MultiTouchDelegate* handler;
        int priority;
        unsigned order;
        bool removed = false;
    };

    std::vector<Single> singles;  // ascending priority, later-registered first
    std::vector<Multi> multis;    // ascending priority, in order of registration
    std::vector<Single> pendingSingles;
    std::vector<Multi> pendingMultis;
    std::vector<Ref<Touch>> down;  // in order of arrival
    std::vector<Touch*> swallowed;
    // Stamped on each registration, also a pending one, so ties in priority can be settled later.
    unsigned order = 0;
    // Number of events in progress; above 1 when a handler triggers another event, such as
    // cancelAll.
    int depth = 0;

    Touch* find(int id) const {
        for (const auto& t : down)
            if (t->getId() == id) return t.get();
        return nullptr;
    }
    bool isSwallowed(const Touch* t) const {
        return std::find(swallowed.begin(), swallowed.end(), t) != swallowed.end();
    }
    // Stops at the first entry with a higher priority, or an equal one registered earlier. Adding
    // A then B, both at priority 0, gives B, A.
    void insertSingle(Single s) {
        auto at = std::find_if(singles.begin(), singles.end(), [&](const Single& o) {
            return o.priority > s.priority || (o.priority == s.priority && o.order < s.order);
        });
        singles.insert(at, std::move(s));
    }
    // Only a higher priority stops the search, so A then B at equal priority stay A, B.
    void insertMulti(Multi m) {
        auto at = std::find_if(multis.begin(), multis.end(), [&](const Multi& o) { return o.priority > m.priority; });
        multis.insert(at, m);
    }
    // Flagged entries go before pending ones come in: a handler removed and added again during one
    // event has an entry of each kind until now.
    void flush() {
        if (depth > 0) return;
        singles.erase(std::remove_if(singles.begin(), singles.end(), [](const Single& s) { return s.removed; }),
                      singles.end());
        multis.erase(std::remove_if(multis.begin(), multis.end(), [](const Multi& m) { return m.removed; }),
                     multis.end());
        for (auto& s : pendingSingles) insertSingle(std::move(s));
        for (auto& m : pendingMultis) insertMulti(m);
        pendingSingles.clear();
        pendingMultis.clear();
    }

    enum class Phase { Began, Moved, Ended, Cancelled };

    void deliverSingle(Touch* touch, Phase phase) {
        for (std::size_t i = 0; i < singles.size(); ++i) {
            Single& s = singles[i];
            if (s.removed) continue;
            auto it = std::find(s.claimed.begin(), s.claimed.end(), touch);
            if (it == s.claimed.end()) continue;
            // The claim is dropped before the call, so a nested cancel from inside the handler
            // cannot deliver a second end for this touch.
            if (phase != Phase::Moved) s.claimed.erase(it);
            SingleTouchDelegate* h = s.handler;
            Ref<Object> keep(asObject(h));
            switch (phase) {
                case Phase::Began: break;
                case Phase::Moved: h->touchMoved(touch); break;
                case Phase::Ended: h->touchEnded(touch); break;
                case Phase::Cancelled: h->touchCancelled(touch); break;
            }
        }
    }

    void deliverMulti(const TouchList& touches, Phase phase) {
        if (touches.empty()) return;
        for (std::size_t i = 0; i < multis.size(); ++i) {
            if (multis[i].removed) continue;
            MultiTouchDelegate* h = multis[i].handler;
            Ref<Object> keep(asObject(h));
            switch (phase) {
                case Phase::Began: h->touchesBegan(touches); break;
                case Phase::Moved: h->touchesMoved(touches); break;
                case Phase::Ended: h->touchesEnded(touches); break;
                case Phase::Cancelled: h->touchesCancelled(touches); break;
            }
        }
    }
};

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addSingle(SingleTouchDelegate* handler, int priority, bool swallows) {
    // Adding a registered handler again is ignored, so its first priority and swallow setting
    // stay.
    if (!handler || isRegistered(handler)) return;
    Impl::Single s{handler, priority, swallows, ++impl_->order, false, {}};
    if (impl_->depth > 0)
        impl_->pendingSingles.push_back(std::move(s));
    else
        impl_->insertSingle(std::move(s));
}

void TouchDispatcher::addMulti(MultiTouchDelegate* handler, int priority) {
    if (!handler || isRegistered(handler)) return;
    Impl::Multi m{handler, priority, ++impl_->order, false};
    if (impl_->depth > 0)
        impl_->pendingMultis.push_back(m);
    else
        impl_->insertMulti(m);
}

void TouchDispatcher::removeSingle(SingleTouchDelegate* handler) {
    auto& p = impl_->pendingSingles;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const Impl::Single& s) { return s.handler == handler; }), p.end());
    for (auto& s : impl_->singles)
        if (s.handler == handler) {
            s.removed = true;
            // With no claims left, the handler gets no further events for touches it held, even
            // within the current event.
            s.claimed.clear();
        }
    impl_->flush();
}

void TouchDispatcher::removeMulti(MultiTouchDelegate* handler) {
    auto& p = impl_->pendingMultis;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const Impl::Multi& m) { return m.handler == handler; }), p.end());
    for (auto& m : impl_->multis)
        if (m.handler == handler) m.removed = true;
    impl_->flush();
}

void TouchDispatcher::removeAll() {
    for (auto& s : impl_->singles) {
        s.removed = true;
        s.claimed.clear();
    }
    for (auto& m : impl_->multis) m.removed = true;
    impl_->pendingSingles.clear();
    impl_->pendingMultis.clear();
    impl_->flush();
}

// Entries flagged as removed do not count, which lets a handler be removed and added again within
// one event.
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
    ++d.depth;
    TouchList fresh;
    for (const Point& p : points) {
        if (d.find(p.id)) continue;  // the platform repeated a began; keep the first
        Touch* touch = new Touch(p.id, p.location);
        // down holds the reference that keeps the touch alive; fresh is only a view of this
        // event's new touches.
        d.down.push_back(Ref<Touch>::adopt(touch));
        fresh.push_back(touch);
    }
    TouchList unclaimed;
    for (Touch* touch : fresh) {
        bool swallowed = false;
        // While disabled, touches are still tracked in down, but no handler can claim them.
        if (enabled_) {
            for (std::size_t i = 0; i < d.singles.size(); ++i) {
                if (d.singles[i].removed) continue;
                SingleTouchDelegate* h = d.singles[i].handler;
                Ref<Object> keep(asObject(h));
                if (!h->touchBegan(touch)) continue;
                // The list may not move during the call (additions wait), but the
                // handler may have been removed meanwhile.
                Impl::Single& s = d.singles[i];
                if (s.removed) continue;
                s.claimed.push_back(touch);
                if (s.swallows) {
                    swallowed = true;
                    d.swallowed.push_back(touch);
                    // Handlers further down the list are not even asked. Without swallowing, the
                    // loop goes on and several handlers may claim the same touch.
                    break;
                }
            }
        }
        if (!swallowed) unclaimed.push_back(touch);
    }
    if (enabled_) {
        // Touches that began in this event, minus the swallowed ones.
        d.deliverMulti(unclaimed, Impl::Phase::Began);
    }
    --d.depth;
    d.flush();
}

void TouchDispatcher::moved(const std::vector<Point>& points) {
    Impl& d = *impl_;
    ++d.depth;
    // Every finger that is down moves: those not in the event stay where they are,
    // so their previous location catches up and their delta is zero.
    TouchList movedNow;
    for (const auto& t : d.down) {
        auto p = std::find_if(points.begin(), points.end(), [&](const Point& q) { return q.id == t->getId(); });
        t->moveTo(p != points.end() ? p->location : t->getLocation());
        if (p != points.end()) movedNow.push_back(t.get());
    }
    if (enabled_) {
        // Single handlers get only the fingers in the event, multi handlers every unswallowed
        // finger down. With 1 and 2 down and only 2 moving, singles see 2 and multis see both.
        for (Touch* touch : movedNow) d.deliverSingle(touch, Impl::Phase::Moved);
        TouchList all;
        for (const auto& t : d.down)
            if (!d.isSwallowed(t.get())) all.push_back(t.get());
        if (!movedNow.empty()) d.deliverMulti(all, Impl::Phase::Moved);
    }
    --d.depth;
    d.flush();
}

void TouchDispatcher::ended(const std::vector<Point>& points) { finish(points, false); }
void TouchDispatcher::cancelled(const std::vector<Point>& points) { finish(points, true); }

void TouchDispatcher::finish(const std::vector<Point>& points, bool cancel) {
    Impl& d = *impl_;
    ++d.depth;
    std::vector<Ref<Touch>> leaving;
    for (const Point& p : points) {
        Touch* t = d.find(p.id);
        if (!t) continue;
        // Lifting at the last known place skips moveTo, which would set the previous location to
        // the current one and zero the delta.
        if (t->getLocation() != p.location) t->moveTo(p.location);
        leaving.emplace_back(t);
    }
    const auto phase = cancel ? Impl::Phase::Cancelled : Impl::Phase::Ended;
    TouchList multi;
    for (const auto& t : leaving) {
        // Not tied to enabled_: a handler that claimed a touch hears of its end even if
        // dispatching was disabled meanwhile. Multi handlers do not.
        d.deliverSingle(t.get(), phase);
        if (!d.isSwallowed(t.get())) multi.push_back(t.get());
    }
    if (enabled_) d.deliverMulti(multi, phase);
    // Cleanup waits until all handlers have run, so touchesDown still lists the leaving fingers
    // during the calls, and the swallowed check above still works.
    for (const auto& t : leaving) {
        d.down.erase(std::remove_if(d.down.begin(), d.down.end(), [&](const Ref<Touch>& x) { return x.get() == t.get(); }),
                     d.down.end());
        // The raw pointers must go along with the touch; a later Touch at the same address would
        // otherwise count as swallowed.
        d.swallowed.erase(std::remove(d.swallowed.begin(), d.swallowed.end(), t.get()), d.swallowed.end());
        for (auto& s : d.singles) s.claimed.erase(std::remove(s.claimed.begin(), s.claimed.end(), t.get()), s.claimed.end());
    }
    --d.depth;
    d.flush();
}

void TouchDispatcher::cancelAll() {
    std::vector<Point> points;
    // Copied first, since finish removes entries from down. Using the current locations means no
    // touch is moved by the cancel.
    for (const auto& t : impl_->down) points.push_back({t->getId(), t->getLocation()});
    if (!points.empty()) cancelled(points);
}

TouchList TouchDispatcher::touchesDown() const {
    TouchList list;
    for (const auto& t : impl_->down) list.push_back(t.get());
    return list;
}

}  // namespace stage
