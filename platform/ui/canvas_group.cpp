/*
 * Combines the canvas groups over an object into one answer. Both queries share one upward walk
 * and differ in the visitor they pass, which can end the walk early.
 */
#include "platform/ui/canvas_group.h"

#include "platform/engine/reflect.h"

namespace platform {

namespace {
// Visits the enabled groups from `object` up; stops where `visit` answers false or a group ignores its parents.
template <class F>
void eachGroupUp(const GameObject* object, F&& visit) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // The group is visited before its ignoreParentGroups is read, so it still counts
            // itself.
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    // The assigned value is also the visitor's answer: the first false ends the walk, so no higher
    // group can overwrite it.
    eachGroupUp(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1;
    eachGroupUp(object, [&](const CanvasGroup& g) {
        // Nested groups of 0.5 and 0.5 give 0.25.
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

REFLECT(CanvasGroup) {
    reflect<CanvasGroup>("CanvasGroup", "platform.CanvasGroup")
        .base<Behaviour>()
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace platform
