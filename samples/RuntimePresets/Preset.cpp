/*
 * Everything here turns on one reference, _component. CanBeAppliedTo guards both directions, from
 * the kept component onto a target and back into it, and ComponentExtensions does the copying,
 * base class members included.
 */
#include "samples/RuntimePresets/Preset.h"

#include "platform/engine/reflect.h"

using namespace platform;

namespace RuntimePresets {

// Ids 12 and -12 both give "tmp_12", so the name alone does not identify a component.
std::string Preset::holderName(int instanceId) {
    // The magnitude as a 64-bit value: the most negative id has no 32-bit magnitude.
    return cat("tmp_", std::llabs(static_cast<long long>(instanceId)));
}

const TypeInfo* Preset::ComponentType() const { return _component ? &_component->type() : nullptr; }

bool Preset::ApplyTo(Object* target) {
    // The cast yields null for a null target as well as for an object that is not a component.
    auto* component = dynamic_cast<Component*>(target);
    if (!component || !CanBeAppliedTo(component)) return false;
    ComponentExtensions::TransferValuesFrom(component, _component.get(), true);
    return true;
}

// Targets before the failing one keep the values they were given. An empty list counts as success.
bool Preset::ApplyTo(std::span<Object* const> targets) {
    for (Object* target : targets)
        if (!ApplyTo(target)) return false;
    return true;
}

bool Preset::UpdateFrom(Component* component) {
    if (!_component || !CanBeAppliedTo(component)) return false;
    ComponentExtensions::TransferValuesFrom(_component.get(), component, true);
    return true;
}

// True means that the holder object was handed to Destroy. The reference is cleared in either
// case, so false also leaves the preset empty.
bool Preset::Free() {
    bool freed = false;
    if (Component* kept = _component.get(); kept && !kept->gameObject()->sceneName().empty()) {
        Destroy(kept->gameObject());
        freed = true;
    }
    _component.reset();
    return freed;
}

// The null tests must come first, as both sides are dereferenced. Descriptor identity refuses
// subtypes, matching the transfer's own rule.
bool Preset::CanBeAppliedTo(Object* target) const {
    return target && _component && &target->type() == &_component->type();
}

std::string Preset::GetTargetFullTypeName() const { return _component ? _component->type().fullName : std::string(); }

std::string Preset::GetTargetTypeName() const { return _component ? _component->type().shortName : std::string(); }

REFLECT(Preset) {
    reflect<Preset>("Preset", "RuntimePresets.Preset")
        .base<Behaviour>()
        .field("_component", &Preset::_component, Access::PrivateStored)
        .fieldAttribute("hidden", "true");
}

}  // namespace RuntimePresets
