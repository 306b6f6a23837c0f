#pragma once
// Friction topic, wood block: the end of its fall lets the animation without friction run.
#include "platform/animation/animator.h"

class WoodController : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> animator;

    /// Clip moment: "without_friction" = true.
    void WoodFallingEnd();
};
