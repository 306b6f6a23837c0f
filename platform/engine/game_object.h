#pragma once
// Game objects: a name, a tag, a layer, an active switch, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/pool.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_of.h"

namespace platform {

class Scene;

/// An object of a scene or of a template. A scene owns its objects; a template (loaded from resources or
/// made with CreateTemplate) belongs to no scene and runs no moments.
class GameObject final : public NamedObject {
public:
    ~GameObject() override;
    // Pooled like components, so that a pass over many objects (disabling their behaviours, say) walks compact
    // memory.
    static void* operator new(std::size_t size) { return detail::poolTake(nullptr, size, alignof(GameObject)); }
    static void operator delete(void* p) { detail::poolGive(p, alignof(GameObject)); }

    /// A new active root object in `scene` (the active scene when null).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    /// A new root object that belongs to no scene, to be copied with Instantiate.
    static GameObject* CreateTemplate(std::string name);
    /// Like Create and CreateTemplate, with a transform of a derived type (such as a rectangle transform).
    template <class TransformT>
    static GameObject* CreateWith(std::string name, Scene* scene = nullptr) {
        return make(std::move(name), scene, false, typeOf<TransformT>());
    }
    template <class TransformT>
    static GameObject* CreateTemplateWith(std::string name) {
        return make(std::move(name), nullptr, true, typeOf<TransformT>());
    }
    /// The same with the transform's registered type (it must derive from Transform): the content loader.
    static GameObject* CreateWith(std::string name, Scene* scene, const TypeInfo& transformType) {
        return make(std::move(name), scene, false, transformType);
    }
    static GameObject* CreateTemplateWith(std::string name, const TypeInfo& transformType) {
        return make(std::move(name), nullptr, true, transformType);
    }

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself, under active parents, in a loaded scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Changes the own switch; objects whose activeInHierarchy changes get OnEnable/OnDisable (and Awake).
    void SetActive(bool active);

    /// The scene, or null for a template.
    Scene* scene() const { return scene_; }
    /// The scene's name; empty for a template.
    const std::string& sceneName() const;

    /// Adds a component at its construction values; Awake and OnEnable run now when the object is active.
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the operation `name` on every component of this object that registered it; others ignore it.
    void SendMessage(std::string_view name, const Arg& arg = {}) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend GameObject* instantiate(const GameObject&, Transform*, bool, const Vector3*, const Quaternion*);
    friend void Destroy(Object*);
    friend class Behaviour;
    GameObject(std::string name, const TypeInfo& transformType);
    static GameObject* make(std::string name, Scene* scene, bool asTemplate, const TypeInfo& transformType);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void wake(Component& c);
    Component* attach(std::unique_ptr<Component> component, const TypeInfo& type, bool wake);
    template <class F>
    void eachInChildren(bool includeInactive, F&& f) const;
    /// Recomputes activeInHierarchy below and including this object and runs the moments it implies.
    void refreshActive();
    void activate();
    void deactivate();
    void setScene(Scene* scene);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    std::size_t rootSlot_ = 0;  // where it was last seen in its scene's roots, a hint for removal
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Copies `original` and everything under it: new components at their construction values, stored fields
/// copied, references inside the copied hierarchy redirected to the copy, references outside kept. The copy
/// joins the active scene (or the parent's scene) and is awake and enabled before this returns.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
/// Copies the object of a component and answers the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vector3 position, Quaternion rotation,
                                                        Transform* parent = nullptr);

/// Destroys an object (with everything under it) or a component at the end of the frame; until then it
/// still answers. Null is ignored.
void Destroy(Object* object);
/// Destroys after `delay` seconds of scaled time.
void Destroy(Object* object, float delay);

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(attach(detail::makeObject<T>(typeOf<T>()), typeOf<T>(), true));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
void GameObject::eachInChildren(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    if (!includeInactive && !activeSelf_) return;
    f(*this);
    for (Transform* child : transform_->children()) child->gameObject()->eachInChildren(includeInactive, f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    eachInChildren(includeInactive, [&](const GameObject& go) {
        if (!found) found = go.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    eachInChildren(includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vector3 position, Quaternion rotation,
                                                        Transform* parent) {
    if (!original) return nullptr;
    const GameObject* source = original->gameObject();
    const auto& comps = source->components();
    std::size_t index = 0;
    while (index < comps.size() && comps[index].get() != original) ++index;
    GameObject* copy = Instantiate(source, position, rotation, parent);
    return copy ? static_cast<T*>(copy->components()[index].get()) : nullptr;
}

}  // namespace platform
