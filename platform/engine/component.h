#pragma once
// Components and behaviours. A component belongs to one game object for its whole life. A behaviour adds the
// enabled switch and the moments the frame loop calls (see engine.h for their order).
//
// Moments are public virtual functions; a type that does not override FixedUpdate, Update or LateUpdate is
// never visited for it.
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Vector3;
struct Quaternion;

/// A part of a game object.
class Component : public Object {
public:
    /// The object this component belongs to; never null.
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void setName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// The first component of type T on this component's object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Calls the operation `name` on every component of this object that registered it.
    void SendMessage(std::string_view name, const Arg& arg = {}) const;

    // Components of one type share a pool (pool.h), so that a pass over many of them (a moment's group, the
    // tweens' targets and their parents) walks compact memory rather than the whole heap. Made and deleted on
    // the engine's thread.
    /// Storage of `size` bytes aligned to `align` for a new component of `type`.
    static void* allocate(const TypeInfo& type, std::size_t size, std::size_t align);
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p);
    static void operator delete(void* p, std::align_val_t align);

private:
    friend class GameObject;
    friend class Engine;
    bool awoken_ = false;  // first: it fills the tail of Object
    GameObject* gameObject_ = nullptr;
};

/// A component with an enabled switch and the moments of the frame loop.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Switching on or off an active object's behaviour calls OnEnable or OnDisable.
    void setEnabled(bool enabled);
    /// Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Moments. Awake once when the object is first active in a scene; OnEnable/OnDisable when the behaviour
    // becomes (in)active and enabled; Start once before the first Update; OnDestroy at removal.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }

    /// Starts a routine owned by this behaviour; its first part runs before this returns.
    RoutineId StartCoroutine(Routine routine);
    /// Starts the routine registered under `name`; logs an error when there is none.
    RoutineId StartCoroutine(std::string_view name);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    /// Calls the operation `name` of this behaviour after `delay` seconds of scaled time.
    void Invoke(std::string_view name, float delay);
    /// Cancels the pending delayed calls of `name` (all of them when empty).
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name = {}) const;

    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class BehaviourLists;
    friend GameObject* instantiate(const GameObject&, Transform*, bool, const Vector3*, const Quaternion*);
    // Packed, so that a behaviour with a few words of its own state fits one cache line with its vtable
    // pointer: a moment's pass then reads one line per call.
    bool enabled_ : 1 = true;
    bool enableCalled_ : 1 = false;  // OnEnable ran and OnDisable has not since
    bool started_ : 1 = false;
    bool pendingStart_ : 1 = false;
    bool listed_ : 1 = false;  // in the per-frame lists: a nested enable inside a callback may have listed it
    int listSlot_[3] = {-1, -1, -1};
};

namespace detail {
/// A new object of type T (registered as `type`): components from their type's pool, the rest from the heap.
template <class T>
std::unique_ptr<T> makeObject(const TypeInfo& type) {
    if constexpr (std::is_base_of_v<Component, T>)
        return std::unique_ptr<T>(::new (Component::allocate(type, sizeof(T), alignof(T))) T());
    else
        return std::make_unique<T>();
}
}  // namespace detail

}  // namespace platform
