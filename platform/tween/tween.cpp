#include "platform/tween/tween.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/callback_guard.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

namespace {
// The elastic curve's 2^y and sin(a), for y in [-10, 0] and a in [-2, 20], to within a few 1e-7: a pass spends
// most of its time in them when they come from libm.
inline float exp2Small(float y) {
    const int k = static_cast<int>(y < 0 ? y - 0.5f : y + 0.5f);  // nearest whole power
    const float f = y - static_cast<float>(k);                    // in [-0.5, 0.5]
    // Taylor series of e^(f ln 2), degree 6.
    float p = 1.5403530e-4f;
    p = p * f + 1.3333558e-3f;
    p = p * f + 9.6181291e-3f;
    p = p * f + 5.5504109e-2f;
    p = p * f + 2.4022651e-1f;
    p = p * f + 6.9314718e-1f;
    p = p * f + 1.0f;
    return p * std::bit_cast<float>(static_cast<std::uint32_t>(k + 127) << 23);  // p * 2^k, k in [-10, 0]
}
inline float sinSmall(float a) {
    const int k = static_cast<int>(a * (1 / mathf::PI) + (a < 0 ? -0.5f : 0.5f));  // nearest multiple of pi
    const float kf = static_cast<float>(k);
    // a - k pi in three parts, so the reduction loses nothing.
    float r = a - kf * 3.140625f;
    r -= kf * 9.67502593994140625e-4f;
    r -= kf * 1.509957990978376432e-7f;
    const float r2 = r * r;
    // Taylor series of sin on [-pi/2, pi/2], degree 11.
    float p = -2.5052108e-8f;
    p = p * r2 + 2.7557319e-6f;
    p = p * r2 - 1.9841270e-4f;
    p = p * r2 + 8.3333333e-3f;
    p = p * r2 - 1.6666667e-1f;
    const float s = r + r * r2 * p;
    return (k & 1) ? -s : s;
}

// Inlined into the pass; EaseValue is the public face.
inline float ease(Ease ease, float x) {
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InQuad:
            return x * x;
        case Ease::OutQuad:
            return 1 - (1 - x) * (1 - x);
        case Ease::InOutQuad:
            return x < 0.5f ? 2 * x * x : 1 - (-2 * x + 2) * (-2 * x + 2) / 2;
        case Ease::InCubic:
            return x * x * x;
        case Ease::OutCubic: {
            float u = 1 - x;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (x < 0.5f) return 4 * x * x * x;
            float u = -2 * x + 2;
            return 1 - u * u * u / 2;
        }
        case Ease::OutElastic: {
            if (x <= 0) return 0;
            if (x >= 1) return 1;
            constexpr float c4 = 2 * mathf::PI / 3;
            return exp2Small(-10 * x) * sinSmall((x * 10 - 0.75f) * c4) + 1;
        }
    }
    return x;
}
}  // namespace

float EaseValue(Ease e, float x) { return ease(e, x); }

// ---- storage ----

namespace {
enum Flags : std::uint8_t { kAlive = 1, kPaused = 2, kBackward = 4, kPingPong = 8, kRepeat = 16, kHasExtra = 32 };
}

/// The hot part of a tween, kept small and plain so that a pass is one walk over a flat array.
struct Tweener::Record {
    Handle target;
    std::uint32_t slot;
    Tweener::Kind kind;
    Ease ease;
    std::uint8_t axis;
    std::uint8_t flags;
    double elapsed;  // in the current leg; double, so that a long run of frame deltas does not drift
    float duration;
    std::int32_t loopsLeft;  // legs (ping-pong) or runs (repeat) still to start; < 0 without end
    Vector3 from;
    Vector3 to;
    // What the target's parent had a child read when the tween last ran: only fetched ahead (the parent may
    // have gone since), so that fetching it need not wait for the target.
    std::uintptr_t parentSeen;
};

namespace {
inline std::uintptr_t seen(const Transform* parent) { return parent ? parent->childReadsAt() : 0; }
}  // namespace

/// Callbacks, held apart so that they keep their address while the tables grow inside a callback.
struct Tweener::Extra {
    std::function<void()> onComplete;
    Handle completeOwner;
    bool hasCompleteOwner = false;
    std::function<void(float)> onUpdate;
};

struct Tweener::Slot {
    std::uint32_t generation = 1;
    std::int32_t index = -1;  // in records_, or -1 when free
    Handle key;
    std::int32_t prev = -1, next = -1;  // the other tweens of the same key
    std::unique_ptr<Extra> extra;
};

Tweener::Tweener() { slots_.emplace_back(); }
Tweener::~Tweener() = default;

void Tweener::shutdown() {
    // Callbacks may hold objects of the run: let them go before the objects do.
    records_.clear();
    slots_.clear();
    slots_.emplace_back();
    free_.clear();
    heads_.clear();
    live_ = 0;
    dead_ = 0;
}

void Tweener::step(Phase phase) {
    if (phase == Phase::Tweens) advance(Time::deltaTime());
}

Handle Tweener::keyOf(const Object* object) {
    if (!object) return {};
    if (auto* c = dynamic_cast<const Component*>(object)) return c->gameObject()->handle();
    return object->handle();
}

Tweener::Head* Tweener::head(Handle key) {
    if (!key || key.index >= heads_.size()) return nullptr;
    Head& h = heads_[key.index];
    return h.generation == key.generation ? &h : nullptr;
}
const Tweener::Head* Tweener::head(Handle key) const { return const_cast<Tweener*>(this)->head(key); }

void Tweener::link(std::uint32_t slot, Handle key) {
    Slot& s = slots_[slot];
    s.key = key;
    s.prev = s.next = -1;
    if (!key) return;
    if (heads_.size() <= key.index) heads_.resize(key.index + 1);
    Head& h = heads_[key.index];
    if (h.generation != key.generation) h = Head{key.generation, -1};  // a list left by a removed object
    s.next = h.first;
    if (h.first >= 0) slots_[static_cast<std::size_t>(h.first)].prev = static_cast<std::int32_t>(slot);
    h.first = static_cast<std::int32_t>(slot);
}

void Tweener::unlink(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.prev >= 0)
        slots_[static_cast<std::size_t>(s.prev)].next = s.next;
    else if (Head* h = head(s.key); h && h->first == static_cast<std::int32_t>(slot))
        h->first = s.next;
    if (s.next >= 0) slots_[static_cast<std::size_t>(s.next)].prev = s.prev;
    s.prev = s.next = -1;
    s.key = {};
}

Tweener::Record* Tweener::find(TweenId id) {
    if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
    Slot& s = slots_[id.slot];
    if (s.generation != id.generation || s.index < 0) return nullptr;
    Record& r = records_[static_cast<std::size_t>(s.index)];
    return (r.flags & kAlive) ? &r : nullptr;
}
const Tweener::Record* Tweener::find(TweenId id) const { return const_cast<Tweener*>(this)->find(id); }

TweenId Tweener::start(Kind kind, const Object* target, const Object* key, Vector3 from, Vector3 to, float seconds,
                       int axis) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].index = static_cast<std::int32_t>(records_.size());
    link(slot, keyOf(key));
    Record r{};
    r.target = target ? target->handle() : Handle{};
    r.slot = slot;
    r.kind = kind;
    r.ease = Ease::Linear;
    r.axis = static_cast<std::uint8_t>(axis);
    r.flags = kAlive;
    r.duration = seconds;
    r.loopsLeft = 0;
    r.from = from;
    r.to = to;
    if (target && (kind == Kind::Move || kind == Kind::MoveAxis))
        r.parentSeen = seen(static_cast<const Transform*>(target)->parent());
    records_.push_back(r);
    ++live_;
    return TweenId{slot, slots_[slot].generation};
}

void Tweener::setEase(TweenId id, Ease ease) {
    if (Record* r = find(id)) r->ease = ease;
}

void Tweener::setLoop(TweenId id, bool pingPong, int count) {
    Record* r = find(id);
    if (!r) return;
    r->flags = static_cast<std::uint8_t>((r->flags & ~(kPingPong | kRepeat)) | (pingPong ? kPingPong : kRepeat));
    // Legs still to start after the current one.
    if (count <= 0)
        r->loopsLeft = -1;
    else
        r->loopsLeft = pingPong ? 2 * count - 1 : count - 1;
}

void Tweener::setOnComplete(TweenId id, std::function<void()> onComplete, const Object* owner) {
    Record* r = find(id);
    if (!r) return;
    Slot& s = slots_[id.slot];
    if (!s.extra) s.extra = std::make_unique<Extra>();
    s.extra->onComplete = std::move(onComplete);
    s.extra->hasCompleteOwner = owner != nullptr;
    s.extra->completeOwner = owner ? owner->handle() : Handle{};
    r->flags |= kHasExtra;
}

void Tweener::setOnUpdate(TweenId id, std::function<void(float)> onUpdate) {
    Record* r = find(id);
    if (!r) return;
    Slot& s = slots_[id.slot];
    if (!s.extra) s.extra = std::make_unique<Extra>();
    s.extra->onUpdate = std::move(onUpdate);
    r->flags |= kHasExtra;
}

// ---- stopping ----

void Tweener::kill(Record& r) {
    r.flags = static_cast<std::uint8_t>(r.flags & ~kAlive);
    unlink(r.slot);
    --live_;
    ++dead_;
}

void Tweener::cancel(const Object* key) {
    Head* h = head(keyOf(key));
    if (!h) return;
    while (h->first >= 0) {
        auto slot = static_cast<std::uint32_t>(h->first);
        kill(records_[static_cast<std::size_t>(slots_[slot].index)]);
    }
}

void Tweener::cancel(TweenId id) {
    if (Record* r = find(id)) kill(*r);
}

void Tweener::cancelAll() {
    if (passing_) {
        for (Record& r : records_)
            if (r.flags & kAlive) kill(r);
        return;
    }
    // Between passes nothing can be running a callback: drop everything at once.
    for (const Record& r : records_) {
        Slot& s = slots_[r.slot];
        if (s.key && s.key.index < heads_.size()) heads_[s.key.index].first = -1;
        s.key = {};
        s.prev = s.next = -1;
        s.index = -1;
        ++s.generation;
        s.extra.reset();
        free_.push_back(r.slot);
    }
    records_.clear();
    live_ = 0;
    dead_ = 0;
}

void Tweener::setPaused(const Object* key, bool paused) {
    const Head* h = head(keyOf(key));
    for (std::int32_t s = h ? h->first : -1; s >= 0; s = slots_[static_cast<std::size_t>(s)].next) {
        Record& r = records_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(s)].index)];
        r.flags = static_cast<std::uint8_t>(paused ? (r.flags | kPaused) : (r.flags & ~kPaused));
    }
}

bool Tweener::isTweening(const Object* key) const {
    const Head* h = head(keyOf(key));
    return h && h->first >= 0;
}

bool Tweener::isRunning(TweenId id) const { return find(id) != nullptr; }

void Tweener::sweep() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        Slot& s = slots_[r.slot];
        if (!(r.flags & kAlive)) {
            s.index = -1;
            ++s.generation;
            s.extra.reset();
            free_.push_back(r.slot);
            continue;
        }
        if (out != i) {
            records_[out] = r;
            s.index = static_cast<std::int32_t>(out);
        }
        ++out;
    }
    records_.resize(out);
    dead_ = 0;
}

// ---- the pass ----

namespace {
inline Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
// Chooses rather than indexes: a store into one float of a vector that is read whole right after stalls the
// load until the store has left.
inline void setAxis(Vector3& v, int axis, float value) {
    v = {axis == 0 ? value : v.x, axis == 1 ? value : v.y, axis == 2 ? value : v.z};
}
}  // namespace

void Tweener::finish(std::size_t index) {
    Record& r = records_[index];
    Slot& s = slots_[r.slot];
    Extra* extra = (r.flags & kHasExtra) ? s.extra.get() : nullptr;
    const Handle key = s.key;
    kill(r);
    if (!extra || !extra->onComplete) return;
    // The extra may be dropped by what earlier completions do: keep a moved-out copy until the pass's end.
    due_.push_back(Due{std::move(extra->onComplete), extra->hasCompleteOwner, extra->completeOwner, key});
}

// Targets live in separate allocations, and a world move also reads the parent's kept matrices: fetch both far
// ahead, the parent as last seen, so that neither fetch waits for memory.
void Tweener::prefetch(const ObjectTable& table, std::size_t i, std::size_t n) const {
    constexpr std::size_t kAhead = 24;
    if (i + kAhead >= n) return;
    const Record& r = records_[i + kAhead];
    if (r.parentSeen) Transform::prefetchForChild(r.parentSeen);
    if (const Object* target = table.get(r.target)) switch (r.kind) {
            case Kind::GraphicAlpha:
                __builtin_prefetch(&static_cast<const Graphic*>(target)->color, 1);
                break;
            case Kind::GroupAlpha:
                __builtin_prefetch(&static_cast<const CanvasGroup*>(target)->alpha, 1);
                break;
            case Kind::Value:
                break;
            default:
                static_cast<const Transform*>(target)->prefetchPlacement();
                break;
        }
}

void Tweener::advance(float dt) {
    if (dead_) sweep();
    if (records_.empty()) return;
    ObjectTable& table = objectTable();
    passing_ = true;
    const std::size_t n = records_.size();  // tweens started during the pass wait for the next one
    for (std::size_t i = 0; i < n; ++i) {
        prefetch(table, i, n);
        Record& r = records_[i];
        if (!(r.flags & kAlive)) continue;
        Object* target = table.get(r.target);
        if (!target) {
            if (r.kind != Kind::Value || r.target) {  // a value tween without owner has no target to lose
                kill(r);                              // paused ones too: nothing could resume them
                continue;
            }
        }
        if (r.flags & kPaused) continue;

        // Where the current leg stands. A leg shows its end value when time lands on it (within kTimeSlack);
        // time beyond the end goes to the next leg, so loops keep their rhythm. A tween without duration
        // finishes one leg per pass.
        bool ended = false;
        float e;
        r.elapsed += dt;
        if (r.duration <= 0) {
            e = (r.flags & kBackward) ? 0.0f : 1.0f;
            r.elapsed = 0;
            if (r.loopsLeft == 0) {
                ended = true;
            } else {
                if (r.loopsLeft > 0) --r.loopsLeft;
                if (r.flags & kPingPong) r.flags ^= kBackward;
            }
        } else {
            while (r.elapsed > r.duration + kTimeSlack && r.loopsLeft != 0) {
                r.elapsed -= r.duration;
                if (r.loopsLeft > 0) --r.loopsLeft;
                if (r.flags & kPingPong) r.flags ^= kBackward;
            }
            if (r.elapsed + kTimeSlack >= r.duration && r.loopsLeft == 0) {
                ended = true;
                e = (r.flags & kBackward) ? 0.0f : 1.0f;
            } else {
                float t = std::min(static_cast<float>(r.elapsed / r.duration), 1.0f);
                e = ease(r.ease, (r.flags & kBackward) ? 1 - t : t);
            }
        }

        switch (r.kind) {
            case Kind::Move:
                static_cast<Transform*>(target)->setPosition(lerp(r.from, r.to, e));
                r.parentSeen = seen(static_cast<Transform*>(target)->parent());
                break;
            case Kind::MoveAxis: {
                auto* tr = static_cast<Transform*>(target);
                const bool root = tr->parent() == nullptr;  // world and local agree: skip the matrices
                Vector3 p = root ? tr->localPosition() : tr->position();
                setAxis(p, r.axis, r.from.x + (r.to.x - r.from.x) * e);
                if (root)
                    tr->setLocalPosition(p);
                else
                    tr->setPosition(p);
                r.parentSeen = seen(tr->parent());
                break;
            }
            case Kind::MoveLocal:
                static_cast<Transform*>(target)->setLocalPosition(lerp(r.from, r.to, e));
                break;
            case Kind::MoveLocalAxis: {
                auto* tr = static_cast<Transform*>(target);
                Vector3 p = tr->localPosition();
                setAxis(p, r.axis, r.from.x + (r.to.x - r.from.x) * e);
                tr->setLocalPosition(p);
                break;
            }
            case Kind::Scale:
                static_cast<Transform*>(target)->setLocalScale(lerp(r.from, r.to, e));
                break;
            case Kind::GraphicAlpha:
                static_cast<Graphic*>(target)->color.a = r.from.x + (r.to.x - r.from.x) * e;
                break;
            case Kind::GroupAlpha:
                static_cast<CanvasGroup*>(target)->alpha = r.from.x + (r.to.x - r.from.x) * e;
                break;
            case Kind::Value:
                if (r.flags & kHasExtra) {
                    Extra* extra = slots_[r.slot].extra.get();
                    if (extra && extra->onUpdate) {
                        const float value = r.from.x + (r.to.x - r.from.x) * e;
                        guarded(target, "a tween update", [&] { extra->onUpdate(value); });  // may grow the tables
                        if (!(records_[i].flags & kAlive)) continue;
                    }
                }
                break;
        }
        if (ended) finish(i);
    }
    // Every tween has advanced: now the completions of those that ended, in start order.
    std::vector<Due> due;
    due.swap(due_);
    for (Due& d : due) {
        if (d.hasOwner && !table.get(d.owner)) continue;
        guarded(table.get(d.hasOwner ? d.owner : d.key), "a tween completion", d.onComplete);
    }
    passing_ = false;
    if (dead_) sweep();
}

// ---- settings ----

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (owner_) owner_->setEase(id_, ease);
    return *this;
}
TweenHandle& TweenHandle::setLoopPingPong(int cycles) {
    if (owner_) owner_->setLoop(id_, true, cycles);
    return *this;
}
TweenHandle& TweenHandle::setRepeat(int count) {
    if (owner_) owner_->setLoop(id_, false, count);
    return *this;
}
TweenHandle& TweenHandle::setOnComplete(std::function<void()> onComplete, const Object* owner) {
    if (owner_) owner_->setOnComplete(id_, std::move(onComplete), owner);
    return *this;
}

// ---- starting ----

namespace {
Tweener& library() { return Engine::current().service<Tweener>(); }

TweenHandle startOn(GameObject* object, Tweener::Kind kind, Vector3 from, Vector3 to, float seconds, int axis = 0) {
    if (!object) {
        Debug::LogWarning("Tween: the object to tween is null");
        return {};
    }
    Tweener& lib = library();
    return {&lib, lib.start(kind, object->transform(), object, from, to, seconds, axis)};
}

TweenHandle startAxis(GameObject* object, bool world, int axis, float to, float seconds) {
    if (!object) return startOn(object, Tweener::Kind::MoveAxis, {}, {}, seconds);
    Vector3 p = world ? object->transform()->position() : object->transform()->localPosition();
    return startOn(object, world ? Tweener::Kind::MoveAxis : Tweener::Kind::MoveLocalAxis, {(&p.x)[axis], 0, 0},
                   {to, 0, 0}, seconds, axis);
}

TweenHandle startAlpha(Component* target, Tweener::Kind kind, float from, float to, float seconds) {
    if (!target) {
        Debug::LogWarning("Tween: the object to fade is null");
        return {};
    }
    Tweener& lib = library();
    return {&lib, lib.start(kind, target, target, {from, 0, 0}, {to, 0, 0}, seconds)};
}
}  // namespace

TweenHandle Tween::Move(GameObject* o, Vector3 to, float s) {
    return startOn(o, Tweener::Kind::Move, o ? o->transform()->position() : Vector3{}, to, s);
}
TweenHandle Tween::MoveX(GameObject* o, float to, float s) { return startAxis(o, true, 0, to, s); }
TweenHandle Tween::MoveY(GameObject* o, float to, float s) { return startAxis(o, true, 1, to, s); }
TweenHandle Tween::MoveZ(GameObject* o, float to, float s) { return startAxis(o, true, 2, to, s); }
TweenHandle Tween::MoveLocal(GameObject* o, Vector3 to, float s) {
    return startOn(o, Tweener::Kind::MoveLocal, o ? o->transform()->localPosition() : Vector3{}, to, s);
}
TweenHandle Tween::MoveLocalX(GameObject* o, float to, float s) { return startAxis(o, false, 0, to, s); }
TweenHandle Tween::MoveLocalY(GameObject* o, float to, float s) { return startAxis(o, false, 1, to, s); }
TweenHandle Tween::MoveLocalZ(GameObject* o, float to, float s) { return startAxis(o, false, 2, to, s); }
TweenHandle Tween::Scale(GameObject* o, Vector3 to, float s) {
    return startOn(o, Tweener::Kind::Scale, o ? o->transform()->localScale() : Vector3{}, to, s);
}
TweenHandle Tween::Alpha(Graphic* g, float to, float s) {
    return startAlpha(g, Tweener::Kind::GraphicAlpha, g ? g->color.a : 0, to, s);
}
TweenHandle Tween::Alpha(CanvasGroup* g, float to, float s) {
    return startAlpha(g, Tweener::Kind::GroupAlpha, g ? g->alpha : 0, to, s);
}
TweenHandle Tween::Value(const Object* owner, float from, float to, float s, std::function<void(float)> onUpdate) {
    Tweener& lib = library();
    TweenId id = lib.start(Tweener::Kind::Value, owner, owner, {from, 0, 0}, {to, 0, 0}, s);
    lib.setOnUpdate(id, std::move(onUpdate));
    return {&lib, id};
}

void Tween::Cancel(const Object* object) { library().cancel(object); }
void Tween::Cancel(TweenId id) { library().cancel(id); }
void Tween::CancelAll() { library().cancelAll(); }
void Tween::Pause(const Object* object) { library().setPaused(object, true); }
void Tween::Resume(const Object* object) { library().setPaused(object, false); }
bool Tween::IsTweening(const Object* object) { return library().isTweening(object); }
int Tween::Count() { return library().count(); }

}  // namespace platform
