#pragma once
// Extension operations of game objects used by the presets.
#include <type_traits>

#include "platform/engine/core.h"

namespace RuntimePresets {

class GameObjectExtensions {
public:
    /// The component of `type` (or of a subtype) that `target` has, else a new one added to it; null for a missing
    /// target or a type that cannot be made.
    static platform::Component* GetOrCreateComponent(platform::GameObject* target, const platform::TypeInfo& type);
    template <class T>
    static T* GetOrCreateComponent(platform::GameObject* target) {
        static_assert(std::is_base_of_v<platform::Component, T>);
        if (!target) return nullptr;
        if (T* found = target->GetComponent<T>()) return found;
        return target->AddComponent<T>();
    }
};

}  // namespace RuntimePresets
