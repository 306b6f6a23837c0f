#pragma once
// A preset component: keeps a component's settings in a hidden copy of it on an inactive holder object.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/engine/core.h"
#include "samples/RuntimePresets/ComponentExtensions.h"
#include "samples/RuntimePresets/GameObjectExtensions.h"
#include "samples/RuntimePresets/IPreset.h"

namespace RuntimePresets {

/// No engine-driven steps; other code calls it.
class Preset : public platform::Behaviour, public IPreset {
public:
    /// A new preset on a new holder object "tmp_<|instance id|>" of the active scene, keeping a component of type
    /// T made on the holder with `component`'s settings (none copied when `component` is of a subtype of T). The
    /// holder is deactivated once both components are made and the values copied. Null for a missing component.
    template <class T>
    static Preset* From(T* component);

    const platform::TypeInfo* ComponentType() const override;
    platform::Component* TargetComponent() const override { return _component.get(); }
    void SetTargetComponent(platform::Component* component) override { _component = component; }
    bool ApplyTo(platform::Object* target) override;
    bool ApplyTo(std::span<platform::Object* const> targets) override;
    bool UpdateFrom(platform::Component* component) override;
    bool Free() override;
    bool CanBeAppliedTo(platform::Object* target) const override;
    std::string GetTargetFullTypeName() const override;
    std::string GetTargetTypeName() const override;

    /// "tmp_" followed by the magnitude of `instanceId` in decimal digits.
    static std::string holderName(int instanceId);

private:
    REFLECT_PRIVATE(Preset);
    platform::Ref<platform::Component> _component;  // stored, hidden from editors
};

template <class T>
Preset* Preset::From(T* component) {
    if (!component) return nullptr;
    platform::GameObject* holder = platform::GameObject::Create(holderName(component->GetInstanceID()));
    Preset* preset = GameObjectExtensions::GetOrCreateComponent<Preset>(holder);
    T* kept = GameObjectExtensions::GetOrCreateComponent<T>(holder);
    ComponentExtensions::TransferValuesFrom(kept, component, true);
    preset->_component = kept;
    holder->SetActive(false);
    return preset;
}

}  // namespace RuntimePresets
