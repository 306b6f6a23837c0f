#pragma once
// Physics: box colliders with world bounds, trigger zones, ray casts, and trigger callbacks in the physics step.
// Nothing moves by force here: objects move by their transforms, and physics finds what they hit and overlap.
//
// Trigger callbacks run in Phase::Physics (after FixedUpdate of each fixed step). Two colliders touch when both
// are enabled on objects active in the hierarchy, their boxes overlap (touching counts), at least one is a
// trigger, and at least one has a Rigidbody (on its object or a parent) that is not also the other's. In each
// step, in this order: OnTriggerEnter for every new pair, OnTriggerStay for every pair that touched before and
// still does, OnTriggerExit for every pair that stopped touching; pairs in the order their colliders were made.
// Stays come before exits so that what an exit does in a step is not undone by the stay of another zone that
// still overlaps; that zone's stay comes again in the next step.
// Each callback goes to every behaviour of the collider's object, enabled or not (so that it can switch itself
// on), and likewise of its rigidbody's object when that is another object, with the other collider as the
// argument. Objects that are not active in the hierarchy get no callbacks.
// A destroyed collider (or one on a destroyed object) stops touching at the end of the frame it was destroyed
// in, before it is removed: the exits are sent then, while it still answers.
//
// Ray casts hit the nearest collider surface in front of the ray's origin; a ray that starts inside a box does
// not hit that box. Triggers are hit unless PhysicsService::queriesHitTriggers is off or the query says so.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/math/geometry.h"

namespace platform {

class Rigidbody;
struct RaycastHit;

/// A box in world space with its own axes, for overlap tests.
struct OrientedBox {
    Vector3 center;
    Vector3 halfAxes[3];  // the box's local axes scaled to half its size
};

/// A shape that ray casts hit and that touches other colliders. Colliders make themselves known to the physics
/// service when they are made.
class Collider : public Component {
public:
    Collider();

    /// A disabled collider is hit by nothing and touches nothing.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// A trigger zone: it reports what enters, stays in and leaves it.
    bool isTrigger = false;

    /// The world-space box that holds the collider.
    virtual Bounds bounds() const = 0;
    /// The collider's shape in world space.
    virtual OrientedBox worldBox() const = 0;
    /// The nearest hit of `ray` on this collider within `maxDistance`, ignoring its enabled switch and layer.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

    /// The rigidbody on this object or the nearest parent that has one; null if none.
    Rigidbody* attachedRigidbody() const;
    /// Enabled and on an object active in the hierarchy (a destroyed one takes part until it is removed).
    bool participates() const;

private:
    bool enabled_ = true;
};

/// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    Bounds bounds() const override;
    OrientedBox worldBox() const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

/// Marks its object (and the colliders below it without one of their own) as a moving body: a pair of colliders
/// needs one for trigger callbacks. No forces or gravity are simulated.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
};

/// What a ray cast hit.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;      // unit, out of the surface
    float distance = 0;  // from the ray's origin, in world units
    Ref<Collider> collider;
    /// The hit collider's transform; null when there is no hit (or it has been removed).
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct Physics {
    /// Layer 2, "Ignore Raycast", is left out of the default ray casts.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = ~0;

    /// The nearest hit within `maxDistance` of the colliders that take part, on the layers of `layerMask`; false
    /// (and `hit` cleared) when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit, one per collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

/// The colliders of the run and the pairs that touch; sends the trigger callbacks (see the header comment).
class PhysicsService : public Service {
public:
    /// Ray casts with QueryTriggerInteraction::UseGlobal hit triggers.
    bool queriesHitTriggers = true;

    void add(Collider* collider) { colliders_.push_back(collider->handle()); }
    /// The colliders that take part now, in the order they were made.
    std::vector<Collider*> colliders() const;
    void step(Phase phase) override;

private:
    struct Contact {
        Ref<Collider> a, b;
    };
    void runTriggers();
    void exitDestroyed();
    std::vector<Handle> colliders_;
    std::vector<Contact> contacts_;  // the pairs touching since the last step
};

}  // namespace platform
