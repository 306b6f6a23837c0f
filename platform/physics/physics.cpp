/*
 * Answers ray casts and turns box overlaps into trigger callbacks. Colliders enter the service's
 * list when constructed, and both ray queries and trigger steps read it through colliders(), which
 * drops dead or inactive ones. In the physics phase every pair is tested before any callback runs,
 * and the result is compared with contacts_ from the previous step to tell enters, stays and exits
 * apart. The removal phase then ends contacts of destroyed colliders, which must happen while
 * their references still resolve.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "platform/engine/callback_guard.h"
#include "platform/engine/reflect.h"

namespace platform {

namespace {

// BoxCollider::Raycast needs this check first: a NaN makes every slab comparison false, so no slab
// could reject the ray.
bool finite(const Matrix4x4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m.m[c][r])) return false;
    return true;
}

float absDot(Vector3 axis, Vector3 v) { return std::abs(Vector3::Dot(axis, v)); }

/// Separating-axis test of two oriented boxes: the six face axes and the nine edge cross products.
bool overlap(const OrientedBox& a, const OrientedBox& b) {
    const Vector3 between = b.center - a.center;
    // The axis need not be unit length, since its length scales both sides of the comparison
    // alike. Two unit cubes one unit apart along x give 0.5 > 0.25 + 0.25, which is false, so
    // touching faces overlap.
    auto separated = [&](Vector3 axis) {
        if (axis.sqrMagnitude() < 1e-12f) return false;  // parallel edges: covered by the face axes
        float ra = 0, rb = 0;
        for (const Vector3& h : a.halfAxes) ra += absDot(axis, h);
        for (const Vector3& h : b.halfAxes) rb += absDot(axis, h);
        return absDot(axis, between) > ra + rb;
    };
    for (const Vector3& h : a.halfAxes)
        if (separated(h)) return false;
    for (const Vector3& h : b.halfAxes)
        if (separated(h)) return false;
    for (const Vector3& ha : a.halfAxes)
        for (const Vector3& hb : b.halfAxes)
            if (separated(Vector3::Cross(ha, hb))) return false;
    return true;
}

bool hitsTriggers(QueryTriggerInteraction triggers) {
    // With no service the answer is true, the same as the default of queriesHitTriggers.
    if (triggers == QueryTriggerInteraction::UseGlobal) {
        const auto* service = Engine::current().findService<PhysicsService>();
        return !service || service->queriesHitTriggers;
    }
    return triggers == QueryTriggerInteraction::Collide;
}

std::vector<Collider*> queried(int layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    const auto* service = Engine::current().findService<PhysicsService>();
    if (!service) return out;
    const bool withTriggers = hitsTriggers(triggers);
    for (Collider* c : service->colliders()) {
        const int layer = c->gameObject()->layer();
        // The range test comes first because shifting by a negative count or by 32 or more is
        // undefined. The default mask has bit 2 clear, so a collider on layer 2 is dropped here.
        const bool onMask = layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
        if (onMask && (withTriggers || !c->isTrigger)) out.push_back(c);
    }
    return out;
}

struct Moment {
    void (Behaviour::*call)(Collider*);
    const char* name;
};
constexpr Moment kEnter{&Behaviour::OnTriggerEnter, "OnTriggerEnter"};
constexpr Moment kStay{&Behaviour::OnTriggerStay, "OnTriggerStay"};
constexpr Moment kExit{&Behaviour::OnTriggerExit, "OnTriggerExit"};

/// Calls `moment` on the behaviours of `self`'s object and of its rigidbody's object, with `other`.
void send(const Ref<Collider>& self, const Ref<Collider>& other, Moment moment) {
    Collider* c = self.get();
    if (!c || !other) return;
    std::vector<GameObject*> targets{c->gameObject()};
    // A body on the collider's own object is not added again, or its behaviours would be called
    // twice.
    if (Rigidbody* body = c->attachedRigidbody(); body && body->gameObject() != c->gameObject())
        targets.push_back(body->gameObject());
    // Handles are gathered before the first call because a callback may add or destroy components,
    // which would upset a loop over the live lists.
    std::vector<Handle> behaviours;
    for (GameObject* go : targets)
        for (const auto& comp : go->components())
            if (dynamic_cast<Behaviour*>(comp.get())) behaviours.push_back(comp->handle());
    for (Handle h : behaviours) {
        auto* b = static_cast<Behaviour*>(objectTable().get(h));
        // Checked again before each call: an earlier callback may have destroyed this behaviour,
        // deactivated its object or removed the other collider.
        if (b && b->gameObject()->activeInHierarchy() && other)
            guarded(b, moment.name, [&] { (b->*moment.call)(other.get()); });
    }
}

void sendBoth(const Ref<Collider>& a, const Ref<Collider>& b, Moment moment) {
    send(a, b, moment);
    send(b, a, moment);
}

}  // namespace

// ---- colliders ----

Collider::Collider() { Engine::current().service<PhysicsService>().add(this); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool Collider::participates() const { return enabled_ && gameObject()->activeInHierarchy(); }

OrientedBox BoxCollider::worldBox() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // The absolute value makes a negative size act like a positive one. A size of 2 on x gives a
    // half of 1, and an object scale of 3 then makes that half axis 3 long.
    const Vector3 half = Vector3(std::abs(size.x), std::abs(size.y), std::abs(size.z)) * 0.5f;
    return OrientedBox{m.MultiplyPoint3x4(center),
                       {m.MultiplyVector(Vector3(half.x, 0, 0)), m.MultiplyVector(Vector3(0, half.y, 0)),
                        m.MultiplyVector(Vector3(0, 0, half.z))}};
}

Bounds BoxCollider::bounds() const {
    const OrientedBox box = worldBox();
    Vector3 extents;
    // Summing absolute components gives the tightest axis-aligned box. A unit cube turned 45
    // degrees about z has two half axes with x parts of about 0.354, so its x extent is about
    // 0.707.
    for (const Vector3& h : box.halfAxes) extents += Vector3(std::abs(h.x), std::abs(h.y), std::abs(h.z));
    Bounds b;
    b.center = box.center;
    b.extents = extents;
    return b;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // In the box's local space the box is axis-aligned; the ray parameter stays the world distance.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    // Written as a negation so that a NaN distance is refused along with negative ones.
    if (!finite(toLocal) || ray.direction.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    // Left unnormalized so that distances need no conversion. At scale 2, a ray from z = -5
    // towards a unit box has o = -2.5 and d = 0.5, so it enters at (-0.5 + 2.5) / 0.5 = 4, the
    // world distance.
    const Vector3 d = toLocal.MultiplyVector(ray.direction);
    const Vector3 half = Vector3(std::abs(size.x), std::abs(size.y), std::abs(size.z)) * 0.5f;
    const Vector3 lo = center - half, hi = center + half;
    float enter = -mathf::Infinity, leave = mathf::Infinity;
    int enterAxis = -1;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces never crosses them, so it either lies between them
        // throughout or misses; dividing by d would be meaningless.
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside only once it has entered all slabs, so the latest entry is the hit and
        // its axis names the face.
        if (t1 > enter) enter = t1, enterAxis = a;
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // An origin exactly on the face has enter equal to 0 and still hits.
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;  // behind, inside, or too far
    Vector3 localNormal;
    localNormal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    hit.point = ray.GetPoint(enter);
    // The transposed inverse keeps the normal perpendicular to the face under uneven scale, where
    // the plain matrix would tilt it.
    hit.normal = toLocal.transpose().MultiplyVector(localNormal).normalized();
    hit.distance = enter;
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

// ---- queries ----

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    bool found = false;
    for (Collider* c : queried(layerMask, triggers)) {
        RaycastHit candidate;
        // The strict comparison keeps the collider made first when distances are equal;
        // RaycastAll's stable sort orders ties the same way.
        if (c->Raycast(ray, candidate, maxDistance) && (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    for (Collider* c : queried(layerMask, triggers)) {
        RaycastHit candidate;
        if (c->Raycast(ray, candidate, maxDistance)) hits.push_back(candidate);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

// ---- the service ----

std::vector<Collider*> PhysicsService::colliders() const {
    std::vector<Collider*> out;
    for (Handle h : colliders_)
        if (auto* c = static_cast<Collider*>(objectTable().get(h)); c && c->participates()) out.push_back(c);
    return out;
}

void PhysicsService::step(Phase phase) {
    if (phase == Phase::Physics) runTriggers();
    if (phase == Phase::Removal) exitDestroyed();
}

void PhysicsService::runTriggers() {
    // Erasing keeps the remaining order, on which pair keys and callback order depend.
    std::erase_if(colliders_, [](Handle h) { return objectTable().get(h) == nullptr; });
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        OrientedBox box;
    };
    std::vector<Entry> live;
    // Bodies and boxes are captured once, so callbacks that move objects cannot change which pairs
    // this step finds.
    for (Collider* c : colliders()) live.push_back({c, c->attachedRigidbody(), c->worldBox()});

    using Key = std::pair<std::uint64_t, std::uint64_t>;  // the two handles, in the order the colliders were made
    // The generation fills the high half, so a new collider reusing an old index gets a different
    // key. Generation 3 with index 7 becomes 0x300000007.
    auto id = [](Handle h) { return (static_cast<std::uint64_t>(h.generation) << 32) | h.index; };
    auto key = [&](const Contact& c) { return Key{id(c.a.handle()), id(c.b.handle())}; };
    std::vector<Contact> now;
    std::set<Key> nowKeys;
    // Starting j after i visits each pair once, with the earlier collider as a, so a pair has the
    // same key in each step.
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const Entry& a = live[i];
            const Entry& b = live[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            // Colliders sharing one body are parts of the same moving thing and do not trigger
            // each other.
            if ((!a.body && !b.body) || a.body == b.body) continue;
            if (!overlap(a.box, b.box)) continue;
            now.push_back({a.collider, b.collider});
            nowKeys.insert(key(now.back()));
        }
    }
    std::set<Key> before;
    for (const Contact& c : contacts_) before.insert(key(c));

    // Contacts are replaced before any callback, and the loops below walk local lists, not the
    // member.
    const std::vector<Contact> previous = std::exchange(contacts_, now);
    for (const Contact& c : now)
        if (!before.count(key(c))) sendBoth(c.a, c.b, kEnter);
    for (const Contact& c : now)
        if (before.count(key(c))) sendBoth(c.a, c.b, kStay);
    // A collider that was disabled or deactivated is missing from live, so its pairs end here too;
    // send still skips behaviours on inactive objects.
    for (const Contact& c : previous)
        if (!nowKeys.count(key(c))) sendBoth(c.a, c.b, kExit);
}

void PhysicsService::exitDestroyed() {
    std::vector<Contact> ended;
    // Ended pairs leave contacts_ before their exits are sent, so the next runTriggers cannot send
    // those exits again.
    std::erase_if(contacts_, [&](const Contact& c) {
        const bool gone = !c.a || !c.b || c.a->destroying() || c.b->destroying();
        if (gone) ended.push_back(c);
        return gone;
    });
    for (const Contact& c : ended) sendBoth(c.a, c.b, kExit);
}

REFLECT(Collider) {
    reflect<Collider>("Collider", "platform.Collider")
        .base<Component>()
        .field("isTrigger", &Collider::isTrigger)
        .property("enabled", &Collider::enabled, &Collider::setEnabled);
}

REFLECT(BoxCollider) {
    reflect<BoxCollider>("BoxCollider", "platform.BoxCollider")
        .base<Collider>()
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
}

REFLECT(Rigidbody) {
    reflect<Rigidbody>("Rigidbody", "platform.Rigidbody")
        .base<Component>()
        .field("isKinematic", &Rigidbody::isKinematic);
}

}  // namespace platform
