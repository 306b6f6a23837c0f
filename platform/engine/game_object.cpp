/*
 * Builds game objects, switches them on and off, copies them and marks them for destruction.
 * Changes of activity go through refreshActive, which compares the wanted state with
 * activeInHierarchy_ and, on a difference, walks down the tree with activate or deactivate. Those
 * two reach the behaviours through wake, enableBehaviour and disableBehaviour, where the callbacks
 * run. A callback may change the tree being walked, so flags are set before the calls, and the
 * walks work on copied lists and check again after each step. New objects are linked into their
 * scene first and activated last.
 */
#include "platform/engine/game_object.h"

#include <functional>

#include "platform/engine/callback_guard.h"
#include "platform/engine/engine_internal.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine_scheduler.h"

namespace platform {

GameObject::GameObject(std::string name, const TypeInfo& transformType) {
    setName(std::move(name));
    detail::stampType(this, &typeOf<GameObject>());
    std::unique_ptr<Object> made = transformType.create();
    std::unique_ptr<Component> t(static_cast<Component*>(made.release()));
    // The transform becomes components_[0], which instantiate relies on. Nothing is woken here, as
    // the object has no scene yet.
    transform_ = static_cast<Transform*>(attach(std::move(t), transformType, false));
}

// Popping by hand fixes the order, which std::vector does not promise for its own elements.
GameObject::~GameObject() {
    // Components go in reverse order; the transform, made first, goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::make(std::string name, Scene* scene, bool asTemplate, const TypeInfo& transformType) {
    Engine& engine = Engine::current();
    auto* go = new GameObject(std::move(name), transformType);
    engine.adopt(go);
    if (asTemplate) {
        engine.adoptTemplate(go);
        return go;
    }
    if (!scene) scene = engine.scenes().GetActiveScene();
    if (!scene) scene = engine.scenes().CreateScene("Untitled");
    // Root entry and scene come before refreshActive, which reads scene_; in a scene that is not
    // loaded the object stays inactive. A template has returned above with scene_ null, so nothing
    // on it wakes.
    scene->addRoot(go);
    go->setScene(scene);
    go->refreshActive();
    return go;
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    return make(std::move(name), scene, false, typeOf<Transform>());
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return make(std::move(name), nullptr, true, typeOf<Transform>());
}

const std::string& GameObject::sceneName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return scene_ ? scene_->name() : none;
}

Component* GameObject::attach(std::unique_ptr<Component> component, const TypeInfo& type, bool wakeNow) {
    Component* c = component.get();
    c->gameObject_ = this;
    detail::stampType(c, &type);
    components_.push_back(std::move(component));
    // Owner, type and list entry are all set by now, so Awake can already use its object and its
    // sibling components.
    if (wakeNow && activeInHierarchy_) wake(*c);
    return c;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create || !type.isComponent) {
        Debug::LogError(cat("Cannot add ", type.shortName, ": not a component that can be made"), this);
        return nullptr;
    }
    std::unique_ptr<Object> made = type.create();
    return attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())), type, true);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->type().isA(type)) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view name, const Arg& arg) const {
    // Components added by a handler are not called; removed ones are still there until the frame ends.
    std::vector<Handle> targets;
    for (const auto& c : components_) targets.push_back(c->handle());
    for (Handle h : targets) callByName(objectTable().get(h), name, arg);
}

void GameObject::wake(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so that an Awake which leads back here does not run twice. Awake
        // does not depend on enabled_; only OnEnable does.
        c.awoken_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) guarded(b, "Awake", [b] { b->Awake(); });
    }
    // Everything is read again after Awake, which may have disabled the behaviour or deactivated
    // its object.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->enabled_ && !b->enableCalled_ && activeInHierarchy_)
        enableBehaviour(*b);
}

void GameObject::enableBehaviour(Behaviour& b) {
    // A behaviour being destroyed stays off, whatever its OnDisable or OnDestroy does to its object.
    if (b.enableCalled_ || b.destroying()) return;
    // Set before OnEnable, so that a disable from inside it is seen by disableBehaviour and still
    // gets its OnDisable.
    b.enableCalled_ = true;
    guarded(&b, "OnEnable", [&b] { b.OnEnable(); });
    if (!b.enableCalled_) return;  // disabled from inside OnEnable
    Engine& engine = Engine::current();
    // A started behaviour returns to the per-frame lists at once; one that has not started goes to
    // the start queue instead.
    if (b.started_)
        engine.behaviours().add(&b);
    else if (!b.pendingStart_) {
        // Prevents a second queue entry: enabling, disabling and enabling again before the start
        // leaves one entry, since disableBehaviour does not clear this flag.
        b.pendingStart_ = true;
        engine.queueStart(&b);
    }
}

void GameObject::disableBehaviour(Behaviour& b) {
    // OnDisable runs only to match an earlier OnEnable. The flag is cleared before the callback,
    // so a nested disable stops here. enabled_ is left alone, so reactivating the object can
    // enable the behaviour again.
    if (!b.enableCalled_) return;
    b.enableCalled_ = false;
    Engine::current().behaviours().remove(&b);
    guarded(&b, "OnDisable", [&b] { b.OnDisable(); });
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent this only records the switch: refreshActive finds no change, and
    // the value counts once the parent becomes active.
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    // The direct parent's flag already sums up its ancestors, so it must be updated before its
    // children ask. With the parent off and this object on, the result is true && false, hence
    // inactive. An object marked for destruction can never become active again.
    bool should = activeSelf_ && !destroying() &&
                  (transform_->parent_ ? transform_->parent_->gameObject()->activeInHierarchy_
                                       : scene_ != nullptr && scene_->isLoaded());
    if (should == activeInHierarchy_) return;
    if (should)
        activate();
    else
        deactivate();
}

void GameObject::activate() {
    activeInHierarchy_ = true;
    Handle self = handle();
    // The size is read on each turn because Awake may add components. Those are woken by attach,
    // and the second wake here finds awoken_ and enableCalled_ set and does nothing.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) wake(*components_[i]);
    if (!objectTable().get(self) || !activeInHierarchy_) return;
    std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        if (!activeInHierarchy_) break;
        // A callback may have moved the child elsewhere since the list was copied; its activity
        // then depends on its new parent.
        if (child->parent_ == transform_) child->gameObject()->refreshActive();
    }
}

void GameObject::deactivate() {
    activeInHierarchy_ = false;
    // Routines stop before the first OnDisable runs.
    Engine::current().routines().stopObject(*this);
    std::vector<Handle> comps;
    for (const auto& c : components_) comps.push_back(c->handle());
    for (Handle h : comps) {
        if (activeInHierarchy_) return;  // re-activated from inside OnDisable
        if (auto* b = dynamic_cast<Behaviour*>(objectTable().get(h))) disableBehaviour(*b);
    }
    std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        if (activeInHierarchy_) break;
        if (child->parent_ == transform_) child->gameObject()->refreshActive();
    }
}

void GameObject::setScene(Scene* scene) {
    // Only the scene pointer is passed down the subtree; activity is not recomputed, so callers
    // follow with refreshActive.
    scene_ = scene;
    for (Transform* child : transform_->children()) child->gameObject()->setScene(scene);
}

// ---- Instantiate ----

GameObject* instantiate(const GameObject& src, Transform* parent, bool worldPositionStays, const Vector3* position,
                        const Quaternion* rotation) {
    Engine& engine = Engine::current();
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // 1. Objects and components at their construction values, outside any scene.
    std::function<GameObject*(const GameObject&, Transform*)> build = [&](const GameObject& from, Transform* under) {
        auto* go = new GameObject(from.name(), from.transform_->type());
        EngineInternals::adopt(engine, go);
        go->tag_ = from.tag_;
        go->layer_ = from.layer_;
        go->activeSelf_ = from.activeSelf_;
        // Maps each original's handle index to its copy. The map must be complete before any field
        // is copied, because a field may refer to an object that is built later in the walk.
        ctx.copies[from.handle().index] = go;
        ctx.copies[from.transform_->handle().index] = go->transform_;
        pairs.emplace_back(from.transform_, go->transform_);
        // Starts at 1 because the constructor has already made component 0, the transform. Order
        // is kept, so the component at index 2 has its copy at index 2, which the component form
        // of Instantiate depends on.
        for (std::size_t i = 1; i < from.components_.size(); ++i) {
            const Component* c = from.components_[i].get();
            std::unique_ptr<Object> made = c->type().create();
            Component* mc =
                go->attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())), c->type(), false);
            // Copied before anything wakes, so a disabled behaviour gets Awake but no OnEnable.
            if (auto* sb = dynamic_cast<const Behaviour*>(c)) static_cast<Behaviour*>(mc)->enabled_ = sb->enabled_;
            ctx.copies[c->handle().index] = mc;
            pairs.emplace_back(c, mc);
        }
        if (under) {
            go->transform_->parent_ = under;
            under->addChild(go->transform_);
        }
        for (Transform* child : from.transform_->children()) build(*child->gameObject(), go->transform_);
        return go;
    };
    GameObject* root = build(src, nullptr);
    // 2. Stored fields, with references into the copied hierarchy redirected.
    for (auto& [from, to] : pairs)
        for (const FieldInfo* f : from->type().allFields())
            if (f->stored)
                f->copy(static_cast<void*>(static_cast<Object*>(to)),
                        static_cast<const void*>(static_cast<const Object*>(from)), ctx);
    // 3. Placement, then the copy joins its scene and wakes.
    Transform* t = root->transform_;
    // A parent inside a template has no scene, so scene stays null here and the copy becomes a
    // template as well.
    Scene* scene = parent ? parent->gameObject()->scene() : engine.scenes().GetActiveScene();
    if (!parent && !scene) scene = engine.scenes().CreateScene("Untitled");
    if (parent) {
        // Read while the copy has no parent. Take a copy at x = 1 going under an unrotated,
        // unscaled parent at x = 5: with worldPositionStays it remains at world x = 1, otherwise 1
        // is its local x and it lands at 6.
        Vector3 worldPosition = t->position();
        Quaternion worldRotation = t->rotation();
        Vector3 worldScale = t->lossyScale();
        t->parent_ = parent;
        t->parentChanged();
        parent->addChild(t);
        if (worldPositionStays) {
            t->setPosition(worldPosition);
            t->setRotation(worldRotation);
            t->setLossyScale(worldScale);
        }
    } else if (scene) {
        scene->addRoot(root);
    }
    // position and rotation are given together or not at all, so testing one is enough. They
    // override the placement above.
    if (position) t->SetPositionAndRotation(*position, *rotation);
    root->setScene(scene);
    if (!scene) EngineInternals::adoptTemplate(engine, root);  // copies under a template are templates too
    // Last, so that the first Awake sees the whole copy with its fields, place and scene set.
    // Under an inactive parent nothing wakes yet.
    root->refreshActive();
    return root;
}

GameObject* Instantiate(const GameObject* original) {
    return original ? instantiate(*original, nullptr, false, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return original ? instantiate(*original, parent, worldPositionStays, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return original ? instantiate(*original, parent, false, &position, &rotation) : nullptr;
}

// ---- Destroy ----

void Destroy(Object* object) {
    if (!object || object->destroying()) return;
    // transform_ is a plain pointer into components_, and the tree links run through it, so an
    // object cannot outlive its transform.
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("Destroying the transform component is not permitted; destroy the game object instead.",
                        object);
        return;
    }
    if (!dynamic_cast<GameObject*>(object) && !dynamic_cast<Component*>(object)) {
        // Data assets are shared, read-only content that every copy refers to: they live for the run.
        Debug::LogError(cat("Data asset '", object->name(), "' cannot be destroyed."), object);
        return;
    }
    // Marks the whole subtree at once, so that nothing in it can be enabled again while it waits.
    // Only the top object is queued below.
    std::function<void(GameObject&)> mark = [&](GameObject& go) {
        go.destroying_ = true;
        for (const auto& c : go.components()) c->destroying_ = true;
        for (Transform* child : go.transform()->children()) mark(*child->gameObject());
    };
    if (auto* go = dynamic_cast<GameObject*>(object))
        mark(*go);
    else
        object->destroying_ = true;
    Engine::current().destroyQueue_.push_back(object->handle());
}

void Destroy(Object* object, float delay) {
    if (!object) return;
    Engine& engine = Engine::current();
    // The object is not marked until the time comes: at time 10 with a delay of 2.5 it is due at
    // 12.5 and behaves normally before that. The handle avoids keeping a pointer to an object that
    // may go sooner.
    engine.delayedDestroys_.push_back({object->handle(), engine.time().time + delay});
}

REFLECT(Object) { reflect<Object>("Object", "platform.Object"); }

// The two active properties have a getter only; by name, activity changes through SetActive, which
// runs the callbacks.
REFLECT(GameObject) {
    reflect<GameObject>("GameObject", "platform.GameObject")
        .base<Object>()
        .op("SetActive", &GameObject::SetActive)
        .property("activeSelf", &GameObject::activeSelf)
        .property("activeInHierarchy", &GameObject::activeInHierarchy)
        .property("layer", &GameObject::layer, &GameObject::setLayer);
}

}  // namespace platform
