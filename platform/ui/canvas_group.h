#pragma once
// Canvas groups: an alpha and an interactable switch shared by everything under one object.
#include "platform/engine/engine.h"

namespace platform {

/// Fades and gates the interaction of its object and every object under it.
class CanvasGroup : public Behaviour {  // registered as "CanvasGroup"
public:
    /// Opacity multiplier in [0, 1] for everything under this object.
    float alpha = 1;
    /// False blocks clicks and drags of every selectable under this object.
    bool interactable = true;
    /// False lets pointer events pass through everything under this object.
    bool blocksRaycasts = true;
    /// True stops the walk up the hierarchy here: groups above this one no longer apply.
    bool ignoreParentGroups = false;

    /// Whether every group from `object` up (until one that ignores its parents) lets it be interacted with.
    /// Disabled groups do not count.
    static bool AllowsInteraction(const GameObject* object);
    /// The product of the alphas of the enabled groups from `object` up, as far as AllowsInteraction looks.
    static float EffectiveAlpha(const GameObject* object);
};

}  // namespace platform
