/*
 * Looks for an existing component before adding one, so asking again for the same type does not
 * stack up duplicates.
 */
#include "samples/RuntimePresets/GameObjectExtensions.h"

using namespace platform;

namespace RuntimePresets {

Component* GameObjectExtensions::GetOrCreateComponent(GameObject* target, const TypeInfo& type) {
    if (!target) return nullptr;
    if (Component* found = target->GetComponent(type)) return found;
    return target->AddComponent(type);
}

}  // namespace RuntimePresets
